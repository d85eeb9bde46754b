/*
 * Collects a word-processor paper's problems as lines of text. wordPaperProblems converts the
 * working matter and validates the model answer. It then builds one PaperMarkingContext and
 * marking subjects for the model answer and, when conversion worked, the converted working matter,
 * and marks every question on each. patternsIn walks each rule's additional criteria to gather its
 * regular expressions for a compile check, and questionName gives each line its "Q" prefix.
 */
#include "efficiency/word/wordpapercheck.h"

#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/ecmaregex.h"
#include "efficiency/word/wordmarking.h"
#include "efficiency/word/workingmatter.h"

#include <cmath>
#include <vector>

namespace lekhora::word {

using efficiency::Json;
using efficiency::numberText;
using efficiency::Paper;
using efficiency::Question;

namespace {

// Every string under a "regex" member anywhere inside the criteria.
QStringList patternsIn(const Json& criteria)
{
    // Uses an explicit stack rather than recursion, so deep nesting cannot exhaust the call stack.
    // Patterns come out in stack order, not text order: strings in an object are added at once,
    // and nested ones are added later.
    QStringList patterns;
    std::vector<const Json*> stack{&criteria};
    while (!stack.empty()) {
        const Json* v = stack.back();
        stack.pop_back();
        if (v->is_object()) {
            for (auto it = v->begin(); it != v->end(); ++it) {
                // A "regex" member that holds an object or array is still searched, because the
                // else branch pushes any structured value.
                if (it.key() == "regex" && it->is_string())
                    patterns += efficiency::jsonString(*it);
                else if (it->is_structured())
                    stack.push_back(&*it);
            }
        } else if (v->is_array()) {
            for (const Json& e : *v)
                if (e.is_structured())
                    stack.push_back(&e);
        }
    }
    return patterns;
}

QString questionName(const Question& q) { return QStringLiteral("Q") + QString::number(q.questionNumber); }

} // namespace

QStringList wordPaperProblems(const Paper& paper)
{
    QStringList problems;
    const Json& wm = paper.version.workingMatterSnapshot;
    const ConversionResult original = workingMatterToDocument(wm);
    if (!original.document)
        problems += QStringLiteral("working matter cannot be converted");
    if (wm.is_object() && efficiency::jsonString(wm.value("language", Json())) != paper.language)
        problems += QStringLiteral("working matter language differs from the paper's");

    const Json& model = paper.version.modelAnswerSnapshot;
    const ValidationResult valid = validateStructuredDocument(model);
    if (!valid.ok)
        problems += QStringLiteral("model answer does not validate: ") + valid.message;

    // The context is built even when conversion failed; its original() is then absent.
    const PaperMarkingContext context(paper);
    const MarkingSubject modelSubject(model);
    std::unique_ptr<MarkingSubject> originalSubject;
    // Without a converted working matter, every check below that needs it is skipped; the failure
    // was already reported above.
    if (original.document)
        originalSubject = std::make_unique<MarkingSubject>(*original.document);

    for (const Question& q : paper.questions) {
        for (const efficiency::Rule& rule : q.rules) {
            // A rule with another operation is reported, but its patterns are still checked and it
            // still counts in the marking below.
            if (rule.expectedOperation != QLatin1String("model-answer-match-v2"))
                problems += questionName(q) + QStringLiteral(": rule is not judged by its criteria");
            for (const QString& pattern : patternsIn(rule.additionalCriteria))
                if (!ecmaPatternCompiles(pattern))
                    problems += questionName(q) + QStringLiteral(": pattern does not compile: ") + pattern;
        }
        const QuestionResult byModel = markQuestion(q, modelSubject, context);
        // The 0.005 tolerance matches two-decimal marks. A model answer earning 4.99 of 5 differs
        // by 0.01 and is reported.
        if (std::abs(byModel.marks - q.marks) > 0.005)
            problems += questionName(q) + QStringLiteral(": model answer earns ") + numberText(byModel.marks)
                        + QStringLiteral(" of ") + numberText(q.marks);
        if (originalSubject) {
            const QuestionResult byOriginal = markQuestion(q, *originalSubject, context);
            // Any positive mark is reported, even one far below full marks.
            if (byOriginal.marks > 0)
                problems += questionName(q) + QStringLiteral(": the untouched working matter earns ")
                            + numberText(byOriginal.marks);
            // A rule is open when the working matter's best score, from the document or its merged
            // view, falls more than 0.005 short of the rule's allocated marks. A question with no
            // rules leaves this false and is reported too.
            bool someRuleOpen = false;
            for (const efficiency::Rule& rule : q.rules)
                someRuleOpen = someRuleOpen
                               || ruleScore(rule, *originalSubject, context.model()) < rule.allocatedMarks - 0.005;
            if (!someRuleOpen)
                problems += questionName(q) + QStringLiteral(": every rule is already met by the working matter");
        }
    }
    return problems;
}

} // namespace lekhora::word
