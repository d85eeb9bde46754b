/*
 * Draws the two rulers from the page view's geometry and zoom, and turns drags on the horizontal
 * ruler into indent changes. The horizontal ruler reads the indents of the paragraph holding the
 * caret from its attributes and converts them to pixels at 100 %, measured from the left margin.
 * It draws the markers at those positions. A press picks the marker under the pointer, moves track
 * a dotted guide, and the release converts the pointer back to unscaled pixels and passes it to
 * moveMarker, which dispatches a "rulerIndent" command with inch values. Both rulers repaint on
 * the page view's page and zoom signals, and the vertical ruler shades only the sheets in view.
 */
#include "efficiency/word/ui/rulers.h"

#include "efficiency/word/editormodel.h"
#include "efficiency/word/measurement.h"
#include "efficiency/word/ui/pageview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lekhora::word {

namespace {

// At 96 pixels per inch, 12 pixels is one eighth of an inch. Ticks are laid out in these unscaled
// pixels and multiplied by the zoom when drawn.
constexpr double kTick = 12;   // 1/8 inch
// moveMarker rounds to multiples of this before clamping, so a drop at 50 lands on 48.
constexpr double kStep = 6;    // markers move in steps of 6 pixels

// Reads a length attribute as pixels at 100 %. The last two characters (the unit) of the canonical
// measurement are dropped, and the number is taken as points and scaled by 96/72, so 36 gives 48.
// A missing key, or a value that does not normalise, gives 0.
double pointsAttr(const Json& attrs, const char* key)
{
    const auto it = attrs.find(key);
    if (it == attrs.end())
        return 0;
    const auto canonical = normaliseMeasurement(*it, MeasurementKind::Length);
    return canonical ? canonical->chopped(2).toDouble() * 96.0 / 72.0 : 0;
}

// Turns unscaled pixels into an inch string rounded to four decimals. For example, 48 gives
// "0.5in", and 100 gives 1.0416…, which becomes "1.0417in".
QString inches(double pixels)
{
    return QString::number(std::round(pixels / 96.0 * 10000) / 10000, 'g', 8) + QStringLiteral("in");
}

// Builds a marker triangle 9 pixels wide with its base on y. The apex is 5 pixels below the base
// when down is true and 5 pixels above it otherwise.
QPainterPath triangle(double x, double y, bool down)
{
    QPainterPath path;
    const double h = down ? 5 : -5;
    path.moveTo(x - 4.5, y);
    path.lineTo(x + 4.5, y);
    path.lineTo(x, y + h);
    path.closeSubpath();
    return path;
}

} // namespace

