/*
 * Paints the progress chart with QPainter into any given area, so the same code draws the widget
 * and the off-screen picture that is saved as PNG. paintChart splits the area into panels and a
 * weekly strip at the bottom. For efficiency tests there is a single marks panel; otherwise a
 * speed panel sits above an accuracy panel. Each panel is a Panel value: its title, how to read a
 * point's value and average, an optional pass line and a range. paintPanel maps attempt index and
 * value onto the plot. setSeries keeps its own copy of the series, refreshes the accessible
 * description and schedules a repaint.
 */
#include "typing/ui/progresschart.h"

#include "shell/ui/theme.h"

#include <QDateTime>
#include <QImageWriter>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace lekhora::typing::ui {

namespace {

// Fixed colours for lines, dots, grid and text; these constants are not taken from the theme.
const QColor kSpeed(0x25, 0x63, 0xeb);
const QColor kAccuracy(0x0d, 0x94, 0x88);
const QColor kAverage(0xf5, 0x9e, 0x0b);
const QColor kPassLine(0xdc, 0x26, 0x26);
const QColor kPassed(0x16, 0xa3, 0x4a);
const QColor kFailed(0x94, 0xa3, 0xb8);
const QColor kGrid(0xe2, 0xe8, 0xf0);
const QColor kInk(0x33, 0x41, 0x55);

// A round step for an axis running to `top`.
double niceStep(double top, int steps)
{
    // Returns the smallest of 1, 2, 2.5, 5 or 10 times a power of ten that covers raw. The 1e-9
    // floor keeps log10 defined when top is zero or negative. Example: top 55 with 4 steps gives
    // raw 13.75 and magnitude 10; 1×10 is too small, so 2×10 = 20 is returned.
    const double raw = std::max(top / steps, 1e-9);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= m * magnitude)
            return m * magnitude;
    return 10 * magnitude;
}

QString figure(double v)
{
    // Rounds to one decimal and prints in the C locale with 'g', which drops trailing zeros: 72.46
    // shows as 72.5 and 80.0 as 80.
    return QLocale::c().toString(std::round(v * 10) / 10, 'g', 6);
}

QString shortDate(qint64 ms)
{
    // Converts epoch milliseconds to the local calendar day, then prints the day without a leading
    // zero, a short month name and a two-digit year.
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().date().toString(QStringLiteral("d MMM yy"));
}

// value and average read the plotted number and its moving average from a point. floor and ceiling
// are the data range before it is rounded out to whole steps. ringBest circles the series' best
// point.
struct Panel {
    QString title;
    std::function<double(const ProgressPoint&)> value;
    std::function<double(const ProgressPoint&)> average;
    std::optional<double> passLine;
    QColor colour;
    double floor = 0;
    double ceiling = 0;
    bool ringBest = false;
};

