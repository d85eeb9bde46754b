/*
 * Turns saved attempts into the data behind the progress chart and writes that data as JSON.
 * progressSeries filters attempts by kind, board, language and, optionally, officiality, then
 * orders them by time. In one pass it computes a trailing moving average and the personal best,
 * and it then counts attempts per UTC week. For efficiency tests the net speed is zeroed and
 * accuracy becomes the ranked value. The pass lines come from a Preset through passLinesOf, that
 * Preset's id comes from passLinesPresetId, and progressSeriesToJson serialises the finished
 * series.
 */
#include "typing/progressseries.h"

#include "storage/jsonvalue.h"
#include "typing/preset.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace lekhora::typing {

using nlohmann::ordered_json;

// A zero or negative pass value leaves the line empty, so the chart draws no line rather than one
// at zero.
PassLines passLinesOf(const Preset& preset)
{
    PassLines lines;
    if (preset.scoringProfile.passNetWpm > 0)
        lines.netWpm = preset.scoringProfile.passNetWpm;
    if (preset.scoringProfile.passAccuracy > 0)
        lines.accuracy = preset.scoringProfile.passAccuracy;
    return lines;
}

// For example, kind Typing with board "abc" and language "Hindi" gives "exam-cat-abc-hindi";
// Stenography gives "steno-cat-abc-hindi".
QString passLinesPresetId(const ProgressQuery& query)
{
    if (query.board.isEmpty() || query.kind == AttemptKind::Efficiency)
        return {};
    const QString language = query.language.isEmpty() ? QStringLiteral("english") : query.language.toLower();
    const QString prefix = query.kind == AttemptKind::Stenography ? QStringLiteral("steno-cat-") : QStringLiteral("exam-cat-");
    return prefix + query.board + u'-' + language;
}

ProgressSeries progressSeries(const QList<storage::Attempt>& attempts, const ProgressQuery& query,
                              const PassLines& passLines)
{
    ProgressSeries s;
    s.query = query;
    s.passNetWpm = passLines.netWpm;
    s.passAccuracy = passLines.accuracy;
    HistoryFilter filter;
    filter.kind = query.kind;
    filter.board = query.board;
    filter.language = query.language;
    for (const storage::Attempt& a : attempts) {
        // Attempts in which nothing was typed never count. With officialOnly set, any attempt that
        // has an unofficialReason is dropped as well.
        if (!filter.matches(a) || typedNothing(a))
            continue;
        if (query.officialOnly && !a.unofficialReason.isEmpty())
            continue;
        // A timestamp that doesn't parse as ISO with milliseconds skips the attempt, since it
        // can't be placed on the time axis.
        const QDateTime at = QDateTime::fromString(a.createdAt, Qt::ISODateWithMs);
        if (!at.isValid())
            continue;
        ProgressPoint p;
        p.id = a.id;
        p.createdAt = a.createdAt;
        p.atMs = at.toMSecsSinceEpoch();
        p.netWpm = query.kind == AttemptKind::Efficiency ? 0 : a.netWpm;
        p.accuracy = a.accuracy;
        p.passed = a.passed;
        p.official = a.unofficialReason.isEmpty();
        s.points.push_back(p);
    }
    // Oldest first; attempts saved in one millisecond keep the order of their ids.
    std::stable_sort(s.points.begin(), s.points.end(), [](const ProgressPoint& x, const ProgressPoint& y) {
        // Equal times fall back to ascending id.
        return x.atMs != y.atMs ? x.atMs < y.atMs : x.id < y.id;
    });
    // Running sums over a sliding window: each step adds the new point and, once the window is
    // full, subtracts the point that left it. With a window of 5, the third point averages points
    // 1–3 (n = 3), and the seventh averages points 3–7.
    double sumNet = 0, sumAccuracy = 0;
    for (size_t i = 0; i < s.points.size(); ++i) {
        ProgressPoint& p = s.points[i];
        sumNet += p.netWpm;
        sumAccuracy += p.accuracy;
        if (i >= size_t(kMovingAverageWindow)) {
            sumNet -= s.points[i - kMovingAverageWindow].netWpm;
            sumAccuracy -= s.points[i - kMovingAverageWindow].accuracy;
        }
        const double n = double(std::min(i + 1, size_t(kMovingAverageWindow)));
        p.averageNetWpm = sumNet / n;
        p.averageAccuracy = sumAccuracy / n;
        const auto value = [&](const ProgressPoint& q) {
            return query.kind == AttemptKind::Efficiency ? q.accuracy : q.netWpm;
        };
        // Strict greater-than keeps the earliest point among equal bests.
        if (!s.bestIndex || value(p) > value(s.points[size_t(*s.bestIndex)]))
            s.bestIndex = int(i);
    }
    if (!s.points.empty()) {
        // Qt's dayOfWeek runs from 1 (Monday) to 7 (Sunday), so adding 1 − dayOfWeek days lands on
        // that week's Monday; a Wednesday (3) moves back 2 days. Dates are taken in UTC.
        const auto mondayOf = [](qint64 ms) {
            const QDate d = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).date();
            return d.addDays(1 - d.dayOfWeek());
        };
        const QDate first = mondayOf(s.points.front().atMs);
        const QDate last = mondayOf(s.points.back().atMs);
        // A history reaches back years at most; the weeks between are bounded by the dates.
        for (QDate w = first; w <= last && s.weeks.size() < 100000; w = w.addDays(7))
            s.weeks.push_back({w, 0});
        // The week index is the number of whole weeks since the first Monday. Points beyond the
        // capped weeks list are skipped rather than counted.
        for (const ProgressPoint& p : s.points) {
            const qint64 index = first.daysTo(mondayOf(p.atMs)) / 7;
            if (index >= 0 && index < qint64(s.weeks.size()))
                ++s.weeks[size_t(index)].attempts;
        }
    }
    return s;
}

