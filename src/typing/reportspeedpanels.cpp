/*
 * Builds the "Speed Details" panels of the result report from a result summary and the exam's
 * scoring profile. speedPanel shows speeds as WPM with KDPH worked out from them, while
 * perMinuteSpeedPanel shows two-decimal per-minute speeds and keystroke rates for tests marked by
 * correct words. Both share the word overview, the two mistake boxes and the accuracy note built
 * by the helpers here, and each call returns a new panel with no state kept between calls.
 */
#include "typing/reportspeedpanels.h"

#include "typing/reportformat.h"

namespace lekhora::typing {

namespace {

QString wpm(double value) { return reportNumber(value) + QStringLiteral(" WPM"); }
QString percent(double value) { return reportNumber(value) + QLatin1Char('%'); }

std::vector<Figure> overviewFigures(const ResultSummary& s)
{
    return {{QStringLiteral("Passage words"), reportNumber(s.passageWords)},
            {QStringLiteral("Total words typed"), reportNumber(s.totalWordsTyped)},
            {QStringLiteral("Fully correct words"), reportNumber(s.correctWordsTyped)},
            {QStringLiteral("Remaining / unattempted words"), reportNumber(s.remainingWords)},
            {QStringLiteral("Backspaces"), reportNumber(s.backspaces)}};
}

FigureBox fullBox(const ResultSummary& s, bool withSpelling)
{
    // The spelling count is read from the half categories even in the full box; the callers pass
    // opposite flags to the two boxes, so spelling appears in exactly one of them.
    FigureBox box{QStringLiteral("Full mistakes"), reportNumber(s.fullMistakes), Tone::Red,
                  {{QStringLiteral("Substitutions"), reportNumber(s.fullCategories.substitutions)},
                   {QStringLiteral("Additions"), reportNumber(s.fullCategories.additions)},
                   {QStringLiteral("Repetitions"), reportNumber(s.fullCategories.repetitions)},
                   {QStringLiteral("Omissions"), reportNumber(s.fullCategories.omissions)}}};
    if (withSpelling)
        box.figures.push_back({QStringLiteral("Spelling"), reportNumber(s.halfCategories.spelling)});
    return box;
}

FigureBox halfBox(const ResultSummary& s, bool withSpelling)
{
    FigureBox box{QStringLiteral("Half mistakes"), reportNumber(s.halfMistakes), Tone::Purple,
                  {{QStringLiteral("Capitalization"), reportNumber(s.halfCategories.capitalization)},
                   {QStringLiteral("Punctuation"), reportNumber(s.halfCategories.punctuation)},
                   {QStringLiteral("Spacing"), reportNumber(s.halfCategories.spacing)}}};
    if (withSpelling)
        box.figures.push_back({QStringLiteral("Spelling"), reportNumber(s.halfCategories.spelling)});
    return box;
}

} // namespace

RichLine accuracyNote(const ScoringProfile& profile, double accuracyToPass)
{
    // The text opens with a space because it follows the bold label on the same line.
    QString text = QLatin1Char(' ') + accuracyMethodDescription(accuracyMethodOf(profile)) + QLatin1Char('.');
    // The board's own note wins when it is set and not empty. Without it, a positive required
    // accuracy is stated; only when the profile sets neither an accuracy method nor a speed-ratio
    // accuracy is the figure called reference only. If one of those is set but no pass figure is
    // given, nothing follows the method description.
    if (profile.accuracyNote && !profile.accuracyNote->isEmpty())
        text += QLatin1Char(' ') + *profile.accuracyNote;
    else if (accuracyToPass > 0)
        // The verdict checks this figure, so the note must not call it a figure for reference.
        text += QStringLiteral(" This test needs at least ") + reportNumber(accuracyToPass)
                + QStringLiteral("% accuracy to pass.");
    else if (!profile.accuracyMethod && !profile.accuracyFromSpeedRatio)
        text += QStringLiteral(" This exam's board publishes no accuracy formula of its own (it qualifies you on net "
                               "speed, marks or correct words), so this figure is for your own reference.");
    return {{QStringLiteral("Accuracy for this exam:"), true}, {text, false}};
}

SpeedPanel speedPanel(const ResultSummary& s, const ScoringProfile& profile, double accuracyToPass)
{
    // When the profile leaves this unset, spelling counts as a half mistake.
    const bool spellingIsFull = profile.minorSpellingIsFullMistake.value_or(false);
    SpeedPanel p;
    // KDPH is WPM × 300, that is 5 keystrokes a word times 60 minutes: 35 WPM gives 10,500 KDPH.
    p.units = {{QStringLiteral("WPM"),
                {{QStringLiteral("Net Speed (WPM)"), wpm(s.netWpm)},
                 {QStringLiteral("Gross Speed (WPM)"), wpm(s.grossWpm)},
                 {QStringLiteral("Accuracy"), percent(s.accuracy)}}},
               {QStringLiteral("KDPH"),
                {{QStringLiteral("Net Speed (KDPH)"), reportNumber(s.netWpm * 300.0)},
                 {QStringLiteral("Gross Speed (KDPH)"), reportNumber(s.grossWpm * 300.0)},
                 {QStringLiteral("Accuracy"), percent(s.accuracy)}}}};
    p.accuracyNote = accuracyNote(profile, accuracyToPass);
    p.overview = overviewFigures(s);
    p.fullMistakes = fullBox(s, spellingIsFull);
    p.halfMistakes = halfBox(s, !spellingIsFull);
    p.mistakesLine = QStringLiteral("Full mistakes are wrong, missing, extra, or repeated words")
                     + (spellingIsFull ? QStringLiteral(", including spelling errors for this exam") : QString())
                     + QStringLiteral(". Half mistakes are smaller slips -- capitalization, punctuation, spacing")
                     + (spellingIsFull ? QString() : QStringLiteral(", or minor spelling")) + QLatin1Char('.');
    p.notes = {{{QStringLiteral("KDPH"), true},
                {QStringLiteral(" (key depressions per hour) assumes 5 key depressions per word -- WPM × 5 × 60 -- the "
                                "convention several boards (NCERT, SSC, DDA, and others) publish their speed "
                                "requirement in, e.g. 35 WPM = 10,500 KDPH."),
                 false}}};
    return p;
}

SpeedPanel perMinuteSpeedPanel(const ResultSummary& s, const ScoringProfile& profile)
{
    SpeedPanel p;
    p.units = {{QStringLiteral("WPM"),
                {{QStringLiteral("Net Speed (WPM)"), fixedTwoDecimals(s.netWordsPerMinute) + QStringLiteral(" WPM")},
                 {QStringLiteral("Gross Speed (WPM)"), fixedTwoDecimals(s.grossWordsPerMinute) + QStringLiteral(" WPM")},
                 {QStringLiteral("Accuracy"), percent(s.accuracy)}}},
               {QStringLiteral("KPM"),
                {{QStringLiteral("Net Speed (CPM / KPM)"),
                  fixedTwoDecimals(s.netCharactersPerMinute) + QStringLiteral(" CPM")},
                 {QStringLiteral("Net KDPH"), wholeNumber(s.netKeystrokesPerHour)},
                 {QStringLiteral("Gross Speed (CPM / KPM)"),
                  fixedTwoDecimals(s.grossCharactersPerMinute) + QStringLiteral(" CPM")},
                 {QStringLiteral("Gross KDPH"), wholeNumber(s.grossKeystrokesPerHour)},
                 {QStringLiteral("Accuracy"), percent(s.accuracy)}}}};
    // With 0 the note can never state a required accuracy; it shows only the board's note or the
    // reference remark.
    p.accuracyNote = accuracyNote(profile, 0);  // marks decide the verdict
    p.overview = overviewFigures(s);
    // Spelling always goes to the half box here, whatever the profile says.
    p.fullMistakes = fullBox(s, false);
    p.halfMistakes = halfBox(s, true);
    p.mistakesLine = QStringLiteral("Full mistakes are wrong, missing, extra, or repeated words. Half mistakes are "
                                    "smaller slips -- capitalization, punctuation, spacing, or minor spelling.");
    // Each inner list is one line of alternating bold labels and plain text; only the third line
    // carries a figure, the summary's penalty-adjusted net speed.
    p.notes = {
        {{QStringLiteral("Gross WPM:"), true},
         {QStringLiteral(" total words typed ÷ elapsed minutes. "), false},
         {QStringLiteral("Gross CPM:"), true},
         {QStringLiteral(" typed characters ÷ elapsed minutes."), false}},
        {{QStringLiteral("Net WPM:"), true},
         {QStringLiteral(" fully correct words ÷ elapsed minutes. "), false},
         {QStringLiteral("Net CPM:"), true},
         {QStringLiteral(" correctly typed characters ÷ elapsed minutes."), false}},
        {{QStringLiteral("Configured penalty-adjusted net speed:"), true},
         {QLatin1Char(' ') + reportNumber(s.penaltyAdjustedNetWpm)
              + QStringLiteral(" WPM = configured gross method − weighted full/half penalties per elapsed minute, "
                               "minimum zero."),
          false}},
    };
    return p;
}

} // namespace lekhora::typing