void paintPanel(QPainter& p, const QRectF& area, const Panel& panel, const ProgressSeries& s)
{
    const QFontMetricsF fm(p.font());
    p.setPen(kInk);
    QFont bold = p.font();
    bold.setBold(true);
    p.save();
    p.setFont(bold);
    p.drawText(QPointF(area.left(), area.top() + fm.ascent()), panel.title);
    p.restore();

    // Leaves a column as wide as "000.0" plus a gap for the axis labels. The plot sits to the
    // right of that column, below the title, and above one line kept for the date labels.
    const double axisWidth = fm.horizontalAdvance(QStringLiteral("000.0")) + 6;
    const QRectF plot(area.left() + axisWidth, area.top() + fm.height() + 4, area.width() - axisWidth - 8,
                      area.height() - fm.height() * 2 - 8);
    // When the area is too small only the title is drawn.
    if (plot.width() < 20 || plot.height() < 20)
        return;
    // Uses four steps over a span of at least 1, then rounds lo and hi out to multiples of the
    // step. Example: floor 86 and ceiling 100 give a span of 14, raw 3.5, step 5, lo 85 and hi
    // 100.
    const double step = niceStep(std::max(1.0, panel.ceiling - panel.floor), 4);
    const double lo = std::floor(panel.floor / step) * step;
    // hi is always at least one step above lo, so yOf never divides by zero.
    const double hi = std::max(lo + step, std::ceil(panel.ceiling / step) * step);
    const auto yOf = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };
    const size_t n = s.points.size();
    const auto xOf = [&](size_t i) {
        // A single point is placed in the middle. Otherwise points are spread evenly by index, not
        // by date.
        return n <= 1 ? plot.center().x() : plot.left() + double(i) / double(n - 1) * plot.width();
    };

    // Grid and axis labels.
    for (double v = lo; v <= hi + step / 2; v += step) {
        const double y = yOf(v);
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(kInk);
        p.drawText(QRectF(area.left(), y - fm.height() / 2, axisWidth - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   figure(v));
    }
    // Only the first and last dates are labelled, and the last one is right-aligned to the plot's
    // edge.
    if (n > 0) {
        p.setPen(kInk);
        p.drawText(QPointF(plot.left(), plot.bottom() + fm.ascent() + 2), shortDate(s.points.front().atMs));
        if (n > 1) {
            const QString last = shortDate(s.points.back().atMs);
            p.drawText(QPointF(plot.right() - fm.horizontalAdvance(last), plot.bottom() + fm.ascent() + 2), last);
        }
    }
    // The pass line is drawn only when it falls inside the rounded range. paintChart widens the
    // speed ceiling and the accuracy floor to include the pass values, so it normally does.
    if (panel.passLine && *panel.passLine >= lo && *panel.passLine <= hi) {
        const double y = yOf(*panel.passLine);
        p.setPen(QPen(kPassLine, 1.5, Qt::DashLine));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        const QString label = QStringLiteral("pass ") + figure(*panel.passLine);
        p.drawText(QPointF(plot.right() - fm.horizontalAdvance(label), y - 3), label);
    }
    if (n == 0)
        return;
    // Attempt line, moving average, dots.
    QPainterPath line, average;
    // Builds the attempt path and the moving-average path together in one pass over the points.
    for (size_t i = 0; i < n; ++i) {
        const QPointF at(xOf(i), yOf(panel.value(s.points[i])));
        const QPointF avg(xOf(i), yOf(panel.average(s.points[i])));
        if (i == 0) {
            line.moveTo(at);
            average.moveTo(avg);
        } else {
            line.lineTo(at);
            average.lineTo(avg);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    QColor faint = panel.colour;
    faint.setAlpha(110);
    p.setPen(QPen(faint, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    p.setPen(QPen(kAverage, 2.4));
    p.drawPath(average);
    // Once there are more than 150 points the dots get smaller, so a dense series does not blur
    // into a solid band.
    const double r = n > 150 ? 2.0 : 3.5;
    p.setPen(Qt::NoPen);
    for (size_t i = 0; i < n; ++i) {
        const ProgressPoint& pt = s.points[i];
        // Dot colour shows whether the attempt passed; attempts that are not official are drawn
        // partly transparent.
        QColor c = pt.passed ? kPassed : kFailed;
        if (!pt.official)
            c.setAlpha(120);
        p.setBrush(c);
        p.drawEllipse(QPointF(xOf(i), yOf(panel.value(pt))), r, r);
    }
    // Only the speed panel sets ringBest, or the marks panel for efficiency tests. bestIndex is
    // taken to index into s.points.
    if (panel.ringBest && s.bestIndex) {
        const size_t b = size_t(*s.bestIndex);
        const QPointF at(xOf(b), yOf(panel.value(s.points[b])));
        p.setPen(QPen(panel.colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at, r + 4, r + 4);
        const QString label = QStringLiteral("best ") + figure(panel.value(s.points[b]));
        // Centres the label on the ring but clamps it inside the plot's width. It also keeps the
        // label at least one ascent below the plot's top, so a best value at the very top stays
        // readable.
        const double x = std::clamp(at.x() - fm.horizontalAdvance(label) / 2, plot.left(),
                                    plot.right() - fm.horizontalAdvance(label));
        p.drawText(QPointF(x, std::max(plot.top() + fm.ascent(), at.y() - r - 7)), label);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
}

// Each bar is scaled to the busiest week and drawn in an equal slot, 70% of the slot's width and
// at least 1 px wide. One line of text is left under the bars for the caption.
void paintWeeks(QPainter& p, const QRectF& area, const ProgressSeries& s)
{
    const QFontMetricsF fm(p.font());
    QFont bold = p.font();
    bold.setBold(true);
    p.save();
    p.setFont(bold);
    p.setPen(kInk);
    p.drawText(QPointF(area.left(), area.top() + fm.ascent()), QStringLiteral("Attempts per week"));
    p.restore();
    const QRectF plot(area.left(), area.top() + fm.height() + 4, area.width(), area.height() - fm.height() - 4);
    if (s.weeks.empty() || plot.height() < 8)
        return;
    // Starting at 1 keeps the divisor non-zero even if every week has zero attempts.
    int most = 1;
    for (const WeekCount& w : s.weeks)
        most = std::max(most, w.attempts);
    const double slot = plot.width() / double(s.weeks.size());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe1, 0x1d, 0x48, 170));
    for (size_t i = 0; i < s.weeks.size(); ++i) {
        // Example: a plot 60 high with a 15 px font gives 45 px of bar room, so 3 attempts out of
        // a busiest week of 6 makes a bar 22.5 high.
        const double h = (plot.height() - fm.height()) * s.weeks[i].attempts / most;
        const double w = std::max(1.0, slot * 0.7);
        p.drawRect(QRectF(plot.left() + slot * double(i) + (slot - w) / 2, plot.bottom() - fm.height() - h, w, h));
    }
    p.setPen(kInk);
    const QString label = QStringLiteral("%1 %2 · most %3 in a week")
                              .arg(s.weeks.size())
                              .arg(s.weeks.size() == 1 ? QStringLiteral("week") : QStringLiteral("weeks"))
                              .arg(most);
    p.drawText(QPointF(plot.left(), plot.bottom() - 2), label);
}

} // namespace

ProgressChart::ProgressChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progressChart"));
    // paintChart fills its whole area white, so Qt does not need to clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Progress chart"));
}

void ProgressChart::setSeries(const ProgressSeries& series)
{
    series_ = series;
    // The same attempt count and best figure are set as the accessible description, so screen
    // readers get a text form of the chart.
    QString summary = QStringLiteral("%1 attempts").arg(series_.points.size());
    if (series_.bestIndex) {
        const ProgressPoint& b = series_.points[size_t(*series_.bestIndex)];
        summary += series_.query.kind == AttemptKind::Efficiency
                       ? QStringLiteral(", best %1% marks").arg(figure(b.accuracy))
                       : QStringLiteral(", best %1 WPM").arg(figure(b.netWpm));
    }
    setAccessibleDescription(summary);
    update();
}

void ProgressChart::paintChart(QPainter& p, const QRectF& area, const ProgressSeries& s)
{
    p.fillRect(area, Qt::white);
    if (s.points.empty()) {
        p.setPen(kInk);
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("No attempts to chart yet for this choice. Finish a test and come back."));
        return;
    }
    const bool efficiency = s.query.kind == AttemptKind::Efficiency;
    // The week strip gets 18% of the height, kept between 44 and 90 px; the panels share the rest.
    const double weeksHeight = std::clamp(area.height() * 0.18, 44.0, 90.0);
    const QRectF charts(area.left() + 8, area.top() + 6, area.width() - 16, area.height() - weeksHeight - 12);
    // accuracyFloor starts at 100 and speedTop at 10. They are then pushed out to cover every
    // point's accuracy and its average, every net speed and the pass values. Accuracy then gets 2
    // points of room below, but never less than 0. Example: a lowest accuracy of 91.4 gives
    // floor(89.4) = 89.
    double accuracyFloor = 100;
    double speedTop = 10;
    for (const ProgressPoint& pt : s.points) {
        accuracyFloor = std::min(accuracyFloor, std::min(pt.accuracy, pt.averageAccuracy));
        speedTop = std::max(speedTop, pt.netWpm);
    }
    if (s.passAccuracy)
        accuracyFloor = std::min(accuracyFloor, *s.passAccuracy);
    if (s.passNetWpm)
        speedTop = std::max(speedTop, *s.passNetWpm);
    accuracyFloor = std::max(0.0, std::floor(accuracyFloor - 2));

    // Efficiency tests show marks on a fixed 0–100 scale with no pass line and the best point
    // ringed. Other tests show accuracy from accuracyFloor to 100 with the pass accuracy and no
    // ring.
    Panel accuracy{efficiency ? QStringLiteral("Marks (%)") : QStringLiteral("Accuracy (%)"),
                   [](const ProgressPoint& pt) { return pt.accuracy; },
                   [](const ProgressPoint& pt) { return pt.averageAccuracy; },
                   efficiency ? std::nullopt : s.passAccuracy,
                   kAccuracy,
                   efficiency ? 0.0 : accuracyFloor,
                   100,
                   efficiency};
    if (efficiency) {
        paintPanel(p, charts, accuracy, s);
    } else {
        // Speed runs from 0 to 10% above the highest net speed or pass speed, so the top dots and
        // the pass line are not drawn on the plot's edge.
        Panel speed{QStringLiteral("Net speed (WPM)"),
                    [](const ProgressPoint& pt) { return pt.netWpm; },
                    [](const ProgressPoint& pt) { return pt.averageNetWpm; },
                    s.passNetWpm,
                    kSpeed,
                    0,
                    speedTop * 1.1,
                    true};
        // Speed takes 55% of the panel height; accuracy takes the rest, less a 4 px gap.
        const double half = charts.height() * 0.55;
        paintPanel(p, QRectF(charts.left(), charts.top(), charts.width(), half), speed, s);
        paintPanel(p, QRectF(charts.left(), charts.top() + half + 4, charts.width(), charts.height() - half - 4), accuracy, s);
    }
    paintWeeks(p, QRectF(area.left() + 8, area.bottom() - weeksHeight, area.width() - 16, weeksHeight - 4), s);
}

void ProgressChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintChart(p, rect(), series_);
}

QImage ProgressChart::picture(const QSize& size) const
{
    // The image is filled white before painting and uses the widget's font, so the saved text
    // matches the screen.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font());
    paintChart(p, QRectF(QPointF(0, 0), QSizeF(size)), series_);
    return image;
}

bool ProgressChart::savePng(const QString& path, QString* error) const
{
    QImageWriter writer(path, "png");
    // The picture is at least 960×640, so a small widget still saves a readable picture, while a
    // larger widget keeps its own size. On failure the writer's message goes into error when a
    // place for it is given.
    if (writer.write(picture(size().expandedTo(QSize(960, 640)))))
        return true;
    if (error)
        *error = writer.errorString();
    return false;
}

} // namespace lekhora::typing::ui