// An absent board, language, pass line or best is written as JSON null rather than omitted.
// Efficiency series leave net speed and its average out of every point.
ordered_json progressSeriesToJson(const ProgressSeries& s)
{
    ordered_json out = ordered_json::object();
    out["kind"] = attemptKindName(s.query.kind).toStdString();
    out["board"] = s.query.board.isEmpty() ? ordered_json() : ordered_json(s.query.board.toStdString());
    out["language"] = s.query.language.isEmpty() ? ordered_json() : ordered_json(s.query.language.toStdString());
    out["passNetWpm"] = s.passNetWpm ? storage::jsonNumber(*s.passNetWpm) : ordered_json();
    out["passAccuracy"] = s.passAccuracy ? storage::jsonNumber(*s.passAccuracy) : ordered_json();
    out["movingAverageWindow"] = kMovingAverageWindow;
    ordered_json points = ordered_json::array();
    for (const ProgressPoint& p : s.points) {
        ordered_json o = ordered_json::object();
        o["id"] = p.id;
        o["createdAt"] = p.createdAt.toStdString();
        if (s.query.kind != AttemptKind::Efficiency)
            o["netWpm"] = storage::jsonNumber(p.netWpm);
        o["accuracy"] = storage::jsonNumber(p.accuracy);
        // Averages are rounded to two decimals, so 72.456 becomes 72.46; the stored series keeps
        // full precision.
        if (s.query.kind != AttemptKind::Efficiency)
            o["averageNetWpm"] = storage::jsonNumber(std::round(p.averageNetWpm * 100) / 100);
        o["averageAccuracy"] = storage::jsonNumber(std::round(p.averageAccuracy * 100) / 100);
        o["passed"] = p.passed;
        o["official"] = p.official;
        points.push_back(std::move(o));
    }
    out["points"] = std::move(points);
    // The best entry's value field is named by the kind: accuracy for efficiency tests, netWpm
    // otherwise.
    if (s.bestIndex) {
        const ProgressPoint& b = s.points[size_t(*s.bestIndex)];
        ordered_json best = ordered_json::object();
        best["id"] = b.id;
        best["createdAt"] = b.createdAt.toStdString();
        best[s.query.kind == AttemptKind::Efficiency ? "accuracy" : "netWpm"] =
            storage::jsonNumber(s.query.kind == AttemptKind::Efficiency ? b.accuracy : b.netWpm);
        out["personalBest"] = std::move(best);
    } else {
        out["personalBest"] = ordered_json();
    }
    ordered_json weeks = ordered_json::array();
    // Each week is written as its Monday in ISO date form, together with that week's count.
    for (const WeekCount& w : s.weeks)
        weeks.push_back({{"week", w.monday.toString(Qt::ISODate).toStdString()}, {"attempts", w.attempts}});
    out["weeks"] = std::move(weeks);
    return out;
}

} // namespace lekhora::typing