// The ruler keeps no copy of the indents and reads them from the model on each paint and hit test,
// so these signals only trigger a repaint.
HorizontalRuler::HorizontalRuler(EditorModel& model, PageView& page, QWidget* parent)
    : QWidget(parent), model_(model), page_(page)
{
    setObjectName(QStringLiteral("horizontalRuler"));
    setFixedHeight(22);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Horizontal ruler"));
    connect(&page_, &PageView::pageChanged, this, qOverload<>(&QWidget::update));
    connect(&page_, &PageView::zoomChanged, this, qOverload<>(&QWidget::update));
    connect(&model_, &EditorModel::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(&model_, &EditorModel::contentChanged, this, qOverload<>(&QWidget::update));
}

double HorizontalRuler::scale() const { return page_.zoom() / 100.0; }

// Both origins are mapped into window coordinates, so their difference is the offset from this
// ruler to the page view's viewport. Adding that offset to the page origin, taken as relative to
// the viewport, gives the sheet's left edge in this ruler's own coordinates.
double HorizontalRuler::sheetLeft() const
{
    const QPoint viewport = page_.viewport()->mapTo(window(), QPoint(0, 0));
    const QPoint mine = mapTo(window(), QPoint(0, 0));
    return page_.pageOrigin().x() + viewport.x() - mine.x();
}

HorizontalRuler::Indents HorizontalRuler::indents() const
{
    Indents in;
    const TextPosition focus = model_.selection().range.focus;
    // A caret outside the body's blocks, or inside a table cell, gives all-zero indents, so the
    // markers sit on the margins.
    if (focus.block < 0 || focus.block >= model_.content().blockCount() || focus.inCell())
        return in;
    const Json& attrs = model_.content().block(focus.block).attrs;
    const double left = pointsAttr(attrs, "marginLeft");
    in.right = pointsAttr(attrs, "marginRight");
    // Without a special indent, both lines start at marginLeft. For a hanging indent, marginLeft
    // stays the first line and the other lines move right by the amount, which is the form
    // moveMarker writes back.
    in.first = in.rest = left;
    const QString mode = efficiency::jsonString(attrs.value("specialIndentMode", Json("")));
    const QString amount = efficiency::jsonString(attrs.value("specialIndentAmount", Json("")));
    // Only an amount written in inches is read. "0.5in" gives 48 pixels, while an amount in any
    // other unit counts as 0.
    const double special = amount.endsWith(QLatin1String("in")) ? amount.chopped(2).toDouble() * 96 : 0;
    // A first-line indent moves the first line right; a hanging indent moves the other lines.
    if (mode == QLatin1String("firstLine"))
        in.first = left + special;
    else if (mode == QLatin1String("hanging"))
        in.rest = left + special;
    return in;
}

void HorizontalRuler::moveMarker(Marker marker, double x)
{
    const double width = page_.layout().geometry().contentWidth();
    // The target is snapped to 6 pixels, then kept between the sheet's left edge and 24 pixels
    // short of the right margin. For example, 50 snaps to 48, and −200 with a 96-pixel left margin
    // becomes −96.
    x = std::clamp(std::round(x / kStep) * kStep, -page_.layout().geometry().margins.left(), width - 24);
    Indents in = indents();
    switch (marker) {
    // Dragging the left box shifts both lines by the same amount and keeps the offset between
    // them. With first at 48 and rest at 0, dropping at 24 gives rest 24 and first 72.
    case Marker::Left: {
        const double delta = x - in.rest;   // the first line moves with it
        in.rest = x;
        in.first += delta;
        break;
    }
    case Marker::Hanging: in.rest = x; break;
    case Marker::FirstLine: in.first = x; break;
    // The right indent is measured inward from the right margin, so a drop at x leaves width − x.
    // It may extend past the body by at most the right margin, and may come no closer than 24
    // pixels to the left margin.
    case Marker::Right: in.right = std::clamp(width - x, -page_.layout().geometry().margins.right(), width - 24); break;
    case Marker::None: return;
    }
    Json args = Json::object();
    // The positions are written back as a left margin plus at most one special indent. If first
    // and rest are within half a pixel, nulls clear the special indent. If first is right of rest,
    // it is a first-line indent. If first is left of rest, it becomes a hanging indent whose left
    // margin is the first line: first 48 and rest 96 give marginLeft "0.5in" with hanging "0.5in".
    const double offset = in.first - in.rest;
    if (std::abs(offset) < 0.5) {
        args["marginLeft"] = inches(in.rest).toStdString();
        args["specialIndentMode"] = nullptr;
        args["specialIndentAmount"] = nullptr;
    } else if (offset > 0) {
        args["marginLeft"] = inches(in.rest).toStdString();
        args["specialIndentMode"] = "firstLine";
        args["specialIndentAmount"] = inches(offset).toStdString();
    } else {
        args["marginLeft"] = inches(in.first).toStdString();
        args["specialIndentMode"] = "hanging";
        args["specialIndentAmount"] = inches(-offset).toStdString();
    }
    // marginRight is sent on every move, so the right indent is rewritten, rounded to four inch
    // decimals, even when only a left-side marker moved.
    args["marginRight"] = inches(in.right).toStdString();
    model_.dispatch(QStringLiteral("rulerIndent"), args);
}

// Hit test in view pixels: a marker counts when the pointer is within 6 pixels of it at the
// current zoom. The right marker is tested first and only in the lower half, and the first-line
// marker only in the upper half. At the left indent, the bottom 6 pixels pick the Left box and the
// rest of the height picks Hanging; where markers overlap, the earlier test wins.
HorizontalRuler::Marker HorizontalRuler::markerAt(const QPointF& p) const
{
    const double z = scale();
    const double origin = sheetLeft() + page_.layout().geometry().margins.left() * z;
    const Indents in = indents();
    const double width = page_.layout().geometry().contentWidth();
    const auto near = [&](double x) { return std::abs(p.x() - (origin + x * z)) <= 6; };
    if (near(width - in.right) && p.y() >= height() / 2.0)
        return Marker::Right;
    if (near(in.first) && p.y() < height() / 2.0)
        return Marker::FirstLine;
    if (near(in.rest))
        return p.y() >= height() - 6 ? Marker::Left : Marker::Hanging;
    return Marker::None;
}

void HorizontalRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xe6, 0xe6, 0xe6));
    const PageGeometry& g = page_.layout().geometry();
    const double z = scale();
    const double left = sheetLeft();
    const double marginX = left + g.margins.left() * z;
    const double bodyRight = left + (g.sheet.width() - g.margins.right()) * z;
    // The whole sheet is filled grey, then white between the margins, so the margins show as grey
    // bands.
    p.fillRect(QRectF(left, 3, g.sheet.width() * z, height() - 6), QColor(0xcf, 0xd6, 0xe0));
    p.fillRect(QRectF(marginX, 3, bodyRight - marginX, height() - 6), Qt::white);

    // Ticks from the left margin both ways: every 1/8 inch, longer every 1/2, the inch numbers.
    p.setPen(QColor(0x55, 0x55, 0x55));
    QFont f = font();
    f.setPixelSize(9);
    p.setFont(f);
    // Tick counts on each side of the left margin, truncated. A 96-pixel left margin gives 8 ticks
    // back to the sheet edge.
    const int before = int(g.margins.left() / kTick);
    const int after = int((g.sheet.width() - g.margins.left()) / kTick);
    for (int k = -before; k <= after; ++k) {
        const double x = marginX + k * kTick * z;
        // k = 0 is the margin itself and gets a long tick rather than a number. Every 8th tick is
        // an inch and shows its distance from the margin, so both sides count up from 1. Below 35
        // % zoom only every second inch is numbered, and below 50 % the eighth-inch ticks are left
        // out.
        if (k != 0 && k % 8 == 0) {
            if (z >= 0.35 || k % 16 == 0)
                p.drawText(QRectF(x - 10, 4, 20, 13), Qt::AlignCenter, QString::number(std::abs(k / 8)));
        } else if (k % 4 == 0) {
            p.drawLine(QPointF(x, 8), QPointF(x, 14));
        } else if (z >= 0.5) {
            p.drawLine(QPointF(x, 10), QPointF(x, 12));
        }
    }

    p.setRenderHint(QPainter::Antialiasing);
    // While a header or footer is being edited, no indent markers are drawn and no drag starts.
    // The centre stop sits at half the content width and the right stop at the right margin.
    if (!model_.headerFooterEditing().isEmpty()) {
        // Centre and right tab stops of the header or footer.
        p.setPen(QPen(Qt::black, 1.5));
        const double centre = marginX + g.contentWidth() / 2 * z;
        p.drawLine(QPointF(centre, 12), QPointF(centre, 18));
        p.drawLine(QPointF(centre - 4, 18), QPointF(centre + 4, 18));
        p.drawLine(QPointF(bodyRight, 12), QPointF(bodyRight, 18));
        p.drawLine(QPointF(bodyRight - 5, 18), QPointF(bodyRight, 18));
        return;
    }
    const Indents in = indents();
    p.setPen(QColor(0x44, 0x44, 0x44));
    p.setBrush(QColor(0xf8, 0xf8, 0xf8));
    p.drawPath(triangle(marginX + in.first * z, 2, true));                       // first line
    p.drawPath(triangle(marginX + in.rest * z, height() - 7, false));            // hanging
    p.drawRect(QRectF(marginX + in.rest * z - 4.5, height() - 6, 9, 4));         // left
    p.drawPath(triangle(marginX + (g.contentWidth() - in.right) * z, height() - 7, false));   // right
    // The guide follows the raw pointer x without snapping, so it can differ from where the marker
    // lands.
    if (dragging_ != Marker::None) {
        p.setPen(QPen(QColor(0x2b, 0x57, 0x9a), 1, Qt::DotLine));
        p.drawLine(QPointF(dragX_, 0), QPointF(dragX_, height()));
    }
}

