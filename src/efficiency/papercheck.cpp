/*
 * Checks a paper against fixed envelope rules and collects one readable problem string for each
 * breach, rather than stopping at the first. checkPaper copies the paper's identity into a
 * PaperCheckResult and adds the word or sheet checks after the envelope problems.
 * checkBuiltInPapers turns each load error of a built-in catalogue into a failed entry, then
 * checks every paper that did load. An empty problem list means the paper passes.
 */
#include "efficiency/papercheck.h"

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/wordpapercheck.h"

#if __has_include("efficiency/sheet/sheetpapercheck.h")
#include "efficiency/sheet/sheetpapercheck.h"
// Without this macro the else branch below is compiled out, so spreadsheet papers get the envelope
// checks alone.
#define LEKHORA_SHEET_PAPER_CHECK 1
#endif

#include <QRegularExpression>

#include <cmath>

namespace lekhora::efficiency {

QStringList envelopeProblems(const Paper& paper)
{
    QStringList problems;
    // Static, so the expression is compiled once across calls; the anchors and "+" make an empty
    // slug or one with "Test" fail.
    static const QRegularExpression slugForm(QStringLiteral("^[a-z0-9-]+$"));
    if (!slugForm.match(paper.slug).hasMatch())
        problems += QStringLiteral("slug is not lower-case letters, digits and hyphens");
    if (paper.title.trimmed().isEmpty())
        problems += QStringLiteral("title is empty");
    if (paper.language != QLatin1String("English") && paper.language != QLatin1String("Hindi"))
        problems += QStringLiteral("language is neither English nor Hindi");
    const PaperVersion& v = paper.version;
    // Written as !(x > 0) so that a NaN maximum is also reported, which x <= 0 would let through.
    if (!(v.maximumMarks > 0))
        problems += QStringLiteral("maximumMarks is not positive");
    // An absent pass mark is not a problem, and both bounds are inclusive, so 0 and maximumMarks
    // itself pass.
    if (v.passingMarks && (*v.passingMarks < 0 || *v.passingMarks > v.maximumMarks))
        problems += QStringLiteral("passingMarks is outside 0 to maximumMarks");
    if (paper.questions.empty())
        problems += QStringLiteral("paper has no questions");

    double sum = 0;
    int expectedNumber = 1;
    for (const Question& q : paper.questions) {
        const QString name = QStringLiteral("Q") + QString::number(q.questionNumber);
        sum += q.marks;
        // expectedNumber advances whatever the question's number, so one gap is reported for each
        // later question too: numbers 1, 3, 4 are compared with 1, 2, 3, which reports Q3 and Q4.
        if (q.questionNumber != expectedNumber)
            problems += name + QStringLiteral(": question numbers do not run 1, 2, 3, …");
        if (q.displayOrder != q.questionNumber)
            problems += name + QStringLiteral(": displayOrder differs from questionNumber");
        if (!(q.marks > 0))
            problems += name + QStringLiteral(": marks are not positive");
        // The tolerance absorbs binary error such as 0.29 × 100 = 28.999999999999996, while 0.125
        // × 100 = 12.5 lies 0.5 from a whole number and is reported.
        if (std::abs(q.marks * 100 - std::round(q.marks * 100)) > 1e-6)
            problems += name + QStringLiteral(": marks have more than two decimals");
        if (q.instruction.trimmed().isEmpty())
            problems += name + QStringLiteral(": instruction is empty");
        if (q.rules.empty())
            problems += name + QStringLiteral(": question has no rules");
        for (const Rule& r : q.rules)
            if (!(r.allocatedMarks > 0))
                problems += name + QStringLiteral(": a rule has no positive allocatedMarks");
        ++expectedNumber;
    }
    // Totals within half a hundredth pass; otherwise the sum is shown to two decimals, e.g. 24.5
    // against 25 gives "question marks add up to 24.5, not 25".
    if (std::abs(sum - v.maximumMarks) > 0.005)
        problems += QStringLiteral("question marks add up to ") + numberText(std::round(sum * 100) / 100)
                    + QStringLiteral(", not ") + numberText(v.maximumMarks);
    return problems;
}

PaperCheckResult checkPaper(const Paper& paper)
{
    PaperCheckResult result;
    result.kind = paper.kind;
    result.slug = paper.slug;
    result.title = paper.title;
    result.language = paper.language;
    result.problems = envelopeProblems(paper);
    if (paper.kind == PaperKind::Word)
        result.problems += word::wordPaperProblems(paper);
#ifdef LEKHORA_SHEET_PAPER_CHECK
    else
        result.problems += sheet::sheetPaperProblems(paper);
#endif
    return result;
}

std::vector<PaperCheckResult> checkBuiltInPapers(PaperKind kind)
{
    std::vector<PaperCheckResult> results;
    const PaperCatalogue& catalogue = builtInCatalogue(kind);
    for (const QString& error : catalogue.loadErrors) {
        PaperCheckResult failed;
        failed.kind = kind;
        // The slug is the error text before its first colon; an error without a colon keeps its
        // whole text as the slug. Title and language stay empty.
        failed.slug = error.section(QLatin1Char(':'), 0, 0);
        failed.problems += error;
        results.push_back(std::move(failed));
    }
    // Load failures come first in the result, before the papers that loaded.
    for (const Paper& paper : catalogue.papers)
        results.push_back(checkPaper(paper));
    return results;
}

} // namespace lekhora::efficiency
