#pragma once

// The word-processor page in print layout, without widgets (QtGui text layout only, so the command
// line can paginate too): every block laid out once and kept until the block changes, placed on
// sheets of the page size with header and footer bands, paragraphs split between sheets keeping
// at least two lines on each side, table rows moved one by one. Coordinates are pixels at 100 %
// zoom, sheets stacked from y = 0 with a 22-pixel gap.

#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editorselection.h"
#include "efficiency/word/ui/pagedecoration.h"
#include "efficiency/word/ui/pagegeometry.h"

#include <QImage>
#include <QRectF>
#include <QTextLayout>

#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace lekhora::word {

struct LaidOutBlock {
    BlockPtr source;
    std::shared_ptr<QTextLayout> text;                              // text blocks
    std::vector<std::vector<std::shared_ptr<QTextLayout>>> cells;   // tables
    std::vector<double> rowHeights;
    std::vector<double> rowShift;       // extra y of each row after rows moved to a later sheet
    double columnWidth = 0;
    QImage image;                       // pictures
    QSizeF imageSize;
    double height = 0;                  // laid-out height, before any split
    double spaceBefore = 0;
    double spaceAfter = 0;
    double left = 0;                    // from the sheet's left edge
    double width = 0;
    // Placement.
    int sheet = 0;
    double top = 0;                     // absolute y of the block's first line
    std::vector<std::pair<int, double>> splits;   // (first line on a later sheet, extra y from there)
    bool headerFooter = false;

    double lineShift(int line) const;
    double bottom() const;              // absolute y below the last line
};

struct PaintState {
    Selection selection;
    bool caretVisible = false;
    bool formattingMarks = false;
    bool shadow = true;
    QString editingArea;   // "header" or "footer" while it is edited: its bands are outlined
    int bandSheet = 0;     // the sheet whose header or footer shows the caret and selection
};

class DocumentLayout {
public:
    // Lays out the content again, reusing every block whose value did not change.
    void update(const EditorContent& content);
    // Web layout: one sheet of this width (0: the page's own size and sheets), as tall as the text.
    void setWebWidth(double width) { webWidth_ = width; }
    double webWidth() const { return webWidth_; }

    const PageGeometry& geometry() const { return geometry_; }
    const PageDecoration& decoration() const { return decoration_; }
    int sheetCount() const { return sheets_; }
    // The page count shown: the larger of the sheets and the page breaks plus one.
    int pageCount() const;
    double sheetTop(int sheet) const { return sheet * geometry_.step(); }
    double bodyTop(int sheet) const;
    double bodyEnd(int sheet) const;
    double documentHeight() const { return sheets_ * geometry_.step() - PageGeometry::kGap; }
    const std::vector<LaidOutBlock>& blocks() const { return blocks_; }
    int sheetAt(double y) const;

    TextPosition hitTest(const QPointF& point) const;
    // "header" or "footer" when a point lies in a sheet's header band (above the body) or footer
    // band (below it), else "".
    QString bandAt(const QPointF& point) const;
    int headerBlock() const { return header_; }
    int footerBlock() const { return footer_; }
    // A position in the header or footer block from a point on any sheet.
    TextPosition hitTestBand(int block, const QPointF& point) const;

    // The table handles: the "✥" square at a table's top-left corner (the whole table), the strip
    // just above a column's top edge (the column) and just left of a row (the row).
    struct TableHandle {
        int block = -1;
        enum Kind { None, Table, Row, Column } kind = None;
        int index = 0;   // the row or column
    };
    TableHandle tableHandleAt(const QPointF& point) const;
    QRectF tableHandleRect(int block) const;
    QRectF caretRect(const TextPosition& position) const;
    // A caret one line up or down from a position (x kept), within the document.
    TextPosition lineMove(const TextPosition& from, int direction, double x) const;
    TextPosition lineEdge(const TextPosition& from, bool end) const;

    void paint(QPainter& painter, const QRectF& visible, const PaintState& state) const;

private:
    LaidOutBlock layoutBlock(const BlockPtr& block) const;
    LaidOutBlock layoutRuns(const BlockPtr& block, const std::vector<Run>& runs) const;
    // The header or footer of a later sheet, its page-number fields showing that sheet's number.
    const LaidOutBlock& bandForSheet(int band, int sheet) const;
    TextPosition hitText(const LaidOutBlock& b, int index, const QPointF& point) const;
    void paginate();
    void paintBlock(QPainter& p, const LaidOutBlock& b, int index, double sheetOffset, const PaintState& s,
                    const QRectF& visible) const;

    PageGeometry geometry_;
    PageDecoration decoration_;
    double webWidth_ = 0;
    std::vector<LaidOutBlock> blocks_;
    std::unordered_map<const Block*, LaidOutBlock> cache_;
    double contentWidth_ = 0;
    int sheets_ = 1;
    int pageBreaks_ = 0;
    int header_ = -1;
    int footer_ = -1;
    mutable std::unordered_map<qint64, LaidOutBlock> bandCache_;
};

// The character format a run is drawn with (hidden text faded with a dotted underline, embossed
// grey, outline in its colour).
QTextCharFormat runFormat(const Run& run);
// A run's font size in pixels (null: the document default, 11 pt).
double runPixelSize(const Run& run);

} // namespace lekhora::word
