/*
 * Plans and applies drag-to-fill: it extends a selected block of cells in one direction, either by
 * continuing a series or by repeating the pattern. linesOf splits the fill into one line per
 * column (or row), each pairing its pattern cells with targets ordered outward from the source.
 * planAutoFill walks each line, using seriesValue for numbers, day and month names and texts with
 * a trailing number. It shifts formula references otherwise, and collects the writes plus any
 * refused addresses. autoFillTip previews the farthest value from the same plan, and autoFill
 * commits it through SheetEditor as one change. autoFillDownReach suggests how far to fill down
 * from neighbouring columns.
 */
#include "efficiency/sheet/sheetautofill.h"

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/formulatext.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetvalidation.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace lekhora::sheet {

namespace {

// Built once, in the order full days, short days, full months, short months. "May" therefore
// matches the full month list first; short names are the first three letters.
const std::array<QStringList, 4>& nameLists()
{
    static const std::array<QStringList, 4> lists = [] {
        const QStringList days = {QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                                  QStringLiteral("Thursday"), QStringLiteral("Friday"), QStringLiteral("Saturday"),
                                  QStringLiteral("Sunday")};
        const QStringList months = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                    QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
                                    QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
                                    QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
        QStringList shortDays, shortMonths;
        for (const QString& d : days)
            shortDays.append(d.left(3));
        for (const QString& m : months)
            shortMonths.append(m.left(3));
        return std::array<QStringList, 4>{days, shortDays, months, shortMonths};
    }();
    return lists;
}

double round10(double x) { return std::round(x * 1e10) / 1e10; }

int indexIn(const QStringList& list, const QString& text)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The series value for the k-th target cell of a line, or nullopt (copy the pattern cell).
std::optional<CellValue> seriesValue(const std::vector<CellValue>& values, int k, bool forward)
{
    const int n = int(values.size());
    if (n == 0)
        return std::nullopt;
    bool numbers = true, texts = true;
    for (const CellValue& v : values) {
        if (v.isNull())
            return std::nullopt;
        numbers = numbers && v.isNumber();
        texts = texts && v.isText();
    }
    // A single number is copied. Two or more get a least-squares slope over their positions.
    // Example 1, 3, 5: mean index 1, mean 3, sxy 4, sxx 2, slope 2, so forward k=1 gives 7 and
    // backward k=1 gives -1.
    if (numbers) {
        if (n == 1)
            return std::nullopt;
        double mx = (n - 1) / 2.0, my = 0;
        for (const CellValue& v : values)
            my += v.number();
        my /= n;
        double sxy = 0, sxx = 0;
        for (int i = 0; i < n; ++i) {
            sxy += (i - mx) * (values[size_t(i)].number() - my);
            sxx += (i - mx) * (i - mx);
        }
        const double s = sxx == 0 ? 0 : sxy / sxx;
        return CellValue(round10(forward ? values.back().number() + s * k : values.front().number() - s * k));
    }
    if (!texts)
        return std::nullopt;
    // Every value must be found in the same list. The step is taken from the first two positions
    // modulo the list length, and 0 or a single value steps by 1. Example "Nov","Dec" forward k=1
    // gives index 12 mod 12, which is "Jan".
    for (const QStringList& list : nameLists()) {
        std::vector<int> pos;
        for (const CellValue& v : values) {
            const int i = indexIn(list, v.text());
            if (i < 0)
                break;
            pos.push_back(i);
        }
        if (int(pos.size()) != n)
            continue;
        const int len = int(list.size());
        int step = n > 1 ? ((pos[1] - pos[0]) % len + len) % len : 1;
        if (step == 0)
            step = 1;
        const long long at = forward ? pos.back() + (long long)step * k : pos.front() - (long long)step * k;
        QString name = list[int(((at % len) + len) % len)];
        const QString& first = values.front().text();
        // Case follows the first value: all upper gives upper, all lower gives lower, and anything
        // else keeps the list's own spelling.
        if (first == first.toUpper() && first != first.toLower())
            name = name.toUpper();
        else if (first == first.toLower() && first != first.toUpper())
            name = name.toLower();
        return CellValue(name);
    }
    // Otherwise every text must end in digits and share the same prefix. At most 15 digits are
    // allowed, so the number fits a long long. Example "Item007","Item008" continues as "Item009",
    // padded to the first value's width.
    static const QRegularExpression tail(QStringLiteral("^(.*?)(\\d+)$"));
    QString prefix;
    std::vector<long long> numbersAt;
    int width = 0;
    for (int i = 0; i < n; ++i) {
        const auto m = tail.match(values[size_t(i)].text());
        if (!m.hasMatch() || m.captured(2).size() > 15)
            return std::nullopt;
        if (i == 0) {
            prefix = m.captured(1);
            width = int(m.captured(2).size());
        } else if (m.captured(1) != prefix) {
            return std::nullopt;
        }
        numbersAt.push_back(m.captured(2).toLongLong());
    }
    const long long step = n > 1 ? numbersAt[1] - numbersAt[0] : 1;
    const long long next = forward ? numbersAt.back() + step * k : numbersAt.front() - step * k;
    // Counting back below zero ends the series, and the pattern cell is copied.
    if (next < 0)
        return std::nullopt;
    return CellValue(prefix + QStringLiteral("%1").arg(next, width, 10, QLatin1Char('0')));
}

struct Line {
    std::vector<CellAddress> pattern;
    std::vector<CellAddress> targets;
};

// Sets target to the block next to the source in direction d, clipped to rows 1 … kMaxRows and
// columns 0 … kMaxCols-1. Example: source B2:B4 Down with count 3 gives B5:B7. It returns no lines
// when nothing fits or count is not positive.
std::vector<Line> linesOf(const CellRect& s, FillDirection d, int count, CellRect& target)
{
    std::vector<Line> lines;
    const bool vertical = d == FillDirection::Down || d == FillDirection::Up;
    switch (d) {
    case FillDirection::Down: target = {s.bottom + 1, s.left, std::min(kMaxRows, s.bottom + count), s.right}; break;
    case FillDirection::Up: target = {std::max(1, s.top - count), s.left, s.top - 1, s.right}; break;
    case FillDirection::Right: target = {s.top, s.right + 1, s.bottom, std::min(kMaxCols - 1, s.right + count)}; break;
    case FillDirection::Left: target = {s.top, std::max(0, s.left - count), s.bottom, s.left - 1}; break;
    }
    if (target.top > target.bottom || target.left > target.right || count <= 0)
        return lines;
    const int lineCount = vertical ? s.colCount() : s.rowCount();
    // Vertical fills make one line per column and horizontal fills one line per row. Targets for
    // Up and Left run from the source outward, so the k-th target is always k cells away.
    for (int i = 0; i < lineCount; ++i) {
        Line line;
        if (vertical) {
            const int c = s.left + i;
            for (int r = s.top; r <= s.bottom; ++r)
                line.pattern.push_back({r, c});
            if (d == FillDirection::Down)
                for (int r = target.top; r <= target.bottom; ++r)
                    line.targets.push_back({r, c});
            else
                for (int r = target.bottom; r >= target.top; --r)
                    line.targets.push_back({r, c});
        } else {
            const int r = s.top + i;
            for (int c = s.left; c <= s.right; ++c)
                line.pattern.push_back({r, c});
            if (d == FillDirection::Right)
                for (int c = target.left; c <= target.right; ++c)
                    line.targets.push_back({r, c});
            else
                for (int c = target.right; c >= target.left; --c)
                    line.targets.push_back({r, c});
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

std::optional<AutoFillPlan> planAutoFill(const CellStore& cells, const CellRect& source, FillDirection d, int count)
{
    AutoFillPlan plan;
    const std::vector<Line> lines = linesOf(source, d, count, plan.target);
    if (lines.empty())
        return std::nullopt;
    const bool forward = d == FillDirection::Down || d == FillDirection::Right;
    for (const Line& line : lines) {
        std::vector<CellRecord> pattern;
        std::vector<CellValue> values;
        bool anyFormula = false;
        for (const CellAddress& a : line.pattern) {
            const CellRecord* r = cells.find(a);
            // A missing pattern cell is treated as an empty record, so gaps in the pattern are
            // repeated as blanks.
            pattern.push_back(r ? *r : CellRecord{});
            values.push_back(pattern.back().value);
            anyFormula = anyFormula || pattern.back().formula.has_value();
        }
        const int len = int(pattern.size());
        for (int k = 1; k <= int(line.targets.size()); ++k) {
            // Pattern cells are reused cyclically. Backward fills start from the pattern's last
            // cell: with rows 5 to 7 filled Up, row 4 takes row 7 and row 3 takes row 6.
            const int idx = forward ? (k - 1) % len : len - 1 - (k - 1) % len;
            const CellAddress to = line.targets[size_t(k - 1)];
            const CellAddress from = line.pattern[size_t(idx)];
            CellRecord rec = pattern[size_t(idx)];
            std::optional<CellValue> series;
            // One formula in a line turns off series filling for the whole line, so its number
            // cells are copied as they are.
            if (!anyFormula)
                series = seriesValue(values, k, forward);
            // A series value replaces the copied value and drops any formula, while the pattern
            // cell's other record fields are kept.
            if (series) {
                rec.value = *series;
                rec.formula.reset();
            } else if (rec.formula) {
                rec.formula = shiftReferences(*rec.formula, to.row - from.row, to.col - from.col);
                // A shifted formula that formulaEntryProblem rejects is not written, and its
                // address is listed for the message.
                if (formulaEntryProblem(*rec.formula)) {
                    plan.refused.append(addressText(to));
                    continue;
                }
            }
            plan.writes.emplace_back(to, std::move(rec));
        }
    }
    return plan;
}

QString autoFillTip(const CellStore& cells, const CellRect& source, FillDirection d, int count)
{
    const auto plan = planAutoFill(cells, source, d, count);
    if (!plan)
        return {};
    // The first line's farthest target is the last write of that line.
    const bool vertical = d == FillDirection::Down || d == FillDirection::Up;
    // Only the first line's farthest target is shown, found by its column (or row) and the far
    // edge of the target. If that cell was refused there is no write and no tip.
    const int far = d == FillDirection::Down ? plan->target.bottom : d == FillDirection::Up ? plan->target.top
                  : d == FillDirection::Right ? plan->target.right : plan->target.left;
    for (const auto& [a, rec] : plan->writes) {
        if (vertical ? (a.col == source.left && a.row == far) : (a.row == source.top && a.col == far)) {
            // Formulas and blanks give no tip, since their value is only known after
            // recalculation.
            if (rec.formula || rec.value.isNull())
                return {};
            return displayText(rec);
        }
    }
    return {};
}

bool autoFill(SheetEditor& e, const CellRect& source, FillDirection d, int count)
{
    if (e.locked())
        return false;
    const auto plan = planAutoFill(e.cells(), source, d, count);
    if (!plan)
        return false;
    // Only targets not already stored add to the cell count, so refilling existing cells never
    // trips the limit.
    int created = 0;
    for (const auto& [a, rec] : plan->writes)
        created += e.cells().find(a) ? 0 : 1;
    if (e.cells().size() + created > kMaxDocumentCells) {
        e.showMessage(QStringLiteral("That fill is too large: a sheet can hold at most 10,000 cells. Fill fewer cells."));
        return false;
    }
    SheetEditor::Change change;
    change.operation = QStringLiteral("autoFill");
    std::vector<CellAddress> changed;
    for (const auto& w : plan->writes)
        changed.push_back(w.first);
    change.changed = changed;
    change.layoutChanged = true;
    // The writes are copied into the closure, which outlives this plan. An empty record removes
    // the cell instead of storing a blank.
    change.mutate = [writes = plan->writes](CellStore& cells, QStringList&, nlohmann::ordered_json&) {
        for (const auto& [a, rec] : writes) {
            if (rec.isEmpty())
                cells.remove(a);
            else
                cells.set(a, rec);
        }
    };
    if (!e.applyChange(change))
        return false;
    // The selection grows to cover both source and target, so the filled block stays selected.
    const CellRect all{std::min(source.top, plan->target.top), std::min(source.left, plan->target.left),
                       std::max(source.bottom, plan->target.bottom), std::max(source.right, plan->target.right)};
    e.select(all.topLeft(), all.bottomRight());
    // At most five refused addresses are named. The fill still counts as done.
    if (!plan->refused.isEmpty())
        e.showMessage(QStringLiteral("Not filled where the formula would point off the sheet: ")
                      + plan->refused.mid(0, 5).join(QStringLiteral(", ")));
    return true;
}

// Suggests how many rows to fill below sel, taken from the first neighbouring column that has
// content both on sel's last row and the row under it. Columns are tried left, then right, then
// further left. Example: with only B2 … B9 filled beside A2, it returns 7; it returns 0 when no
// column qualifies.
int autoFillDownReach(const CellStore& cells, const CellRect& sel)
{
    auto filled = [&](int r, int c) {
        const CellRecord* x = cells.find(r, c);
        return x && (!x->value.isNull() || x->formula);
    };
    std::vector<int> columns;
    if (sel.left > 0)
        columns.push_back(sel.left - 1);
    if (sel.right + 1 < kMaxCols)
        columns.push_back(sel.right + 1);
    for (int c = sel.left - 2; c >= 0; --c)
        columns.push_back(c);
    for (int c : columns) {
        if (!filled(sel.bottom, c) || sel.bottom + 1 > kMaxRows || !filled(sel.bottom + 1, c))
            continue;
        int last = sel.bottom + 1;
        while (last + 1 <= kMaxRows && filled(last + 1, c))
            ++last;
        return last - sel.bottom;
    }
    return 0;
}

} // namespace lekhora::sheet
