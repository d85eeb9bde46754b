#pragma once

// The editable page of the word-processor editor: the document laid out in print layout (sheets
// with shadows, header and footer bands), the caret and selection, and the keys, mouse and
// clipboard of a word processor. Every edit goes through the editor model's dispatcher; the view
// only draws the model and turns input into commands.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/ui/documentlayout.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QTimer>

namespace lekhora::word {

// The copied fragment as formatted text for other programs.
QString fragmentHtml(const std::vector<Block>& blocks);

class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PageView(EditorModel& model, QWidget* parent = nullptr);

    // 10 to 500 percent.
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    void setMode(const QString& mode);   // "print", "reading", "web", "outline", "draft"
    QString mode() const { return mode_; }
    void setFormattingMarks(bool on);
    void setGridlines(bool on);

    const DocumentLayout& layout() const { return layout_; }
    // Where the first sheet's top-left corner is drawn in the viewport, and the conversion of a
    // viewport point to document pixels at 100 %.
    QPointF pageOrigin() const;
    QPointF toDocument(const QPointF& viewPoint) const;
    int currentPage() const;             // the page at a third of the visible height, 1-based
    // Copy, cut and paste through the system clipboard (the model keeps its own fragment).
    void copy();
    void cut();
    void paste();

Q_SIGNALS:
    void pageChanged();
    void zoomChanged(int percent);
    void messageRequested(const QString& message);
    void escapePressed();   // Esc with nothing of the page's own to cancel

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void relayout();
    void updateScrollBars();
    void ensureCaretVisible();
    void moveCaret(const TextPosition& to, bool extend);
    TextPosition stepCharacter(const TextPosition& from, int direction, bool word) const;
    void selectWordAt(const TextPosition& at);
    void command(const QString& id, const Json& args = Json::object());
    bool editable() const;
    // The caret's rectangle in document coordinates (a header or footer caret on its sheet).
    QRectF caretRect() const;
    bool editingBand() const { return !model_.headerFooterEditing().isEmpty(); }
    int bandBlock() const;
    void enterBand(const QString& area, const QPointF& point);
    void closeBand();
    void putOnClipboard();
    void selectCells(int block, const std::vector<CellRef>& cells, const QString& kind);

    EditorModel& model_;
    DocumentLayout layout_;
    int zoom_ = 100;
    QString mode_ = QStringLiteral("print");
    bool formattingMarks_ = false;
    bool gridlines_ = false;
    bool dragging_ = false;
    bool caretOn_ = true;
    double preferredX_ = -1;
    QTimer blink_;
    QElapsedTimer lastClick_;
    int clickCount_ = 0;
    QPointF lastClickPoint_;
    int bandSheet_ = 0;   // the sheet whose header or footer is being edited
    TextPosition cellDragStart_{-1, 0};   // a drag that started in a table cell
};

} // namespace lekhora::word
