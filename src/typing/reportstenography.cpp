/*
 * Builds the stenography review parts of the result report from a result summary: a heading with
 * the preset's title and the passage's word-length line, two accuracy tables and a detailed result
 * panel. The two tables share one builder and differ only in the base word count, the full passage
 * or the words typed.
 */
#include "typing/reportstenography.h"

#include "typing/reportformat.h"
#include "typing/rounding.h"
#include "typing/wordstatistics.h"

#include <algorithm>

namespace lekhora::typing {

namespace {

// The base is the denominator for both accuracy and wrong words, so the two tables differ only
// through it.
AccuracyTable accuracyTable(const QString& title, int base, const ResultSummary& s)
{
    // Correct words as a percentage, rounded half up to one decimal: ×1000 ÷ base gives tenths,
    // which are rounded and then divided by 10; the 1e-9 lifts a quotient that floating point
    // leaves just under .5. Example: 187 correct of 200 gives 935 tenths, 93.5%. A zero base gives
    // 0% accuracy and so 100% error.
    const double accuracy = base > 0 ? roundHalfUp(s.correctWordsTyped * 1000.0 / base + 1e-9) / 10 : 0;
    // Wrong words are the base minus correct words, held at 0 if correct words exceed the base.
    return {title,
            {{QStringLiteral("Total words"), QString::number(s.passageWords)},
             {QStringLiteral("Typed words"), QString::number(s.totalWordsTyped)},
             {QStringLiteral("Wrong words"), QString::number(std::max(0, base - s.correctWordsTyped))},
             {QStringLiteral("Correct words"), QString::number(s.correctWordsTyped)},
             {QStringLiteral("Accuracy"), reportNumber(accuracy) + QLatin1Char('%')},
             {QStringLiteral("Error"), reportNumber(100 - accuracy) + QLatin1Char('%')}}};
}

} // namespace

ReviewHead reviewHead(const Preset& preset, const QString& passage)
{
    ReviewHead head;
    head.title = preset.title;
    head.wordLengthLine = wordLengthLine(passage);
    return head;
}

std::vector<AccuracyTable> accuracyTables(const ResultSummary& s)
{
    return {accuracyTable(QStringLiteral("Accuracy against full passage"), s.passageWords, s),
            accuracyTable(QStringLiteral("Accuracy against typed words"), s.totalWordsTyped, s)};
}

DetailedResultPanel detailedResultPanel(const ResultSummary& s, bool hindiCategories)
{
    DetailedResultPanel p;
    p.figures = {{QStringLiteral("Test duration"), reportDuration(s.elapsedSeconds)},
                 {QStringLiteral("Total words typed"), QString::number(s.totalWordsTyped)},
                 {QStringLiteral("Correct words typed"), QString::number(s.correctWordsTyped)},
                 {QStringLiteral("Incorrect words typed"), QString::number(s.incorrectWordsTyped)},
                 {QStringLiteral("Omitted / skipped words"), QString::number(s.omittedWords)},
                 {QStringLiteral("Gross speed"), reportNumber(s.grossWpm) + QStringLiteral(" WPM")},
                 {QStringLiteral("Net speed"), reportNumber(s.netWpm) + QStringLiteral(" WPM")},
                 {QStringLiteral("Accuracy"), reportNumber(s.accuracy) + QLatin1Char('%')},
                 {QStringLiteral("Error percentage"), reportNumber(s.errorPercentage) + QLatin1Char('%')},
                 {QStringLiteral("Backspaces"), QString::number(s.backspaces)}};
    // The categories here list omissions first, and spelling always sits among the half mistakes,
    // unlike the speed panel, where the profile can move it.
    p.fullMistakes = {QStringLiteral("Full mistakes"), QString::number(s.fullMistakes), Tone::Red,
                      {{QStringLiteral("Omissions"), QString::number(s.fullCategories.omissions)},
                       {QStringLiteral("Substitutions"), QString::number(s.fullCategories.substitutions)},
                       {QStringLiteral("Additions"), QString::number(s.fullCategories.additions)},
                       {QStringLiteral("Repetitions"), QString::number(s.fullCategories.repetitions)}}};
    p.halfMistakes = {QStringLiteral("Half mistakes"), QString::number(s.halfMistakes), Tone::Purple,
                      {{QStringLiteral("Capitalization"), QString::number(s.halfCategories.capitalization)},
                       {QStringLiteral("Punctuation"), QString::number(s.halfCategories.punctuation)},
                       {QStringLiteral("Spacing"), QString::number(s.halfCategories.spacing)},
                       {QStringLiteral("Spelling"), QString::number(s.halfCategories.spelling)}}};
    // Hindi results append four more half-mistake categories after spelling; otherwise these
    // counts are not shown.
    if (hindiCategories)
        p.halfMistakes.figures.insert(p.halfMistakes.figures.end(),
                                      {{QStringLiteral("Matra"), QString::number(s.halfCategories.matra)},
                                       {QStringLiteral("Halant"), QString::number(s.halfCategories.halant)},
                                       {QStringLiteral("Gender"), QString::number(s.halfCategories.gender)},
                                       {QStringLiteral("Vachan"), QString::number(s.halfCategories.vachan)}});
    return p;
}

} // namespace lekhora::typing
