/*
 * Checks a paper's spreadsheet snapshots and returns readable problem lines; an empty list means
 * nothing was found. First both snapshots are checked for shape, and any failure ends the check
 * there, because every later step parses them. Then stored formula results are compared with a
 * fresh recalculation. Next the model answer is saved as the editor would save it, validated and
 * marked, expecting full marks. The untouched working sheet is then marked, expecting zero.
 * Finally every non-criteria rule is flagged.
 */
#include "efficiency/sheet/sheetpapercheck.h"

#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/recalculator.h"
#include "efficiency/sheet/sheetsubmission.h"
#include "efficiency/sheet/sheetvalidation.h"

#include <QDateTime>

#include <cmath>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

bool sameStored(const CellValue& a, const CellValue& b)
{
    // Numbers may differ by 1e-9 relative to the first value, but never less than 1e-9 absolute,
    // so rounding noise from recalculation is not reported. For example, 1000 and 1000.0000005
    // differ by 5e-7, within 1e-6. Other values must be equal.
    if (a.isNumber() && b.isNumber())
        return std::fabs(a.number() - b.number()) <= 1e-9 * std::max(1.0, std::fabs(a.number()));
    return a == b;
}

QStringList snapshotProblems(const ordered_json& snap, const QString& which)
{
    QStringList out;
    // A non-object gives a single problem and no further checks.
    if (!snap.is_object()) {
        out.append(which + QStringLiteral(" is not a record"));
        return out;
    }
    if (!snap.contains("schemaVersion") || snap["schemaVersion"] != 1)
        out.append(which + QStringLiteral(" does not have schemaVersion 1"));
    // Only the presence of these keys is checked, not their types.
    for (const char* k : {"rows", "cols", "cells"})
        if (!snap.contains(k))
            out.append(which + QStringLiteral(" lacks ") + QLatin1String(k));
    return out;
}

} // namespace

QStringList sheetPaperProblems(const efficiency::Paper& paper)
{
    QStringList problems;
    const ordered_json& working = paper.version.workingMatterSnapshot;
    const ordered_json& model = paper.version.modelAnswerSnapshot;
    problems += snapshotProblems(working, QStringLiteral("working sheet"));
    problems += snapshotProblems(model, QStringLiteral("model answer"));
    if (!problems.isEmpty())
        return problems;

    // Stored formula results must be what the engine computes, in both sheets.
    for (const auto& entry : {std::pair{&working, QStringLiteral("working sheet")},
                              std::pair{&model, QStringLiteral("model answer")}}) {
        const ordered_json* snap = entry.first;
        const QString& which = entry.second;
        SheetDocument doc = documentFromSnapshot(*snap);
        // The engine recalculates a copy, and each formula cell's stored value in the original is
        // compared with the result.
        CellStore computed = doc.cells;
        Recalculator calc;
        calc.recalculateAll(computed, definedNamesFrom(doc.sheet), currentSerial());
        // At most five mismatches are reported per snapshot.
        int reported = 0;
        doc.cells.forEach([&](CellAddress a, const CellRecord& r) {
            if (!r.hasFormula() || reported >= 5)
                return;
            const CellValue& now = computed.find(a)->value;
            if (!sameStored(now, r.value)) {
                problems.append(QStringLiteral("%1 %2: stored %3, computed %4")
                                    .arg(which, addressText(a), displayText(r.value, QStringLiteral("General")),
                                         displayText(now, QStringLiteral("General"))));
                ++reported;
            }
        });
    }

    // The model answer, saved as the editor would save it, must pass the submission checks and earn
    // full marks; the working sheet must earn nothing.
    SheetDocument modelDoc = documentFromSnapshot(model);
    // One Recalculator is shared by both saves.
    Recalculator calc;
    SheetDocument saved = buildDocumentToSave(modelDoc.cells, modelDoc.merges, modelDoc.sheet, modelDoc.operations,
                                              modelDoc.rows, modelDoc.cols, calc, QDateTime::currentDateTimeUtc());
    const ordered_json savedJson = documentToJson(saved);
    if (auto p = sheetDocumentProblem(savedJson))
        problems.append(QStringLiteral("model answer fails the submission checks: ") + *p);
    const SheetSubmission full = submitSheet(paper, savedJson, 600);
    // Each question that earns less than its maximum is listed on its own line.
    for (const QuestionMark& q : full.questions)
        if (q.earned < q.marks)
            problems.append(QStringLiteral("model answer earns %1 of %2 on Q%3")
                                .arg(q.earned).arg(q.marks).arg(q.questionNumber));
    // The total is compared only when the submission was accepted.
    if (full.accepted && full.total != paper.version.maximumMarks)
        problems.append(QStringLiteral("model answer scores %1, not %2").arg(full.total).arg(paper.version.maximumMarks));

    SheetDocument start = startingDocument(working);
    // No operations are passed, so the save holds the starting state alone.
    SheetDocument startSaved = buildDocumentToSave(start.cells, start.merges, start.sheet, {}, start.rows, start.cols,
                                                   calc, QDateTime::currentDateTimeUtc());
    const SheetSubmission none = submitSheet(paper, documentToJson(startSaved), 600);
    if (!none.accepted)
        problems.append(QStringLiteral("the untouched working sheet fails the submission checks"));
    else if (none.total != 0)
        problems.append(QStringLiteral("the untouched working sheet scores %1").arg(none.total));
    // One line is added per offending rule, so a question with two such rules is reported twice.
    for (const efficiency::Question& q : paper.questions)
        for (const efficiency::Rule& r : q.rules)
            if (r.expectedOperation != QLatin1String("rule-criteria"))
                problems.append(QStringLiteral("Q%1 has a rule that is not a criteria rule").arg(q.questionNumber));
    return problems;
}

} // namespace lekhora::sheet
