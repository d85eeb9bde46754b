/*
 * Find and Replace over the cells that are stored. matchingCells collects every stored cell whose
 * searched text matches and sorts the matches by gridIndex. findNext selects the first match whose
 * grid index is past the active cell's, and wraps to the first match when there is none.
 * replaceOne rewrites only the active cell, and only when it matches, then moves on. replaceAll
 * gathers every rewrite into one batched change. Both replace paths send the new text back through
 * applyTypedText and skip any result whose formula would be refused on entry.
 */
#include "efficiency/sheet/sheetfind.h"

#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetvalidation.h"
#include "efficiency/sheet/typedtext.h"

#include <algorithm>
#include <vector>

namespace lekhora::sheet {

namespace {

const QString kNotFound = QStringLiteral("We couldn't find what you were looking for.");

QString searchedText(const CellRecord& r)
{
    // A formula cell is searched by its formula, not its result. Numbers are searched in general
    // form.
    if (r.formula)
        return *r.formula;
    if (r.value.isNumber())
        return generalNumberText(r.value.number());
    return r.value.isNull() ? QString() : r.value.text();
}

bool matches(const QString& text, const FindOptions& o)
{
    // An empty search string matches nothing; otherwise contains would match every cell.
    if (o.what.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = o.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (o.entireCell)
        return text.compare(o.what, cs) == 0;
    return text.contains(o.what, cs);
}

QString replaced(const QString& text, const FindOptions& o)
{
    // With entireCell the whole text becomes the replacement, uncut. Otherwise every occurrence is
    // replaced and the result is cut to kMaxStoredText.
    if (o.entireCell)
        return o.with;
    QString out = text;
    out.replace(o.what, o.with, o.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return out.left(kMaxStoredText);
}

std::vector<CellAddress> matchingCells(const SheetEditor& e, const FindOptions& o)
{
    std::vector<CellAddress> out;
    e.cells().forEach([&](CellAddress a, const CellRecord& r) {
        if (matches(searchedText(r), o))
            out.push_back(a);
    });
    // Sorting by gridIndex gives findNext a fixed order in which to step and wrap.
    std::sort(out.begin(), out.end(), [](CellAddress a, CellAddress b) { return gridIndex(a) < gridIndex(b); });
    return out;
}

} // namespace

QString findNext(SheetEditor& e, const FindOptions& o)
{
    const std::vector<CellAddress> found = matchingCells(e, o);
    if (found.empty())
        return kNotFound;
    // Example: with matches at grid indexes 3, 10 and 25, an active cell at 10 selects 25, and an
    // active cell at 25 wraps to 3.
    const int after = gridIndex(e.activeCell());
    auto it = std::find_if(found.begin(), found.end(), [after](CellAddress a) { return gridIndex(a) > after; });
    e.selectCell(it == found.end() ? found.front() : *it);
    return {};
}

QString replaceOne(SheetEditor& e, const FindOptions& o)
{
    // While the editor is locked, replacing becomes a plain find.
    if (e.locked())
        return findNext(e, o);
    const CellAddress at = e.activeCell();
    const CellRecord* r = e.cells().find(at);
    if (r && matches(searchedText(*r), o)) {
        const QString text = replaced(searchedText(*r), o);
        CellRecord trial = *r;
        // The replaced text is parsed as if typed, so text starting with "=" becomes a formula and
        // numeric text becomes a number.
        applyTypedText(trial, text);
        if (trial.formula) {
            if (auto problem = formulaEntryProblem(*trial.formula))
                return QStringLiteral("%1 was not changed: %2").arg(addressText(at), *problem);
        }
        SheetEditor::Change change;
        change.operation = QStringLiteral("replace");
        change.changed = std::vector<CellAddress>{at};
        change.mutate = [at, trial](CellStore& cells, QStringList&, nlohmann::ordered_json&) { cells.set(at, trial); };
        if (!e.applyChange(change))
            return e.message();
    }
    return findNext(e, o);
}

QString replaceAll(SheetEditor& e, const FindOptions& o)
{
    if (e.locked())
        return {};
    FillWrites writes;
    QStringList refused;
    for (const CellAddress& a : matchingCells(e, o)) {
        // Each address comes from forEach over the stored cells, so find returns its record.
        CellRecord trial = *e.cells().find(a);
        applyTypedText(trial, replaced(searchedText(trial), o));
        // Rewrites whose formula would be refused are skipped and their addresses collected;
        // messages list at most the first five.
        if (trial.formula && formulaEntryProblem(*trial.formula)) {
            refused.append(addressText(a));
            continue;
        }
        writes.emplace_back(a, std::move(trial));
    }
    if (writes.empty())
        return refused.isEmpty() ? QStringLiteral("We couldn't find anything to replace.")
                                 : QStringLiteral("Nothing was replaced: the formulas would not be valid (%1).")
                                       .arg(refused.mid(0, 5).join(QStringLiteral(", ")));
    // The count is taken before writes is moved into the change.
    const qsizetype n = qsizetype(writes.size());
    if (!e.applyChange(SheetEditor::cellWritesChange(QStringLiteral("replace"), std::move(writes))))
        return e.message();
    QString m = QStringLiteral("All done. We made %1 replacement%2.").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
    if (!refused.isEmpty())
        m += QStringLiteral(" Left unchanged where a formula would not be valid: %1.").arg(refused.mid(0, 5).join(QStringLiteral(", ")));
    return m;
}

} // namespace lekhora::sheet
