#pragma once

#include "efficiency/sheet/bordercode.h"
#include "efficiency/sheet/cellref.h"
#include "efficiency/sheet/sheetcondformat.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>

#include <vector>

namespace lekhora::sheet {
class SheetEditor;
struct CellRecord;
}

namespace lekhora::sheet::ui {

// What painting one cell needs, worked out once and kept until the cell changes: the text shown,
// its font and width, colours, alignment and parsed borders.
struct CellLook {
    bool valid = false;
    bool exists = false;
    QString text;
    bool isNumber = false;
    const QFont* font = nullptr;
    int textWidth = 0;
    QColor fill;        // invalid: none
    QColor ink = Qt::black;
    int hAlign = 0;     // -1 left, 0 general, 1 centre, 2 right → resolved in `align`
    int align = -1;     // -1 left, 0 centre, 1 right
    int vAlign = 1;     // -1 top, 0 middle, 1 bottom
    bool wrap = false;
    bool shrink = false;
    bool strike = false;
    bool doubleUnderline = false;
    bool accountingUnderline = false;
    int vertAlign = 0;  // 1 superscript, -1 subscript
    int indentPx = 0;
    double rotate = 0;  // degrees, 255 stacked
    bool hasBorders = false;
    CellBorders borders;
    bool hasComment = false;
    // Conditional formats (their fill and text colour are already in `fill` and `ink`).
    bool conditionalBorder = false;
    QColor bar;                // invalid: no data bar
    double barFraction = 0;
    int icon = -1;             // 0 low, 1 middle, 2 high
    bool trafficLights = false;
};

// Looks of every cell at one zoom, rebuilt lazily for the cells the editor reports as changed.
class SheetCellCache {
public:
    explicit SheetCellCache(const SheetEditor& editor) : editor_(editor), looks_(kMaxRows * kMaxCols) {}
    void invalidateAll();
    void invalidate(CellAddress a) { looks_[size_t(gridIndex(a))].valid = false; }
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    bool showFormulas() const { return showFormulas_; }
    void setShowFormulas(bool on);
    const CellLook& look(CellAddress a);
    // Re-reads the conditional format rules and their statistics (after any change of the sheet)
    // and forgets every look when rules exist or existed.
    void refreshConditionalFormats();
    bool hasConditionalFormats() const { return !conditional_.empty(); }
    // A font of the given family, pixel size (zoom applied) and style, shared.
    const QFont* font(const QString& family, double pixelSize, bool bold, bool italic, bool underline, bool strike);

private:
    void build(CellAddress a, CellLook& look);

    const SheetEditor& editor_;
    std::vector<CellLook> looks_;
    QHash<QString, QFont*> fonts_;
    std::vector<std::unique_ptr<QFont>> fontStore_;
    int zoom_ = 100;
    bool showFormulas_ = false;
    ConditionalFormats conditional_;
};

} // namespace lekhora::sheet::ui
