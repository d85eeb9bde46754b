/*
 * Paints charts and keeps one movable chart widget per sheet chart over the grid's viewport.
 * paintChart draws a pie, or an axis chart (columns, bars or lines), scaled from the chart's width
 * at 100 % zoom, and records hover rectangles for tooltips. SheetChartWidget holds one chart's
 * spec and data, repaints through paintChart, and turns clicks, drags and keys into named commands
 * run through SheetRibbon, with a small command bar shown while selected. SheetChartLayer rebuilds
 * the widget set from the editor's settings in sync(), places the widgets at their anchor cells in
 * place() after scrolling, resizing or zoom, and tracks which chart id is selected.
 */
#include "efficiency/sheet/ui/sheetchartview.h"

#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetribbon.h"
#include "efficiency/sheet/ui/sheetgridview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace lekhora::sheet::ui {

namespace {

// Shortens a label to at most n characters, with no ellipsis, so legend and category labels keep a
// bounded width.
QString cut(const QString& s, int n) { return s.size() > n ? s.left(n) : s; }

const QColor kAxisInk(0x59, 0x59, 0x59);
const QColor kGrid(0xD9, 0xD9, 0xD9);

} // namespace

void paintChart(QPainter& p, const QRect& bounds, const ChartSpec& chart, const ChartData& data, bool selected,
                std::vector<std::pair<QRectF, QString>>* tips)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(bounds, Qt::white);
    // Every length below is multiplied by this ratio, so the layout grows and shrinks with the
    // widget. At 100 % zoom the widget is kChartWidth wide and scale is 1.
    const double scale = bounds.width() / double(kChartWidth);
    QFont small = p.font();
    // The label font has a 6-pixel floor and the title font an 8-pixel floor, so text stays
    // readable at small zooms. At scale 0.5, 10 × 0.5 rounds to 5, which is raised to 6.
    small.setPixelSize(std::max(6, int(std::lround(10 * scale))));
    QFont titleFont = p.font();
    titleFont.setPixelSize(std::max(8, int(std::lround(14 * scale))));
    QRectF area = QRectF(bounds).adjusted(8 * scale, 6 * scale, -8 * scale, -6 * scale);
    if (!chart.title.isEmpty()) {
        p.setFont(titleFont);
        p.setPen(kAxisInk);
        const QRectF titleRect(area.left(), area.top(), area.width(), 20 * scale);
        p.drawText(titleRect, Qt::AlignCenter, QFontMetrics(titleFont).elidedText(chart.title, Qt::ElideRight, int(titleRect.width())));
        // The title takes a 20-unit band plus a 2-unit gap, and the plot area starts below it.
        area.setTop(area.top() + 22 * scale);
    }
    p.setFont(small);
    const QFontMetrics fm(small);
    // With no data, only the message and the outline are drawn, and no tooltip rectangles are
    // added.
    if (data.empty()) {
        p.setPen(kAxisInk);
        p.drawText(area, Qt::AlignCenter, QStringLiteral("No data in ") + chart.rangeText);
    } else if (chart.type == QLatin1String("pie")) {
        // Legend down the right side: category names.
        const int entries = std::min<int>(8, int(data.categories.size()));
        const double legendW = 90 * scale;
        const QRectF pieArea(area.left(), area.top(), area.width() - legendW, area.height());
        // The pie is the largest circle that fits the area left of the legend, less a 6-unit
        // margin.
        const double d = std::min(pieArea.width(), pieArea.height()) - 6 * scale;
        const QRectF circle(pieArea.center().x() - d / 2, pieArea.center().y() - d / 2, d, d);
        // A pie shows only the first series. Each value is one slice, coloured by its index to
        // match the legend swatch of the same category.
        const std::vector<double>& values = data.series.front().values;
        double total = 0;
        // Negative values count as zero, so they neither shrink the total nor get a slice.
        for (double v : values)
            total += std::max(0.0, v);
        // Qt measures arc angles counter-clockwise from three o'clock, so 90 is twelve o'clock and
        // negative spans run clockwise. For values 1 and 3 the total is 4: the first slice spans
        // −90° and the second −270°.
        double angle = 90;   // twelve o'clock, going clockwise
        for (size_t i = 0; i < values.size(); ++i) {
            const double v = std::max(0.0, values[i]);
            // Zero or negative values, or a total of zero, are skipped, which also avoids dividing
            // by zero. The colour index still advances with i, so the colours stay aligned with
            // the legend.
            if (total <= 0 || v <= 0)
                continue;
            const double span = -360.0 * v / total;
            QPainterPath slice;
            slice.moveTo(circle.center());
            slice.arcTo(circle, angle, span);
            slice.closeSubpath();
            p.setPen(QPen(Qt::white, 1.5));
            p.setBrush(QColor(chartColour(int(i))));
            p.drawPath(slice);
            // The tooltip area is the slice's bounding box clipped to the circle. Boxes of
            // neighbouring slices overlap, and tipAt picks the slice drawn last.
            if (tips)
                tips->push_back({slice.boundingRect().intersected(circle),
                                 QStringLiteral("%1, %2: %3").arg(data.series.front().name, data.categories.value(int(i)),
                                                                  chartNumberText(values[i]))});
            // Each slice starts where the previous one ended.
            angle += span;
        }
        // Vertically centres the legend: each of the up to eight entries takes 16 units.
        double y = area.top() + (area.height() - entries * 16 * scale) / 2;
        for (int i = 0; i < entries; ++i, y += 16 * scale) {
            const QRectF sw(area.right() - legendW + 6 * scale, y + 3 * scale, 8 * scale, 8 * scale);
            p.fillRect(sw, QColor(chartColour(i)));
            p.setPen(kAxisInk);
            p.drawText(QRectF(sw.right() + 4 * scale, y, legendW - 20 * scale, 14 * scale), Qt::AlignLeft | Qt::AlignVCenter,
                       cut(data.categories[i], 16));
        }
    } else {
        const ValueAxis axis = chartValueAxis(data);
        // A bar chart runs values along the x axis and categories down the y axis. Column and line
        // charts do the reverse, and every position below branches on this flag.
        const bool bars = chart.type == QLatin1String("bar");
        // Legend along the bottom: series names.
        const int entries = std::min<int>(8, int(data.series.size()));
        const double legendH = 16 * scale;
        double lx = area.left();
        double legendWidth = 0;
        // The widths are summed first so that the row of series names can be centred under the
        // plot.
        for (int i = 0; i < entries; ++i)
            legendWidth += 14 * scale + fm.horizontalAdvance(cut(data.series[size_t(i)].name, 16)) + 10 * scale;
        lx = area.center().x() - legendWidth / 2;
        for (int i = 0; i < entries; ++i) {
            const QString name = cut(data.series[size_t(i)].name, 16);
            const QRectF sw(lx, area.bottom() - legendH + 4 * scale, 8 * scale, 8 * scale);
            p.fillRect(sw, QColor(chartColour(i)));
            p.setPen(kAxisInk);
            p.drawText(QPointF(sw.right() + 4 * scale, sw.bottom()), name);
            lx += 14 * scale + fm.horizontalAdvance(name) + 10 * scale;
        }
        // Reserves the legend band at the bottom before the plot is laid out.
        area.setBottom(area.bottom() - legendH - 2 * scale);
        // Axis labels' room.
        int labelW = 0;
        for (const QString& l : axis.labels)
            labelW = std::max(labelW, fm.horizontalAdvance(l));
        int catW = 0;
        for (const QString& c : data.categories)
            catW = std::max(catW, fm.horizontalAdvance(cut(c, 12)));
        QRectF plot = area;
        // The left margin fits the widest category label for bars and the widest value label
        // otherwise. Both kinds reserve one text line at the bottom for the other axis.
        if (bars) {
            plot.setLeft(plot.left() + catW + 6 * scale);
            plot.setBottom(plot.bottom() - fm.height() - 2 * scale);
        } else {
            plot.setLeft(plot.left() + labelW + 6 * scale);
            plot.setBottom(plot.bottom() - fm.height() - 2 * scale);
        }
        const double span = axis.max - axis.min;
        // Maps a value to a pixel position along the value axis. With min 0, max 100, a plot
        // bottom of 200 and a height of 160, the value 25 gives t = 0.25 and y = 160. If the axis
        // has no span, every value maps to the start.
        auto valuePos = [&](double v) {
            const double t = span > 0 ? (v - axis.min) / span : 0;
            return bars ? plot.left() + t * plot.width() : plot.bottom() - t * plot.height();
        };
        // Grid lines with their labels.
        for (size_t i = 0; i < axis.ticks.size(); ++i) {
            const double at = valuePos(axis.ticks[i]);
            p.setPen(QPen(kGrid, 1));
            p.setPen(kAxisInk);
            if (bars) {
                p.setPen(QPen(kGrid, 1));
                p.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
                p.setPen(kAxisInk);
                p.drawText(QRectF(at - 30 * scale, plot.bottom() + 1, 60 * scale, fm.height()), Qt::AlignHCenter | Qt::AlignTop, axis.labels[int(i)]);
            } else {
                p.setPen(QPen(kGrid, 1));
                p.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
                p.setPen(kAxisInk);
                p.drawText(QRectF(area.left(), at - fm.height() / 2.0, labelW, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                           axis.labels[int(i)]);
            }
        }
        const int n = int(data.categories.size());
        // Each category gets an equal slot along the category axis. The max with 1 avoids dividing
        // by zero when there are no categories.
        const double slot = (bars ? plot.height() : plot.width()) / std::max(1, n);
        // The baseline is 0 clamped into the axis range. If the axis runs from 10 to 50, bars grow
        // from 10.
        const double zero = valuePos(std::clamp(0.0, axis.min, axis.max));
        const int seriesCount = int(data.series.size());
        for (int c = 0; c < n; ++c) {
            // Category labels are drawn for every chart type before line charts skip the bars.
            const double slotStart = (bars ? plot.top() : plot.left()) + slot * c;
            p.setPen(kAxisInk);
            const QString label = cut(data.categories[c], 12);
            if (bars)
                p.drawText(QRectF(area.left(), slotStart, catW + 2 * scale, slot), Qt::AlignRight | Qt::AlignVCenter, label);
            else
                p.drawText(QRectF(slotStart, plot.bottom() + 1, slot, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                           fm.elidedText(label, Qt::ElideRight, int(slot) - 2));
            if (chart.type == QLatin1String("line"))
                continue;
            // The bars of one category fill the middle two thirds of its slot and share it evenly.
            // With a slot of 60 and 3 series, the group is 40 wide, each bar is about 13.3, and
            // bar s starts 10 + 13.3·s into the slot.
            const double groupW = slot * 2 / 3;
            const double barW = groupW / std::max(1, seriesCount);
            for (int s = 0; s < seriesCount; ++s) {
                // Expects each series to hold at least one value per category.
                const double v = data.series[size_t(s)].values[size_t(c)];
                const double at = valuePos(v);
                const double from = slotStart + (slot - groupW) / 2 + barW * s;
                // The rectangle spans from the baseline to the value in either direction, so
                // negative values extend the other way from zero.
                QRectF r = bars ? QRectF(QPointF(std::min(zero, at), from), QPointF(std::max(zero, at), from + barW))
                                : QRectF(QPointF(from, std::min(zero, at)), QPointF(from + barW, std::max(zero, at)));
                p.fillRect(r, QColor(chartColour(s)));
                if (tips)
                    tips->push_back({r.adjusted(-1, -1, 1, 1), QStringLiteral("%1, %2: %3").arg(data.series[size_t(s)].name,
                                                                                               data.categories[c], chartNumberText(v))});
            }
        }
        if (chart.type == QLatin1String("line")) {
            // Each series becomes a polyline through the centres of the category slots, with a
            // marker dot at every point.
            for (int s = 0; s < seriesCount; ++s) {
                QPolygonF line;
                for (int c = 0; c < n; ++c)
                    line << QPointF(plot.left() + slot * c + slot / 2, valuePos(data.series[size_t(s)].values[size_t(c)]));
                const QColor colour(chartColour(s));
                p.setPen(QPen(colour, 2.25 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(line);
                p.setBrush(colour);
                for (int c = 0; c < n; ++c) {
                    p.drawEllipse(line[c], 3 * scale, 3 * scale);
                    if (tips)
                        tips->push_back({QRectF(line[c].x() - 5, line[c].y() - 5, 10, 10),
                                         QStringLiteral("%1, %2: %3").arg(data.series[size_t(s)].name, data.categories[c],
                                                                          chartNumberText(data.series[size_t(s)].values[size_t(c)]))});
                }
            }
        }
        // The axis line at zero.
        p.setPen(QPen(QColor(0xBF, 0xBF, 0xBF), 1));
        // The zero line is drawn last, so it lies over the bars and grid lines.
        if (bars)
            p.drawLine(QPointF(zero, plot.top()), QPointF(zero, plot.bottom()));
        else
            p.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));
    }
    p.setBrush(Qt::NoBrush);
    if (selected)
        p.setPen(QPen(QColor(0x21, 0x73, 0x46), 2));
    else
        p.setPen(QPen(QColor(0xBF, 0xBF, 0xBF), 1));
    // A 1-pixel pen is inset by half a pixel so it covers whole pixels. The 2-pixel selection pen
    // is inset by 1 so the whole stroke stays inside bounds.
    p.drawRect(QRectF(bounds).adjusted(selected ? 1 : 0.5, selected ? 1 : 0.5, selected ? -1 : -0.5, selected ? -1 : -0.5));
    p.restore();
}

// ---------------------------------------------------------------- one chart

SheetChartWidget::SheetChartWidget(SheetEditor& editor, SheetRibbon& commands, SheetGridView& grid, QWidget* parent)
    : QWidget(parent), editor_(editor), commands_(commands), grid_(grid)
{
    // Takes focus on click, so Delete, Backspace and Escape then reach keyPressEvent.
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(true);
    // paintChart fills the whole rectangle white, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    buildBar();
}

SheetChartWidget::~SheetChartWidget()
{
    // The bar is a child of the chart's parent, not of the chart, so the chart deletes it itself.
    // Because it is held by QPointer, it reads as null if the parent has already destroyed it.
    delete bar_;
}

void SheetChartWidget::buildBar()
{
    // The bar sits just above the chart (below it when there is no room), over the viewport.
    bar_ = new QWidget(parentWidget());
    bar_->setObjectName(QStringLiteral("chartBar"));
    bar_->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    auto* title = new QToolButton(bar_);
    title->setText(QStringLiteral("Chart Title"));
    connect(title, &QToolButton::clicked, this, [this] {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Chart Title"), QStringLiteral("Title:"), QLineEdit::Normal,
                                                chart_.title, &ok);
        // The title is capped at 255 characters before the command is sent. Cancel sends nothing.
        if (ok)
            commands_.run(QStringLiteral("chartTitle"), {{"id", chart_.id.toStdString()}, {"title", t.left(255).toStdString()}});
    });
    auto* type = new QComboBox(bar_);
    type->setObjectName(QStringLiteral("chartTypeList"));
    type->setToolTip(QStringLiteral("Change Chart Type"));
    type->addItem(QStringLiteral("Clustered Column"), QStringLiteral("column"));
    type->addItem(QStringLiteral("Clustered Bar"), QStringLiteral("bar"));
    type->addItem(QStringLiteral("Line with Markers"), QStringLiteral("line"));
    type->addItem(QStringLiteral("Pie"), QStringLiteral("pie"));
    // Each item carries the type key that the chartType command and ChartSpec::type use.
    connect(type, &QComboBox::activated, this, [this, type](int i) {
        commands_.run(QStringLiteral("chartType"), {{"id", chart_.id.toStdString()}, {"type", type->itemData(i).toString().toStdString()}});
    });
    auto* del = new QToolButton(bar_);
    del->setText(QStringLiteral("Delete Chart"));
    connect(del, &QToolButton::clicked, this, [this] { commands_.run(QStringLiteral("deleteChart"), {{"id", chart_.id.toStdString()}}); });
    row->addWidget(title);
    row->addWidget(type);
    row->addWidget(del);
    bar_->hide();
}

