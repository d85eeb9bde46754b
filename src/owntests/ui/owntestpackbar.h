#pragma once

// The own-tests screen's row for sharing tests: "Export pack…" writes this kind's tests with
// their recordings into one pack file, "Import pack…" checks a pack completely and imports it
// (asking before any stored test is replaced), and "Import folder…" makes a test of every
// passage file in a folder, with the audio file of the same name. Files are read, checked and
// written away from the interface thread; the line below the buttons says what happened.

#include "owntests/owntestform.h"
#include "owntests/packimport.h"
#include "shell/ui/screencontext.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace lekhora::owntests::ui {

class OwnTestPackBar : public QWidget {
    Q_OBJECT
public:
    OwnTestPackBar(const shell::ScreenContext& context, OwnTestKind kind, QWidget* parent = nullptr);

    QPushButton* exportButton() const { return export_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* folderButton() const { return folder_; }
    QString message() const;
    bool busy() const { return busy_; }

    void exportTo(const QString& path);
    void importFrom(const QString& path);
    void importFolder(const QString& folder);

    // The dialogs, replaceable by tests: file to save, file to open, folder, and what to do with
    // tests already stored (the titles are given; Ask means cancel).
    std::function<QString()> chooseSaveFile;
    std::function<QString()> chooseOpenFile;
    std::function<QString()> chooseFolder;
    std::function<ConflictChoice(const QStringList& titles)> askConflicts;

Q_SIGNALS:
    // Tests were imported: the stored list changed.
    void imported();

private:
    void setBusy(bool busy);
    void say(const QString& text, bool trouble);
    void importChecked(const QList<PackTest>& tests, bool askAboutConflicts);

    shell::ScreenContext context_;
    OwnTestKind kind_;
    QPushButton* export_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* folder_ = nullptr;
    QLabel* message_ = nullptr;
    bool busy_ = false;
};

} // namespace lekhora::owntests::ui