// A press only records which marker is under the pointer. If there is none, dragging_ stays None
// and the later move and release do nothing. An unset draggable_ places no limit.
void HorizontalRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !model_.headerFooterEditing().isEmpty()
        || (draggable_ && !draggable_()) || model_.locked())
        return;
    dragging_ = markerAt(event->position());
    dragX_ = event->position().x();
}

void HorizontalRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ == Marker::None) {
        const Marker m = markerAt(event->position());
        // The tips are indexed by the enum's order (None, FirstLine, Hanging, Left, Right), so the
        // array and the enum must stay in step.
        static const char* const tips[] = {"", "First Line Indent", "Hanging Indent", "Left Indent", "Right Indent"};
        setToolTip(QString::fromLatin1(tips[int(m)]));
        return;
    }
    dragX_ = event->position().x();
    update();
}

void HorizontalRuler::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragging_ == Marker::None)
        return;
    // dragging_ is cleared before the repaint so the guide disappears. The drop x is converted
    // back to unscaled pixels from the left margin: at 50 % with the margin at view x 100, a
    // release at 148 gives 96.
    const Marker marker = dragging_;
    dragging_ = Marker::None;
    const double z = scale();
    const double origin = sheetLeft() + page_.layout().geometry().margins.left() * z;
    moveMarker(marker, (event->position().x() - origin) / z);
    update();
}