void SheetChartWidget::setChart(const ChartSpec& chart, const ChartData& data)
{
    chart_ = chart;
    data_ = data;
    // Keeps the type list showing the chart's current type. An unknown type falls back to the
    // first item.
    if (auto* type = bar_->findChild<QComboBox*>())
        type->setCurrentIndex(std::max(0, type->findData(chart.type)));
    update();
}

void SheetChartWidget::setSelected(bool on)
{
    selected_ = on;
    // The bar appears only for a selected, visible chart on an unlocked sheet. placeBar does
    // nothing while the bar is hidden.
    bar_->setVisible(on && !editor_.locked() && isVisible());
    placeBar();
    update();
}

void SheetChartWidget::placeBar()
{
    if (!bar_ || !bar_->isVisible())
        return;
    bar_->adjustSize();
    const QPoint origin = grid_.cellsOrigin();
    // The preferred spot is 2 pixels above the chart. If that would reach into the headings above
    // the cell area, the bar goes 2 pixels below the chart instead.
    int top = y() - bar_->height() - 2;
    if (top < origin.y())
        top = geometry().bottom() + 2;
    // The bar is right-aligned with the chart but never starts left of the cell area.
    bar_->move(std::max(origin.x(), x() + width() - bar_->width()), top);
    bar_->raise();
}

void SheetChartWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placeBar();
}

void SheetChartWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The tooltip rectangles are rebuilt on every paint, so they always match what is on screen at
    // the current size.
    tips_.clear();
    paintChart(p, rect(), chart_, data_, selected_, &tips_);
}

QString SheetChartWidget::tipAt(QPoint pos) const
{
    // Searches newest first, so the part drawn last, which lies on top, wins where rectangles
    // overlap.
    for (auto it = tips_.rbegin(); it != tips_.rend(); ++it)
        if (it->first.contains(pos))
            return it->second;
    return QString();
}

bool SheetChartWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        // Handles every tooltip event here. When nothing is under the pointer, it hides any open
        // tip instead of letting QWidget show the widget tooltip.
        return true;
    }
    return QWidget::event(event);
}

void SheetChartWidget::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // Selection is signalled for any button and even when the sheet is locked. Only a left press
    // on an unlocked sheet starts a drag.
    Q_EMIT pressed(chart_.id);
    if (event->button() == Qt::LeftButton && !editor_.locked()) {
        // Global coordinates are used, so the delta stays correct while the widget itself moves
        // under the pointer.
        pressAt_ = event->globalPosition().toPoint();
        startPos_ = pos();
        moving_ = true;
    }
}

void SheetChartWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!moving_)
        return;
    const QPoint delta = event->globalPosition().toPoint() - pressAt_;
    // A movement of 3 pixels or less is ignored, so a plain click does not nudge the chart.
    if (delta.manhattanLength() > 3)
        move(startPos_ + delta);
}

