/*
 * Builds the two marks panels of the result report from marks already computed and the method that
 * produced them. The correct-word panel shows fixed figures and picks its rules: fixed clerk
 * wording when the method's rate, word limit and ten-minute duration match one of the two clerk
 * combinations, otherwise rules written from the method's own figures. The speed-band panel adds a
 * calculation box that retells how mistakes lowered gross speed to actual speed, and a scale from
 * marksScale whose green row also decides how the calculation sentence ends. Each function returns
 * a fresh value and no state is kept between calls.
 */
#include "typing/reportmarkspanels.h"

#include "typing/reportformat.h"

#include <cmath>

namespace lekhora::typing {

namespace {

// Rates are compared with a tolerance because values such as 0.05 cannot be held exactly in a
// double, so an exact == against a literal could fail for a rate that was computed or parsed.
bool near(double a, double b) { return std::fabs(a - b) < 1e-9; }

// The two clerk methods of the official scheme: 0.05 marks a word for 500 English words and
// 0.0625 for 400 Hindi words, both over exactly ten minutes.
bool isClerkMethod(const CorrectWordMarksMethod& m)
{
    // All three conditions must hold together, so a 500-word method at 0.0625, or a 0.05 method
    // lasting fifteen minutes, falls through to methodRules.
    return m.requiredDurationSeconds == 600
           && ((near(m.marksPerCorrectWord, 0.05) && m.passageWordLimit == 500)
               || (near(m.marksPerCorrectWord, 0.0625) && m.passageWordLimit == 400));
}

// Only one line depends on the argument; the rest is fixed text covering both languages, so an
// English result also lists the Hindi rate and limit.
QStringList clerkRules(const QString& language)
{
    return {QStringLiteral("English typing awards 0.05 marks for each correct word."),
            QStringLiteral("Hindi typing awards 0.0625 marks for each correct word."),
            QStringLiteral("The marks method is designed for an exact 10-minute attempt; shorter or longer attempts "
                           "still show marks with a caution."),
            QStringLiteral("English uses a 500-word limit."),
            QStringLiteral("Hindi uses a 400-word limit."),
            QStringLiteral("This ") + language
                + QStringLiteral(" result uses only fully correct words; errors and remaining words receive no marks."),
            QStringLiteral("There is no mistake allowance: every wrong word earns 0 marks, so full marks (25/25) need "
                           "every word correct. The only \"5%\" in RSSB's rules is for SC/ST candidates, who get up to "
                           "5% relaxation in the minimum qualifying marks.")};
}

// The same rules written from the figures of any other method (the data-entry operator test:
// 0.02 marks a word, 1250 words, 15 minutes).
QStringList methodRules(const CorrectWordMarksMethod& m, const QString& language)
{
    const QString rate = exactNumber(m.marksPerCorrectWord);
    const QString maximum = reportNumber(m.maximumMarks);
    // Words needed for full marks, rounded up; subtracting 1e-9 stops a quotient that lands a hair
    // above a whole number from rounding one too high. Example: 25 maximum at 0.02 a word gives
    // 1250, not 1251. A rate that is zero or negative yields 0 instead of dividing by zero.
    const double wordsForFull = m.marksPerCorrectWord > 0 ? std::ceil(m.maximumMarks / m.marksPerCorrectWord - 1e-9) : 0;
    // Same rounding for the pass: 18 passing marks at 0.02 gives 900 words, and 17.5 at 0.0625
    // gives 280.
    const double wordsToPass =
        m.marksPerCorrectWord > 0 ? std::ceil(m.minimumPassingMarks / m.marksPerCorrectWord - 1e-9) : 0;
    QStringList rules = {
        QStringLiteral("This test awards ") + rate + QLatin1Char(' ')
            + pluralNoun(m.marksPerCorrectWord, QStringLiteral("mark")) + QStringLiteral(" for each correct word."),
        QStringLiteral("The marks method is designed for an exact ") + reportNumber(m.requiredDurationSeconds / 60.0)
            + QStringLiteral("-minute attempt; shorter or longer attempts still show marks with a caution."),
        QStringLiteral("The passage uses a ") + QString::number(m.passageWordLimit) + QStringLiteral("-word limit."),
        QStringLiteral("This ") + language
            + QStringLiteral(" result uses only fully correct words; errors and remaining words receive no marks."),
    };
    // The passing-words line is left out when the rate is not positive, because wordsToPass was
    // not worked out and only holds 0.
    if (m.marksPerCorrectWord > 0)
        rules += QStringLiteral("The minimum passing marks (") + reportNumber(m.minimumPassingMarks)
                 + QStringLiteral(") need ") + reportNumber(wordsToPass) + QStringLiteral(" correct words.");
    // When the full-marks count reaches the passage limit, the text asks for every word correct;
    // otherwise it names the count. Example: 25 maximum at 0.02 needs 1250 words, which meets a
    // 1250-word limit, so it says "every word correct"; with a 1500-word limit it would say "1250
    // correct words".
    rules += QStringLiteral("There is no mistake allowance: every wrong word earns 0 marks, so full marks (") + maximum
             + QLatin1Char('/') + maximum + QStringLiteral(") need ")
             + (wordsForFull >= m.passageWordLimit ? QStringLiteral("every word correct")
                                                   : QString(reportNumber(wordsForFull) + QStringLiteral(" correct words")))
             + QLatin1Char('.');
    return rules;
}

} // namespace

// Figures use two fixed decimals, unlike the speed-band panel; the rate's unit is singular only
// when the rate is exactly 1.
MarksPanel correctWordMarksPanel(const CorrectWordMarks& marks, const CorrectWordMarksMethod& method,
                                 const QString& language)
{
    MarksPanel p;
    p.overline = QStringLiteral("Official RSSB marking scheme · guidelines dated 12-12-2024");
    p.title = QStringLiteral("Configured Marks Method");
    p.figures = {{QStringLiteral("Maximum Marks"), fixedTwoDecimals(marks.maximumMarks)},
                 {QStringLiteral("Minimum Passing Marks"), fixedTwoDecimals(marks.minimumPassingMarks)},
                 {QStringLiteral("Marks Obtained"), fixedTwoDecimals(marks.marksObtained)},
                 {QStringLiteral("Final Result"), marks.qualified ? QStringLiteral("Qualified") : QStringLiteral("Not Qualified")},
                 {QStringLiteral("Correct words used for marks"), QString::number(marks.correctWords)},
                 {QStringLiteral("Rate per correct word"), exactNumber(marks.marksPerCorrectWord) + QLatin1Char(' ')
                                                               + (marks.marksPerCorrectWord == 1 ? QStringLiteral("mark")
                                                                                                 : QStringLiteral("marks"))}};
    // The duration caution is copied as it stands; it stays unset when the marks carry none.
    p.durationWarning = marks.durationWarning;
    p.rules = isClerkMethod(method) ? clerkRules(language) : methodRules(method, language);
    return p;
}

// Returns one more row than there are bands: the disqualification row first, then one row per band
// in stored order. The labels assume bands rise by minWpm, because each band's upper bound is
// taken as the next band's minimum minus one.
std::vector<MarksScaleRow> marksScale(const SpeedBandMarks& marks, const SpeedBandMarksMethod& method)
{
    std::vector<MarksScaleRow> rows;
    // The first row turns red only for an attempt that did not qualify; a qualified attempt leaves
    // it neutral.
    rows.push_back({QStringLiteral("Below ") + reportNumber(method.qualifyingWpm) + QStringLiteral(" WPM"),
                    QStringLiteral("Disqualified"), marks.qualified ? Tone::Neutral : Tone::Red});
    // The band reached: the highest minimum not above the actual speed.
    int reached = -1;
    // An unqualified attempt keeps reached at -1, so no band turns green. The search does not rely
    // on order: among the bands whose minimum is at or below the actual speed it keeps the largest
    // minimum. Example: minimums 30, 31 and 36 with an actual speed of 34 select the 31 band.
    if (marks.qualified)
        for (int i = 0; i < int(method.bands.size()); ++i)
            if (method.bands[size_t(i)].minWpm <= marks.actualWpm
                && (reached < 0 || method.bands[size_t(i)].minWpm > method.bands[size_t(reached)].minWpm))
                reached = i;
    for (int i = 0; i < int(method.bands.size()); ++i) {
        const SpeedBand& band = method.bands[size_t(i)];
        QString speed;
        // The last band has no successor, so its label reads "Above" one less than its own
        // minimum: a 51 minimum shows "Above 50 WPM".
        if (i + 1 == int(method.bands.size())) {
            speed = QStringLiteral("Above ") + reportNumber(band.minWpm - 1) + QStringLiteral(" WPM");
        } else {
            // A band one WPM wide shows a single figure: minimum 30 with the next at 31 gives
            // upper 30, shown as "30 WPM"; minimum 31 with the next at 36 shows "31 to 35 WPM".
            const double upper = method.bands[size_t(i) + 1].minWpm - 1;
            speed = upper == band.minWpm ? QString(reportNumber(band.minWpm) + QStringLiteral(" WPM"))
                                         : QString(reportNumber(band.minWpm) + QStringLiteral(" to ")
                                                   + reportNumber(upper) + QStringLiteral(" WPM"));
        }
        rows.push_back({speed, reportNumber(band.marks) + QStringLiteral(" Marks"), i == reached ? Tone::Green : Tone::Neutral});
    }
    return rows;
}

MarksPanel speedBandMarksPanel(const SpeedBandMarks& marks, const SpeedBandMarksMethod& method, const Score& score,
                               const ScoringProfile& profile)
{
    MarksPanel p;
    p.overline = QStringLiteral("Marks by actual speed · from the exam notification");
    p.title = QStringLiteral("Typing Test Marks");
    p.figures = {{QStringLiteral("Maximum Marks"), reportNumber(marks.maximumMarks)},
                 {QStringLiteral("Qualifying Speed"), reportNumber(marks.qualifyingWpm) + QStringLiteral(" WPM")},
                 {QStringLiteral("Actual Speed"), reportNumber(marks.actualWpm) + QStringLiteral(" WPM")},
                 {QStringLiteral("Marks Obtained"), reportNumber(marks.marksObtained)},
                 {QStringLiteral("Final Result"), marks.qualified ? QStringLiteral("Qualified") : QStringLiteral("Disqualified")}};
    p.durationWarning = marks.durationWarning;

    const Analysis& a = score.analysis;
    // Half and full mistakes are counted alike here, which matches the flat penalty the sentence
    // below describes.
    const int mistakes = a.fullErrors + a.halfErrors;
    // The deduction is the analysis's own total, not mistakes times the profile penalty; the
    // sentence shows both the profile penalty and this total.
    const double deducted = a.totalPenalty;
    const double minutes = method.requiredDurationSeconds / 60.0;
    // The deduction is spread over the method's required minutes, not the elapsed time; a zero
    // duration gives 0 rather than a division by zero. Example: 10 words deducted over a 10-minute
    // method is 1 WPM.
    const double perMinute = minutes > 0 ? deducted / minutes : 0;
    MarksCalculation calc;
    calc.title = QStringLiteral("How your result was calculated for this exam");
    calc.figures = {{QStringLiteral("Gross Speed"), reportNumber(marks.grossWpm) + QStringLiteral(" WPM")},
                    {QStringLiteral("Total mistakes"), reportNumber(mistakes)},
                    {QStringLiteral("Words deducted"), reportNumber(deducted)},
                    {QStringLiteral("Actual Speed"), reportNumber(marks.actualWpm) + QStringLiteral(" WPM")}};
    calc.sentence = QStringLiteral("This exam gives no mistake allowance, and a half mistake costs the same flat penalty "
                                   "as a full one -- ")
                    + countWithNoun(mistakes, QStringLiteral("mistake")) + QStringLiteral(" × ")
                    + reportNumber(profile.fullErrorPenalty) + QStringLiteral(" words each = ") + reportNumber(deducted)
                    + QStringLiteral(" words deducted, which is ") + reportNumber(perMinute)
                    + QStringLiteral(" WPM over this ") + reportNumber(minutes)
                    + QStringLiteral("-minute test. Actual Speed = ") + reportNumber(marks.grossWpm)
                    + QStringLiteral(" − ") + reportNumber(perMinute) + QStringLiteral(" = ")
                    + reportNumber(marks.actualWpm) + QStringLiteral(" WPM");
    p.scaleHeader = {QStringLiteral("Actual speed"), QStringLiteral("Marks")};
    p.scale = marksScale(marks, method);
    const SpeedBand* band = nullptr;
    // Scale row i + 1 stands for band i because row 0 is the disqualification row, so the band
    // found is the one marksScale marked as reached.
    for (size_t i = 0; i < method.bands.size(); ++i)
        if (p.scale[i + 1].highlight == Tone::Green)
            band = &method.bands[i];
    // Three endings: the reached band and its marks; a bare full stop when the attempt qualified
    // yet no band minimum lies at or below the actual speed; otherwise the disqualification
    // remark.
    if (band)
        calc.sentence += QStringLiteral(", which falls in the ") + reportNumber(band->minWpm)
                         + QStringLiteral("+ WPM band for ") + reportNumber(band->marks) + QStringLiteral(" marks.");
    else if (marks.qualified)
        calc.sentence += QLatin1Char('.');
    else
        calc.sentence += QStringLiteral(", below the ") + reportNumber(marks.qualifyingWpm)
                         + QStringLiteral(" WPM qualifying speed, so this attempt is disqualified.");
    p.calculation = calc;
    // These rules are fixed text and do not change with the method's figures or the profile's
    // penalty.
    p.rules = {QStringLiteral("Words = total strokes ÷ 5; tentative speed = words ÷ 10 minutes."),
               QStringLiteral("Every mistake costs 1 WPM; the marks scale is read against the actual speed left after "
                              "that deduction (e.g. 40 WPM tentative with 10 mistakes = 30 WPM actual)."),
               QStringLiteral("Omission, substitution, addition, punctuation errors, capital instead of small letters "
                              "(or the reverse), gaps in or between words and not making paragraphs all count as "
                              "mistakes."),
               QStringLiteral("Speed is rounded to a whole WPM before the scale is applied.")};
    return p;
}

} // namespace lekhora::typing
