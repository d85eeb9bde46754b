#pragma once

#include "efficiency/sheet/cellref.h"
#include "efficiency/sheet/gridgeometry.h"
#include "efficiency/sheet/ui/sheetcellcache.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <optional>
#include <vector>

class QLineEdit;

namespace lekhora::sheet {
class SheetEditor;
}

namespace lekhora::sheet::ui {

// The worksheet grid: headings, frozen panes (corner, top, left and the scrolling body), cells
// with their formats, borders, merged ranges and spill-over, the selection with its fill handle
// and the reference outlines of a formula being typed. Sizes come from prefix sums, so only the
// visible cells are looked at, and the text of each cell is worked out once until it changes.
class SheetGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SheetGridView(SheetEditor& editor, QWidget* parent = nullptr);

    // Brings the view up to date with the editor (changed cells, sizes, scroll range) and repaints.
    void refresh();
    // Scrolls so the active cell is in view (frozen panes respected).
    void ensureActiveVisible();
    // The cell's rectangle in viewport coordinates (merged ranges as one), as currently scrolled.
    QRect cellRect(CellAddress a) const;
    // The cell under a viewport point, if the point is on cells.
    std::optional<CellAddress> cellAt(QPoint viewportPos) const;
    const GridGeometry& geometry() const { return geometry_; }
    SheetCellCache& cache() { return cache_; }
    int frozenRows() const { return frozenRows_; }
    int frozenCols() const { return frozenCols_; }
    // The in-cell editor (hidden unless a cell is being edited in place).
    QLineEdit* cellEditor() const { return cellEditor_; }
    void placeCellEditor();
    // The "▾" button of a list-validated active cell (null when there is none).
    QRect listButtonRect() const;
    void showChoices(const QPoint& globalPos);
    // Shows the in-cell editor for the edit just started, with its text.
    void openCellEditor();
    // Comment notes: every note shown, or one pinned by Previous / Next (until the selection moves).
    void setShowAllComments(bool on);
    bool showAllComments() const { return showAllComments_; }
    void pinNote(std::optional<CellAddress> cell);
    // The note shown on hover (tests move the pointer over a cell).
    std::optional<CellAddress> hoveredNote() const { return hoverNote_; }
    // Where the cells start in the viewport (right of and below the headings), and where the
    // scrolling part starts (right of and below the frozen panes).
    QPoint cellsOrigin() const { return {headingWidth(), headingHeight()}; }
    QPoint scrollingOrigin() const { return {headingWidth() + frozenWidth(), headingHeight() + frozenHeight()}; }
    // The column whose filter button is under a viewport point, if any.
    std::optional<int> filterButtonAt(QPoint pos) const;
    // The fill handle's square in viewport coordinates (empty when not shown).
    QRect fillHandleRect() const;

Q_SIGNALS:
    void contextMenuAsked(const QPoint& globalPos);
    void sizeGuide(const QString& tip);   // empty when no resize is in progress
    void cellEditorClosed();
    // A double-click on a heading edge: AutoFit that column (or row).
    void autoFitAsked(bool column, int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Pane {
        QRect clip;
        int dx = 0, dy = 0;   // viewport = sheet pixel + offset
        int r0 = 1, r1 = 0, c0 = 0, c1 = -1;
    };
    enum class Drag { None, Select, Point, Paint, ResizeColumn, ResizeRow, FillHandle };

    int headingWidth() const;
    int headingHeight() const;
    int frozenWidth() const { return geometry_.colLeft(frozenCols_); }
    int frozenHeight() const { return geometry_.rowTop(frozenRows_ + 1); }
    int colX(int col) const;
    int rowY(int row) const;
    std::vector<Pane> panes() const;
    void updateScrollBars();
    void rebuildLayout();
    void paintPane(QPainter& p, const Pane& pane);
    void paintCellText(QPainter& p, const Pane& pane, CellAddress a, const CellLook& look, QRect rect, int spillRight);
    void paintBorders(QPainter& p, const Pane& pane);
    void paintConditional(QPainter& p, const CellLook& look, QRect rect);
    void paintFilterButtons(QPainter& p, const Pane& pane);
    std::optional<CellRect> filterHeadings() const;
    QRect filterButtonRect(CellAddress a) const;
    void paintSelection(QPainter& p, const Pane& pane);
    void paintHeadings(QPainter& p);
    QRect paneRect(const Pane& pane, const CellRect& r) const;
    const CellRect* mergeCovering(CellAddress a) const;
    bool cellEmptyForSpill(CellAddress a) const;
    void autoScroll();
    void paintNotes(QPainter& p);
    void updateFillDrag(QPoint pos);
    void leaveEvent(QEvent* event) override;
    int resizeEdgeAt(QPoint pos, bool columns) const;

    SheetEditor& editor_;
    GridGeometry geometry_;
    SheetCellCache cache_;
    std::vector<CellRect> merges_;
    std::vector<int> mergeIndex_;   // grid index → merge id or -1
    int frozenRows_ = 0;
    int frozenCols_ = 0;
    int shownRows_ = 50;
    bool gridlines_ = true;
    bool headings_ = true;
    std::vector<int> pageBreaks_;
    Drag drag_ = Drag::None;
    CellAddress dragFrom_;
    QPoint lastMouse_;
    int resizeIndex_ = -1;
    int resizeStart_ = 0;
    int resizeOrigin_ = 0;
    int resizePos_ = 0;
    QTimer scrollTimer_;
    QLineEdit* cellEditor_ = nullptr;
    bool showAllComments_ = false;
    std::optional<CellAddress> pinnedNote_;
    std::optional<CellAddress> hoverNote_;
    int fillDirection_ = -1;   // FillDirection while the fill handle is dragged, -1 for none
    int fillCount_ = 0;
    bool forwardingKey_ = false;
};

} // namespace lekhora::sheet::ui