void SheetChartWidget::mouseReleaseEvent(QMouseEvent*)
{
    if (!moving_)
        return;
    moving_ = false;
    // A click without a real drag changes nothing.
    if (pos() == startPos_)
        return;
    // The chart lands on the cell under its top-left corner.
    const QPoint corner = pos();
    const QPoint origin = grid_.cellsOrigin();
    // The corner is clamped into the cell area, so a chart dragged over the headings lands on the
    // first visible cell.
    const auto at = grid_.cellAt(QPoint(std::max(corner.x(), origin.x()), std::max(corner.y(), origin.y())));
    // If the target is outside the sheet or is the current anchor, the widget snaps back to where
    // the drag began.
    if (at && at->inSheet() && !(*at == chart_.anchor))
        commands_.run(QStringLiteral("moveChart"), {{"id", chart_.id.toStdString()}, {"anchor", addressText(*at).toStdString()}});
    else
        move(startPos_);
}

void SheetChartWidget::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && !editor_.locked()) {
        // Deleting by key is blocked on a locked sheet, like dragging.
        commands_.run(QStringLiteral("deleteChart"), {{"id", chart_.id.toStdString()}});
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape hands focus back to the grid without changing the chart's selection.
        grid_.setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- the layer

SheetChartLayer::SheetChartLayer(SheetEditor& editor, SheetRibbon& commands, SheetGridView& grid)
    : QObject(&grid), editor_(editor), commands_(commands), grid_(grid)
{
    // Charts are re-placed whenever either scroll bar moves, so they stay on their anchor cells.
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, &SheetChartLayer::place);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, this, &SheetChartLayer::place);
    // Watches the viewport so that clicks on empty grid and viewport resizes reach this layer.
    grid.viewport()->installEventFilter(this);
}

