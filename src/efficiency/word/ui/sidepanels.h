#pragma once

// The editor's side panels: "Document map" (the original's paragraphs as links, each cut to one
// line; a table as its cells joined by spaces), "Thumbnails" (one small picture per page-break
// section; choosing one scrolls to it) and "Immutable original matter" (the original's paragraphs
// as plain text).

#include "efficiency/word/editorcontent.h"

#include <QWidget>

class QListWidget;
class QPlainTextEdit;

namespace lekhora::word {

class DocumentLayout;

// One line per block of the original: its text with white space collapsed.
QStringList originalLines(const Json& original);
// The first block of each page-break section: 0, then every block after a page break.
std::vector<int> sectionStarts(const EditorContent& content);

class DocumentMapPanel : public QWidget {
    Q_OBJECT

public:
    DocumentMapPanel(const Json& original, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }

Q_SIGNALS:
    void blockChosen(int block);

private:
    QListWidget* list_ = nullptr;
};

class ThumbnailsPanel : public QWidget {
    Q_OBJECT

public:
    explicit ThumbnailsPanel(QWidget* parent = nullptr);
    // Draws one picture per section from the laid-out page (at most 50).
    void refresh(const EditorContent& content, const DocumentLayout& layout);
    QListWidget* list() const { return list_; }

Q_SIGNALS:
    void blockChosen(int block);

private:
    QListWidget* list_ = nullptr;
};

class OriginalMatterPanel : public QWidget {
    Q_OBJECT

public:
    OriginalMatterPanel(const Json& original, QWidget* parent = nullptr);
};

} // namespace lekhora::word