VerticalRuler::VerticalRuler(PageView& page, QWidget* parent) : QWidget(parent), page_(page)
{
    setObjectName(QStringLiteral("verticalRuler"));
    setFixedWidth(18);
    connect(&page_, &PageView::pageChanged, this, qOverload<>(&QWidget::update));
    connect(&page_, &PageView::zoomChanged, this, qOverload<>(&QWidget::update));
}

void VerticalRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xe6, 0xe6, 0xe6));
    const DocumentLayout& layout = page_.layout();
    const double z = page_.zoom() / 100.0;
    // The page's top is placed in this ruler's coordinates with the same window mapping as
    // sheetLeft.
    const QPoint viewport = page_.viewport()->mapTo(window(), QPoint(0, 0));
    const QPoint mine = mapTo(window(), QPoint(0, 0));
    const double top = page_.pageOrigin().y() + viewport.y() - mine.y();
    const double visibleTop = page_.toDocument(QPointF(0, 0)).y();
    const double visibleBottom = page_.toDocument(QPointF(0, page_.viewport()->height())).y();
    // Only the sheets from the one at the viewport's top to the one at its bottom are drawn.
    for (int s = layout.sheetAt(visibleTop); s <= layout.sheetAt(visibleBottom); ++s) {
        const double sheetTop = top + layout.sheetTop(s) * z;
        const double sheetBottom = sheetTop + layout.geometry().sheet.height() * z;
        // Margins grey, the body white: the top and bottom margins of each sheet.
        p.fillRect(QRectF(3, sheetTop, width() - 6, sheetBottom - sheetTop), QColor(0xcf, 0xd6, 0xe0));
        const double bodyTop = top + layout.bodyTop(s) * z;
        const double bodyEnd = top + layout.bodyEnd(s) * z;
        p.fillRect(QRectF(3, bodyTop, width() - 6, bodyEnd - bodyTop), Qt::white);
        p.setPen(QColor(0x88, 0x88, 0x88));
        // A line is drawn every 48 unscaled pixels (half an inch) inside the body, scaled by the
        // zoom, so at 50 % the lines are 24 view pixels apart. The first line is one step below
        // the body top.
        for (double y = bodyTop + 48 * z; y < bodyEnd; y += 48 * z)
            p.drawLine(QPointF(7, y), QPointF(width() - 7, y));
    }
}

} // namespace lekhora::word