bool SheetChartLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_.viewport()) {
        // A press on a chart widget goes to that widget, not the viewport, so only clicks on the
        // grid itself clear the selection.
        if (event->type() == QEvent::MouseButtonPress && !selected_.isEmpty())
            select(QString());
        else if (event->type() == QEvent::Resize)
            place();
    }
    // Never consumes the event, so the grid still handles the click or resize itself.
    return QObject::eventFilter(watched, event);
}

void SheetChartLayer::sync()
{
    // Existing widgets are reused by chart id, and their spec and data are refreshed from the
    // current cells.
    const std::vector<ChartSpec> charts = chartsOf(editor_.settings());
    std::vector<QPointer<SheetChartWidget>> kept;
    for (const ChartSpec& c : charts) {
        SheetChartWidget* w = widget(c.id);
        if (!w) {
            w = new SheetChartWidget(editor_, commands_, grid_, grid_.viewport());
            connect(w, &SheetChartWidget::pressed, this, &SheetChartLayer::select);
            w->show();
            // synced_ is false only on the first sync, so the charts loaded with the sheet open
            // unselected. A chart that appears on a later sync becomes the selection.
            if (synced_)
                selected_ = c.id;   // a chart just inserted is selected
        }
        w->setChart(c, readChartData(editor_.cells(), c.range));
        kept.emplace_back(w);
    }
    // Widgets whose chart no longer exists are deleted later, because the call may come from
    // inside one of their own event handlers.
    for (const auto& w : widgets_)
        if (w && std::find(kept.begin(), kept.end(), w) == kept.end())
            w->deleteLater();
    widgets_ = std::move(kept);
    synced_ = true;
    // A selection whose chart was removed is dropped.
    if (!selected_.isEmpty() && !widget(selected_))
        selected_.clear();
    for (const auto& w : widgets_)
        w->setSelected(w->chart().id == selected_);
    place();
}

