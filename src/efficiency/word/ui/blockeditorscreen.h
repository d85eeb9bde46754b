#pragma once

// The block-editor page at "/efficiency/word/:slug": the paper's working matter as a list of block
// cards (type, alignment, order, runs as formatted chips, table cells, paragraph attributes), the
// page layout fields, the selected run's formatting panel, and "Submit for Grading", which marks
// the document as it stands and saves the attempt. Every edit goes through the block edits, which
// return a new document; the cards are drawn again after a change that alters their structure.

#include "efficiency/papers/paper.h"
#include "efficiency/word/structureddocument.h"
#include "efficiency/word/wordmarking.h"
#include "shell/ui/screencontext.h"

#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QLabel;

namespace lekhora::word {

class BlockEditorScreen : public QWidget {
    Q_OBJECT

public:
    BlockEditorScreen(const shell::ScreenContext& context, const efficiency::Paper& paper, QWidget* parent = nullptr);

    const StructuredDocument& document() const { return doc_; }
    // Applies an edit and draws the cards again (later, so the widget that asked is not destroyed
    // while it reports).
    void edit(const std::function<StructuredDocument(const StructuredDocument&)>& change, bool redraw = true);
    void selectRun(int block, int run);
    void submitForGrading();
    const std::optional<PaperResult>& result() const { return result_; }

    std::function<qint64()> wallClock;

private:
    void scheduleRedraw();
    void redraw();
    QWidget* buildBlockCard(int index, QWidget* parent);
    QWidget* buildTable(int index, QWidget* parent);
    QWidget* buildRunPanel(QWidget* parent);
    QWidget* buildResult(QWidget* parent);
    QWidget* collapsible(const QString& key, const QString& title, QWidget* body, QWidget* parent);

    shell::ScreenContext context_;
    efficiency::Paper paper_;
    StructuredDocument doc_;
    std::optional<std::pair<int, int>> selectedRun_;
    struct CellFocus {
        int block = -1, row = 0, column = 0;
    } cell_;
    QSet<QString> open_{QStringLiteral("instructions")};
    int counter_ = 0;
    bool redrawPending_ = false;
    QVBoxLayout* column_ = nullptr;
    QWidget* cards_ = nullptr;
    std::optional<PaperResult> result_;
};

} // namespace lekhora::word
