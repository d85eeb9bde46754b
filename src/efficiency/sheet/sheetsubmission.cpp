/*
 * Turns a submitted sheet document into marks for a paper. submitSheet checks and opens the
 * document, and if either step fails it returns an unaccepted result carrying the fixed unreadable
 * message. Otherwise it drops unknown log entries and passes the opened document to
 * markSheetDocument. That function copies the attempt fields from the paper, marks each question
 * against the working sheet built from the paper's snapshot, and derives the total, the verdict,
 * accuracy and percentage.
 */
#include "efficiency/sheet/sheetsubmission.h"

#include "efficiency/sheet/sheetvalidation.h"

#include <cmath>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

// Puts a question's rules into the JSON array markQuestion expects, one entry per rule and in the
// same order; a question with no rules gives an empty array.
ordered_json rulesJson(const efficiency::Question& q)
{
    ordered_json rules = ordered_json::array();
    for (const efficiency::Rule& r : q.rules)
        rules.push_back(efficiency::ruleToJson(r));
    return rules;
}

} // namespace

SheetSubmission markSheetDocument(const efficiency::Paper& paper, const SheetDocument& document, int durationSeconds)
{
    SheetSubmission s;
    s.accepted = true;
    s.maximumMarks = paper.version.maximumMarks;
    s.passingMarks = paper.version.passingMarks;
    s.presetId = QStringLiteral("excel-efficiency:") + paper.slug;
    s.presetTitle = paper.title + QStringLiteral(" (Excel Efficiency)");
    s.language = paper.language;
    s.durationSeconds = durationSeconds;
    // Built once from the snapshot and shared by every question.
    const SheetDocument working = workingSheetForMarking(paper.version.workingMatterSnapshot);
    double total = 0;
    for (const efficiency::Question& q : paper.questions) {
        QuestionMark m = markQuestion(document, rulesJson(q), q.marks, working, q.instruction, q.questionNumber);
        total += m.earned;
        s.questions.push_back(std::move(m));
    }
    s.total = roundMarks(total);
    // Without a passing mark only a full score passes: with a maximum of 20, a total of 19.5
    // fails.
    s.passed = s.passingMarks ? s.total >= *s.passingMarks : s.total == s.maximumMarks;
    // The guard avoids dividing by zero; with a zero maximum, accuracy and percentage stay 0.
    if (s.maximumMarks > 0) {
        // Rounds half up to a whole number: 13.1 of 20 gives 65.5 + 0.5, floored to 66.
        s.accuracy = static_cast<int>(std::floor(s.total * 100 / s.maximumMarks + 0.5));
        s.percentage = roundMarks(s.total * 100 / s.maximumMarks);
    }
    return s;
}

SheetSubmission submitSheet(const efficiency::Paper& paper, const ordered_json& document, int durationSeconds)
{
    if (sheetDocumentProblem(document)) {
        SheetSubmission s;
        s.message = kUnreadableSheetMessage;
        return s;
    }
    std::optional<SheetDocument> doc = openSheetDocument(document);
    if (!doc) {
        SheetSubmission s;
        s.message = kUnreadableSheetMessage;
        return s;
    }
    doc->operations = filterOperations(doc->operations);
    return markSheetDocument(paper, *doc, durationSeconds);
}

} // namespace lekhora::sheet