void SheetChartLayer::place()
{
    const QPoint cells = grid_.cellsOrigin();
    const QPoint scrolling = grid_.scrollingOrigin();
    const QRect viewport = grid_.viewport()->rect();
    const double zoom = editor_.zoom() / 100.0;
    // The widget size is the 100 % chart size scaled by the zoom. With the 380 × 230 size from the
    // header, 150 % gives 570 × 345.
    const QSize size(int(std::lround(kChartWidth * zoom)), int(std::lround(kChartHeight * zoom)));
    for (const auto& w : widgets_) {
        if (!w)
            continue;
        const CellAddress a = w->chart().anchor;
        const QRect cell = grid_.cellRect(a);
        // The widget is placed at full size at its anchor's rectangle and then clipped by a mask,
        // so the drawing scale does not change as the chart scrolls partly out of view.
        w->setGeometry(QRect(cell.topLeft(), size));
        // Charts never cover the headings, and a chart anchored in the scrolling part never
        // covers the frozen panes.
        QRect allowed(cells, viewport.bottomRight());
        // Rows are compared with > and columns with >=, because rows here count from 1 and columns
        // from 0, as absoluteSelection in the dialogs also prints them.
        if (a.row > grid_.frozenRows())
            allowed.setTop(scrolling.y());
        if (a.col >= grid_.frozenCols())
            allowed.setLeft(scrolling.x());
        // The allowed area is moved into the widget's own coordinates so it can serve as its mask.
        const QRect visible = allowed.intersected(w->geometry()).translated(-w->pos());
        if (visible.isEmpty()) {
            w->hide();
            // Re-applying the selection after hiding hides the bar too, because setSelected checks
            // isVisible.
            w->setSelected(w->isSelected());
            continue;
        }
        // An empty QRegion removes the mask when the whole chart can be seen.
        w->setMask(visible == w->rect() ? QRegion() : QRegion(visible));
        w->show();
        w->raise();
        // Called again after show so that a selected chart's bar reappears and follows the chart.
        w->setSelected(w->isSelected());
    }
}

std::vector<SheetChartWidget*> SheetChartLayer::widgets() const
{
    std::vector<SheetChartWidget*> out;
    // Skips widgets already destroyed, whose guarded pointers read as null.
    for (const auto& w : widgets_)
        if (w)
            out.push_back(w);
    return out;
}

SheetChartWidget* SheetChartLayer::widget(const QString& id) const
{
    for (const auto& w : widgets_)
        if (w && w->chart().id == id)
            return w;
    return nullptr;
}

void SheetChartLayer::select(const QString& id)
{
    // An id with no matching chart, including "", leaves every chart unselected.
    selected_ = id;
    for (const auto& w : widgets_)
        if (w)
            w->setSelected(w->chart().id == id);
}

} // namespace lekhora::sheet::ui
