// The result report of saved attempts, one or more for each layout: the sections in order and
// every panel's texts and figures.

#include "test_report_fixtures.h"

#include "typing/reportformat.h"
#include "support/testsupport.h"
#include "support/presets.h"

#include <gtest/gtest.h>

using namespace lekhora::typing;
using namespace lekhora::typing::test;
using Strings = std::vector<std::string>;

namespace {

// Converts to std::string so that gtest prints both sides readably when a comparison fails.
std::string s(const QString& text) { return text.toStdString(); }

// Converts a QStringList to std::string lines so a whole list of rules compares, and prints, in
// one check.
Strings ruleLines(const QStringList& list)
{
    Strings out;
    for (const QString& line : list)
        out.push_back(s(line));
    return out;
}

// Each scale row becomes "speed / marks / tone", so the highlighted band is checked in the same
// string as its figures.
Strings scaleRows(const MarksPanel& p)
{
    Strings out;
    for (const MarksScaleRow& r : p.scale)
        out.push_back(s(r.speed + " / " + r.marks + " / " + toneName(r.highlight)));
    return out;
}

} // namespace

// An English exam fixture that fails on both net speed and accuracy. The test checks the order of
// the sections, the banner line that names both shortfalls, and every figure of the speed panel
// and the guide status.
TEST(ReportLayouts, StandardExamFailsWithBothShortfalls)
{
    const ReportModel m = fixtureReport("standard-ssc-chsl");
    EXPECT_EQ(m.layout, ReportLayout::Standard);
    EXPECT_EQ(sectionNames(m), (Strings{"banner", "speedDetails", "mistakeGuide", "resultViews"}));
    // The streamed text is the reason for the expectation: an English test grades every category,
    // so there is no notice listing the graded ones.
    EXPECT_FALSE(m.gradedNotice) << "English grades all five categories";

    ASSERT_TRUE(m.banner);
    EXPECT_EQ(m.banner->tone, Tone::Red);
    EXPECT_EQ(s(m.banner->title), "SSC CHSL — English Typing");
    EXPECT_EQ(s(m.banner->label), "Fail");
    // 96 keystrokes in a minute: gross 19, net round(19.2 − 2.5) = 17; accuracy 86.98 by error percent.
    EXPECT_EQ(s(m.banner->line),
              "To pass, you need 18 more net WPM and 6% more accuracy. Review the mistakes below and try again.");

    // The KDPH unit is WPM × 5 × 60, so 17 net WPM gives 5100 and 19 gross WPM gives 5700, the
    // same rule the note further down states.
    const SpeedPanel& p = m.speedPanel;
    EXPECT_EQ(s(p.title), "Speed Details");
    ASSERT_EQ(p.units.size(), 2u);
    EXPECT_EQ(s(p.units[0].unit), "WPM");
    EXPECT_EQ(describe(p.units[0].figures),
              (Strings{"Net Speed (WPM): 17 WPM", "Gross Speed (WPM): 19 WPM", "Accuracy: 87%"}));
    EXPECT_EQ(s(p.units[1].unit), "KDPH");
    EXPECT_EQ(describe(p.units[1].figures),
              (Strings{"Net Speed (KDPH): 5100", "Gross Speed (KDPH): 5700", "Accuracy: 87%"}));
    // The note ends with the profile's own accuracy note, so it is taken from the model rather
    // than written out. The test needs the profile to have one.
    const QString note = *m.profile.accuracyNote;
    EXPECT_EQ(s(plainText(p.accuracyNote)),
              s("Accuracy for this exam: Accuracy = 100 − Error %, Error % = (full mistakes + half mistakes ÷ 2) ÷ "
                "words typed × 100. "
                + note));
    // The first run of the note, its heading, is shown in bold.
    EXPECT_TRUE(p.accuracyNote.front().bold);
    // The word counts add up: 17 fully correct words, plus 1 substituted and 1 with a
    // capitalization slip, make 19 typed. The one omitted word brings the passage to 20, so none
    // remain.
    EXPECT_EQ(describe(p.overview),
              (Strings{"Passage words: 20", "Total words typed: 19", "Fully correct words: 17",
                       "Remaining / unattempted words: 0", "Backspaces: 4"}));
    EXPECT_EQ(s(p.fullMistakes.total), "2");
    EXPECT_EQ(describe(p.fullMistakes.figures),
              (Strings{"Substitutions: 1", "Additions: 0", "Repetitions: 0", "Omissions: 1"}));
    EXPECT_EQ(s(p.halfMistakes.total), "1");
    EXPECT_EQ(describe(p.halfMistakes.figures),
              (Strings{"Capitalization: 1", "Punctuation: 0", "Spacing: 0", "Spelling: 0"}));
    EXPECT_EQ(s(p.mistakesLine), "Full mistakes are wrong, missing, extra, or repeated words. Half mistakes are smaller "
                                 "slips -- capitalization, punctuation, spacing, or minor spelling.");
    ASSERT_EQ(p.notes.size(), 1u);
    EXPECT_EQ(s(plainText(p.notes[0])),
              "KDPH (key depressions per hour) assumes 5 key depressions per word -- WPM × 5 × 60 -- the convention "
              "several boards (NCERT, SSC, DDA, and others) publish their speed requirement in, e.g. 35 WPM = 10,500 "
              "KDPH.");

    ASSERT_TRUE(m.guide);
    EXPECT_TRUE(m.guide->status.reconciled);
    // Two full mistakes and one half mistake weighed at half give 2 + 0.5 = 2.5. That is the
    // penalty taken from the gross 19.2 in the banner figures.
    EXPECT_EQ(s(m.guide->status.text), "Guide penalties reconcile with the saved score: 2.5.");
}

// Builds verdict banners straight from one summary while changing the requirements, to show how
// the line is chosen: which shortfalls are named, and what is said on a pass and on a fail with no
// shortfall.
TEST(ReportLayouts, VerdictLineWhenPassedOrShortOfNothing)
{
    ReportInput input = loadReportFixture("standard-ssc-chsl");
    const ResultSummary summary = summariseResult(input.passageShown, input.score, 0);

    // With no accuracy requirement, only the speed shortfall is named: 17 net against 35 is 18
    // short.
    input.preset.accuracyRequirement = input.preset.scoringProfile.passAccuracy = 0;
    EXPECT_EQ(s(verdictBanner(input.preset, summary, {"Fail", false}).line),
              "To pass, you need 18 more net WPM. Review the mistakes below and try again.");
    // A pass with no accuracy requirement mentions speed only. Once accuracy is set to 80, the
    // pass line names both.
    EXPECT_EQ(s(verdictBanner(input.preset, summary, {"Pass", true}).line), "This attempt met the required speed.");
    input.preset.accuracyRequirement = input.preset.scoringProfile.passAccuracy = 80;
    EXPECT_EQ(s(verdictBanner(input.preset, summary, {"Pass", true}).line),
              "This attempt met the required speed and accuracy.");
    // With the required speed lowered to 10, 17 net WPM and 87% accuracy are both above their
    // marks, so no shortfall can be named. The verdict given is still a fail, so the line falls
    // back to the general sentence and the tone stays red.
    input.preset.speedRequirement = input.preset.scoringProfile.passNetWpm = 10;  // neither figure short, yet failed
    const Banner b = verdictBanner(input.preset, summary, {"Fail", false});
    EXPECT_EQ(b.tone, Tone::Red);
    EXPECT_EQ(s(b.line), "This attempt did not meet the required speed and accuracy. Review the mistakes below and try "
                         "again.");
}

// An exam with a minimum keystroke count: with 99 keystrokes against the 2625 required, the banner
// becomes an amber "Insufficient Attempt" instead of a verdict. A calculation panel is added after
// the speed details.
TEST(ReportLayouts, TooFewKeystrokesIsAnInsufficientAttemptWithTheCalculationPanel)
{
    const ReportModel m = fixtureReport("calculation-aiims");
    EXPECT_EQ(sectionNames(m), (Strings{"banner", "speedDetails", "calculation", "mistakeGuide", "resultViews"}));
    EXPECT_TRUE(m.insufficient);
    EXPECT_EQ(m.requiredKeystrokes, 2625);  // 35 WPM × 5 × 15 minutes
    ASSERT_TRUE(m.banner);
    EXPECT_EQ(m.banner->kind, BannerKind::Insufficient);
    EXPECT_EQ(m.banner->tone, Tone::Amber);
    EXPECT_EQ(s(m.banner->label), "Insufficient Attempt");
    EXPECT_EQ(s(m.banner->line), "This exam's official evaluation needs at least 2625 keystrokes before accuracy is "
                                 "even checked -- this attempt had 99. Type more of the passage and try again.");

    // a/A is a half mistake, typs/types a spelling mistake counted full, care/care. a punctuation half:
    // 1 full and 2 half mistakes at 10 and 5 words = 20 words, i.e. 2 mistakes of 50 strokes each.
    ASSERT_TRUE(m.calculationPanel);
    // The panel text is built from the exam's rules: no allowance, half weight for half mistakes,
    // spelling counted as a full mistake, one full penalty per word, and the keystroke minimum.
    const CalculationPanel& c = *m.calculationPanel;
    EXPECT_EQ(s(c.title), "How your result was calculated for this exam");
    EXPECT_EQ(s(c.text), "This exam gives no mistake allowance — every mistake beyond zero costs words. a half mistake "
                         "counts as half a mistake. Spelling mistakes count as a FULL mistake here, not half. At most one "
                         "full-mistake penalty applies per word, even if it has several errors at once. You must type at "
                         "least 2625 keystrokes before your attempt is evaluated at all.");
    // 99 keystrokes in a minute: gross round(19.8) = 20, net round(19.8 − 20) → 0, accuracy 0.
    EXPECT_EQ(describe(c.figures),
              (Strings{"Total keystrokes: 99", "Full mistakes: 1", "Half mistakes: 2", "Total mistakes: 2",
                       "Penalty (strokes): 100", "Gross Speed: 20 WPM", "Net Speed: 0 WPM", "Accuracy: 0%"}));
    // Two mistakes × 50 strokes take 100 from 99 keystrokes, so (99 − 100) ÷ 5 falls below zero
    // and net is shown as 0. Accuracy is then 0 ÷ 20 × 100 = 0%.
    EXPECT_EQ(s(c.closing), "2 mistakes × 50 strokes each = 100 strokes deducted. Net Speed = (Total keystrokes − "
                            "Penalty) ÷ (5 × 1 minutes), and Accuracy = Net Speed ÷ Gross Speed × 100 = 0%.");

    // Spelling is a full mistake here, so it moves to the full box.
    EXPECT_EQ(describe(m.speedPanel.fullMistakes.figures),
              (Strings{"Substitutions: 0", "Additions: 0", "Repetitions: 0", "Omissions: 0", "Spelling: 1"}));
    // The spelling row is gone from the half box, because this exam counts it as a full mistake.
    EXPECT_EQ(describe(m.speedPanel.halfMistakes.figures),
              (Strings{"Capitalization: 1", "Punctuation: 1", "Spacing: 0"}));
    EXPECT_EQ(s(m.speedPanel.mistakesLine),
              "Full mistakes are wrong, missing, extra, or repeated words, including spelling errors for this exam. "
              "Half mistakes are smaller slips -- capitalization, punctuation, spacing.");
    // The guide's 20 words is 1 full mistake at 10 words plus 2 half mistakes at 5 words each. At
    // 5 strokes a word that is the panel's 100 strokes.
    EXPECT_EQ(s(m.guide->status.text), "Guide penalties reconcile with the saved score: 20.");
}

// Practice mode drops the allowance, calculation and mistake guide sections on all three layouts.
// It never marks the 99-keystroke attempt insufficient, and the banner is a plain verdict.
TEST(ReportLayouts, PracticeShowsNoAllowanceCalculationOrGuideAndNeverInsufficient)
{
    for (const char* name : {"calculation-aiims", "allowance-crpf", "standard-ssc-chsl"}) {
        const ReportModel m = fixtureReport(name, ReportMode::Practice);
        EXPECT_EQ(sectionNames(m), (Strings{"banner", "speedDetails", "resultViews"})) << name;
        EXPECT_FALSE(m.insufficient) << name;
        EXPECT_EQ(m.banner->kind, BannerKind::Verdict) << name;
    }
}

// An exam that forgives a share of the typed words before any deduction. The panel shows each step
// from the gross words to the net words.
TEST(ReportLayouts, AllowancePanelForgivesAShareOfTheWords)
{
    const ReportModel m = fixtureReport("allowance-crpf");
    EXPECT_EQ(sectionNames(m), (Strings{"banner", "speedDetails", "allowance", "mistakeGuide", "resultViews"}));
    ASSERT_TRUE(m.allowancePanel);
    const CalculationPanel& a = *m.allowancePanel;
    EXPECT_EQ(s(a.text), "This exam forgives 5% of the words you typed before any words are deducted. a half mistake "
                         "counts as half a mistake.");
    // 96 keystrokes = 19.2 words; 5% allows 1 mistake; 2 full and 1 half mistake at 10 and 5 words = 2.5 mistakes.
    EXPECT_EQ(describe(a.figures),
              (Strings{"Words typed (gross): 19.2", "Full mistakes: 2", "Half mistakes: 1", "Total mistakes: 2.5",
                       "Allowed before penalty: 1", "Excess mistakes: 1.5", "Words deducted: 15", "Net words: 4.2"}));
    // Of the 2.5 mistakes, 1 is forgiven. The remaining 1.5 × 10 words = 15 is taken from 19.2
    // gross words, leaving 4.2 net words in one minute.
    EXPECT_EQ(s(a.closing), "1.5 mistakes beyond the allowance × 10 words each = 15 words deducted from your gross "
                            "words before Net Speed is calculated.");
    // 4.2 net words in one minute is shown as 4 net WPM, and 4 + 31 gives the 35 WPM the exam
    // requires.
    EXPECT_EQ(s(m.banner->line), "To pass, you need 31 more net WPM. Review the mistakes below and try again.");
}

// Edits the loaded profile in place and calls allowancePanel directly. The allowance changes from
// a percentage to a fixed count of 5, the half-mistake penalty moves through two values, and
// finally the count is removed.
TEST(ReportLayouts, AllowancePanelWordingForGraceCountsAndHalfWeights)
{
    ReportInput input = loadReportFixture("allowance-crpf");
    ScoringProfile& profile = input.preset.scoringProfile;
    profile.errorRelaxationPercent.reset();
    profile.errorGraceCount = 5;
    profile.halfErrorPenalty = 10;
    auto a = allowancePanel(input.preset, input.score);
    ASSERT_TRUE(a);
    // A half penalty of 10 is taken as the full weight, so the text says a half mistake counts as
    // a full one. At 2.5 the text gives the share: 2.5 ÷ 10 = 0.25.
    EXPECT_EQ(s(a->text), "This exam forgives 5 mistakes before any words are deducted. a half mistake is treated as a "
                          "FULL mistake for this exam, with no half-mistake concession.");
    // Two full mistakes and one half mistake fit within the 5 forgiven, so nothing is deducted.
    // The closing then explains why net equals gross.
    EXPECT_EQ(s(a->closing), "No mistakes counted against you — that is why Net Speed equals Gross Speed.");
    profile.halfErrorPenalty = 2.5;
    a = allowancePanel(input.preset, input.score);
    EXPECT_EQ(s(a->text), "This exam forgives 5 mistakes before any words are deducted. a half mistake counts as 0.25 "
                          "of a full mistake for this exam.");
    profile.errorGraceCount.reset();
    // With neither a percentage nor a count left, there is no allowance panel at all.
    EXPECT_FALSE(allowancePanel(input.preset, input.score));
}

// A speed-band exam above its qualifying speed. The marks panel comes first, then the banner.
// Marks follow from the band that holds the actual speed.
TEST(ReportLayouts, SpeedBandQualifiedShowsMarksThenTheVerdict)
{
    const ReportModel m = fixtureReport("speed-band-qualified");
    EXPECT_EQ(m.layout, ReportLayout::SpeedBandMarks);
    EXPECT_EQ(sectionNames(m), (Strings{"speedBandMarks", "banner", "speedDetails", "mistakeGuide", "resultViews"}));
    ASSERT_TRUE(m.speedBandMarksPanel);
    const MarksPanel& p = *m.speedBandMarksPanel;
    EXPECT_EQ(s(p.overline), "Marks by actual speed · from the exam notification");
    EXPECT_EQ(s(p.title), "Typing Test Marks");
    // The actual speed of 42 WPM falls in the 41-45 band, which gives 18 of the 25 marks.
    EXPECT_EQ(describe(p.figures), (Strings{"Maximum Marks: 25", "Qualifying Speed: 30 WPM", "Actual Speed: 42 WPM",
                                            "Marks Obtained: 18", "Final Result: Qualified"}));
    EXPECT_FALSE(p.durationWarning);
    ASSERT_TRUE(p.calculation);
    EXPECT_EQ(s(p.calculation->title), "How your result was calculated for this exam");
    EXPECT_EQ(describe(p.calculation->figures),
              (Strings{"Gross Speed: 42 WPM", "Total mistakes: 0", "Words deducted: 0", "Actual Speed: 42 WPM"}));
    // With no mistakes, nothing is deducted, so the actual speed equals the gross 42 WPM.
    EXPECT_EQ(s(p.calculation->sentence),
              "This exam gives no mistake allowance, and a half mistake costs the same flat penalty as a full one -- 0 "
              "mistakes × 10 words each = 0 words deducted, which is 0 WPM over this 10-minute test. Actual Speed = 42 − "
              "0 = 42 WPM, which falls in the 41+ WPM band for 18 marks.");
    EXPECT_EQ(ruleLines(p.scaleHeader), (Strings{"Actual speed", "Marks"}));
    // Only the band holding the actual speed is green; every other row stays neutral.
    EXPECT_EQ(scaleRows(p), (Strings{"Below 30 WPM / Disqualified / neutral", "30 WPM / 10 Marks / neutral",
                                     "31 to 35 WPM / 12 Marks / neutral", "36 to 40 WPM / 15 Marks / neutral",
                                     "41 to 45 WPM / 18 Marks / green", "46 to 50 WPM / 21 Marks / neutral",
                                     "Above 50 WPM / 25 Marks / neutral"}));
    EXPECT_EQ(s(p.rulesTitle), "Rules and Instructions");
    // The rules are counted, not compared, so their wording is free to change here.
    EXPECT_EQ(p.rules.size(), 4);
    ASSERT_TRUE(m.banner);
    EXPECT_EQ(s(m.banner->label), "Qualified");
    EXPECT_EQ(m.banner->tone, Tone::Green);
    // The qualifying test is on speed alone, so the pass line names only speed.
    EXPECT_EQ(s(m.banner->line), "This attempt met the required speed.");
}

// A speed-band attempt that falls below the qualifying speed after deduction gets 0 marks and is
// disqualified.
TEST(ReportLayouts, SpeedBandDisqualifiedBelowTheQualifyingSpeed)
{
    const ReportModel m = fixtureReport("speed-band-disqualified");
    const MarksPanel& p = *m.speedBandMarksPanel;
    // 1499 keystrokes in 10 minutes: gross 30; three substitutions at 10 words = 3 WPM off.
    EXPECT_EQ(figureValue(p.figures, "Actual Speed"), "27 WPM");
    EXPECT_EQ(figureValue(p.figures, "Marks Obtained"), "0");
    EXPECT_EQ(figureValue(p.figures, "Final Result"), "Disqualified");
    // Three mistakes × 10 words = 30 words, spread over 10 minutes = 3 WPM. 30 − 3 = 27 is under
    // the qualifying 30.
    EXPECT_EQ(s(p.calculation->sentence),
              "This exam gives no mistake allowance, and a half mistake costs the same flat penalty as a full one -- 3 "
              "mistakes × 10 words each = 30 words deducted, which is 3 WPM over this 10-minute test. Actual Speed = 30 "
              "− 3 = 27 WPM, below the 30 WPM qualifying speed, so this attempt is disqualified.");
    // The band below the qualifying speed is marked red, and every other row, checked one by one
    // below, stays neutral.
    EXPECT_EQ(scaleRows(p)[0], "Below 30 WPM / Disqualified / red");
    for (size_t i = 1; i < p.scale.size(); ++i)
        EXPECT_EQ(p.scale[i].highlight, Tone::Neutral);
    EXPECT_EQ(s(m.banner->label), "Disqualified");
    // 27 + 3 reaches the qualifying 30 WPM.
    EXPECT_EQ(s(m.banner->line), "To pass, you need 3 more net WPM. Review the mistakes below and try again.");
}

// A marks scheme based on correct words. The marks panel replaces the verdict banner, and a
// detailed comparison comes before the result views.
TEST(ReportLayouts, CorrectWordMarksPanelComesFirstWithoutAVerdictBanner)
{
    const ReportModel m = fixtureReport("correct-word-qualified");
    EXPECT_EQ(m.layout, ReportLayout::CorrectWordMarks);
    EXPECT_EQ(sectionNames(m), (Strings{"correctWordMarks", "speedDetails", "detailedComparison", "resultViews"}));
    // There is no banner; the pass or fail is given by the panel's "Final Result" figure.
    EXPECT_FALSE(m.banner);
    ASSERT_TRUE(m.correctWordMarksPanel);
    const MarksPanel& p = *m.correctWordMarksPanel;
    EXPECT_EQ(s(p.overline), "Official RSSB marking scheme · guidelines dated 12-12-2024");
    EXPECT_EQ(s(p.title), "Configured Marks Method");
    // 480 correct words × 0.05 = 24.00 of 25 marks, above the 9.00 needed to pass.
    EXPECT_EQ(describe(p.figures),
              (Strings{"Maximum Marks: 25.00", "Minimum Passing Marks: 9.00", "Marks Obtained: 24.00",
                       "Final Result: Qualified", "Correct words used for marks: 480",
                       "Rate per correct word: 0.05 marks"}));
    EXPECT_FALSE(p.durationWarning);
    EXPECT_EQ(ruleLines(p.rules),
              (Strings{"English typing awards 0.05 marks for each correct word.",
                       "Hindi typing awards 0.0625 marks for each correct word.",
                       "The marks method is designed for an exact 10-minute attempt; shorter or longer attempts still "
                       "show marks with a caution.",
                       "English uses a 500-word limit.", "Hindi uses a 400-word limit.",
                       "This English result uses only fully correct words; errors and remaining words receive no marks.",
                       "There is no mistake allowance: every wrong word earns 0 marks, so full marks (25/25) need every "
                       "word correct. The only \"5%\" in RSSB's rules is for SC/ST candidates, who get up to 5% "
                       "relaxation in the minimum qualifying marks."}));

    // 480 words, 2399 keystrokes, all correct, in 10 minutes.
    const SpeedPanel& sp = m.speedPanel;
    ASSERT_EQ(sp.units.size(), 2u);
    // 480 correct words in 10 minutes give 48 WPM, net and gross alike, because every word is
    // correct.
    EXPECT_EQ(describe(sp.units[0].figures),
              (Strings{"Net Speed (WPM): 48.00 WPM", "Gross Speed (WPM): 48.00 WPM", "Accuracy: 100%"}));
    EXPECT_EQ(s(sp.units[1].unit), "KPM");
    // 2399 keystrokes ÷ 10 minutes = 239.90 CPM, and × 60 = 14394 KDPH.
    EXPECT_EQ(describe(sp.units[1].figures),
              (Strings{"Net Speed (CPM / KPM): 239.90 CPM", "Net KDPH: 14394", "Gross Speed (CPM / KPM): 239.90 CPM",
                       "Gross KDPH: 14394", "Accuracy: 100%"}));
    EXPECT_EQ(s(plainText(sp.accuracyNote)),
              "Accuracy for this exam: Accuracy = correct keystrokes ÷ keystrokes typed × 100. This exam's board "
              "publishes no accuracy formula of its own (it qualifies you on net speed, marks or correct words), so this "
              "figure is for your own reference.");
    // 480 typed out of 500 passage words leaves 20 unattempted words. These lose marks but are not
    // mistakes.
    EXPECT_EQ(describe(sp.overview),
              (Strings{"Passage words: 500", "Total words typed: 480", "Fully correct words: 480",
                       "Remaining / unattempted words: 20", "Backspaces: 0"}));
    EXPECT_EQ(describe(sp.fullMistakes.figures),
              (Strings{"Substitutions: 0", "Additions: 0", "Repetitions: 0", "Omissions: 0"}));
    EXPECT_EQ(describe(sp.halfMistakes.figures),
              (Strings{"Capitalization: 0", "Punctuation: 0", "Spacing: 0", "Spelling: 0"}));
    ASSERT_EQ(sp.notes.size(), 3u);
    EXPECT_EQ(s(plainText(sp.notes[0])),
              "Gross WPM: total words typed ÷ elapsed minutes. Gross CPM: typed characters ÷ elapsed minutes.");
    EXPECT_EQ(s(plainText(sp.notes[1])),
              "Net WPM: fully correct words ÷ elapsed minutes. Net CPM: correctly typed characters ÷ elapsed minutes.");
    EXPECT_EQ(s(plainText(sp.notes[2])),
              "Configured penalty-adjusted net speed: 48 WPM = configured gross method − weighted full/half penalties "
              "per elapsed minute, minimum zero.");
    // The first run of the third note is in bold.
    EXPECT_TRUE(sp.notes[2][0].bold);
}

// A correct-word attempt shorter than the designed length still gets marks, but with a caution
// about the time used.
TEST(ReportLayouts, CorrectWordMarksOfAShortAttemptCarryTheDurationWarning)
{
    const ReportModel m = fixtureReport("correct-word-short");
    const MarksPanel& p = *m.correctWordMarksPanel;
    // 170 correct words × 0.05 = 8.50 marks, below the 9.00 needed, so the attempt does not
    // qualify.
    EXPECT_EQ(figureValue(p.figures, "Marks Obtained"), "8.50");
    EXPECT_EQ(figureValue(p.figures, "Final Result"), "Not Qualified");
    EXPECT_EQ(figureValue(p.figures, "Correct words used for marks"), "170");
    ASSERT_TRUE(p.durationWarning);
    EXPECT_EQ(s(*p.durationWarning), "This marks calculation is designed for a 10-minute configured typing test. This "
                                     "attempt used 9:05, so compare it cautiously.");
    // Even without a banner, the model's verdict takes its label from the marks result.
    EXPECT_EQ(m.verdict.label, "Not Qualified");
}

// The rule lines are built from the method's own figures rather than from fixed text. 900 seconds
// gives a 15-minute attempt, 1250 is the word limit, and the passing marks of 10.5 ÷ 0.02 = 525
// correct words.
TEST(ReportLayouts, CorrectWordRulesOfOtherMethodsComeFromTheirFigures)
{
    CorrectWordMarksMethod deo{QStringLiteral("configured-rssb-ldc"), 25, 10.5, 0.02, 900, 1250};
    CorrectWordMarks marks;
    marks.maximumMarks = 25;
    marks.marksPerCorrectWord = 0.02;
    // Only the maximum marks and the rate are set on the marks, because the rules and the rate
    // figure come from the method and the rate.
    const MarksPanel p = correctWordMarksPanel(marks, deo, "Hindi");
    EXPECT_EQ(figureValue(p.figures, "Rate per correct word"), "0.02 marks");
    EXPECT_EQ(ruleLines(p.rules),
              (Strings{"This test awards 0.02 marks for each correct word.",
                       "The marks method is designed for an exact 15-minute attempt; shorter or longer attempts still "
                       "show marks with a caution.",
                       "The passage uses a 1250-word limit.",
                       "This Hindi result uses only fully correct words; errors and remaining words receive no marks.",
                       "The minimum passing marks (10.5) need 525 correct words.",
                       "There is no mistake allowance: every wrong word earns 0 marks, so full marks (25/25) need every "
                       "word correct."}));
}

// A Hindi stenography attempt. The stenography layout adds a review heading, accuracy tables, a
// detailed result, category cards and analysis sections, with Hindi-only categories among the half
// mistakes.
TEST(ReportLayouts, StenographyReviewTablesAndHindiCategories)
{
    const ReportModel m = fixtureReport("stenography-hindi");
    EXPECT_EQ(m.layout, ReportLayout::Stenography);
    EXPECT_EQ(sectionNames(m),
              (Strings{"gradedNotice", "reviewHead", "banner", "accuracyTables", "detailedResult", "speedDetails",
                       "categoryCards", "detailedComparison", "mistakeGuide", "categoryAnalysis", "selfAnalysis"}));
    EXPECT_EQ(s(*m.gradedNotice), "Graded for this attempt: Punctuation, Spacing, Minor spelling, Halant (viram). Wrong, "
                                  "missing, extra, and repeated words are always graded.");
    ASSERT_TRUE(m.reviewHead);
    EXPECT_EQ(s(m.reviewHead->heading), "Stenography attempt review");
    EXPECT_EQ(s(m.reviewHead->title), "Hindi Stenography");
    EXPECT_EQ(s(*m.reviewHead->wordLengthLine), "Word Length: 4.14 (2-5 chars/word)");
    EXPECT_EQ(s(m.reviewHead->student), "Student");

    // 28 keystrokes in a minute: gross 6, three half mistakes → net round(5.6 − 1.5) = 4; 16 of 20
    // typed clusters right → 80%.
    EXPECT_EQ(s(m.banner->line),
              "To pass, you need 66 more net WPM and 10% more accuracy. Review the mistakes below and try again.");

    // Both tables agree because the attempt typed all 7 words: 4 of the 7 are correct, which is
    // 57.1%, leaving a 42.9% error.
    ASSERT_EQ(m.accuracyTables.size(), 2u);
    EXPECT_EQ(s(m.accuracyTables[0].title), "Accuracy against full passage");
    EXPECT_EQ(s(m.accuracyTables[1].title), "Accuracy against typed words");
    const Strings table = {"Total words: 7",   "Typed words: 7", "Wrong words: 3",
                           "Correct words: 4", "Accuracy: 57.1%", "Error: 42.9%"};
    EXPECT_EQ(describe(m.accuracyTables[0].rows), table);
    EXPECT_EQ(describe(m.accuracyTables[1].rows), table);

    // The detailed result gives 80% accuracy, taken from the typed clusters, while the tables give
    // 57.1%, taken from whole words.
    ASSERT_TRUE(m.detailedResult);
    EXPECT_EQ(s(m.detailedResult->title), "Detailed Result");
    EXPECT_EQ(describe(m.detailedResult->figures),
              (Strings{"Test duration: 1:00", "Total words typed: 7", "Correct words typed: 4",
                       "Incorrect words typed: 0", "Omitted / skipped words: 0", "Gross speed: 6 WPM",
                       "Net speed: 4 WPM", "Accuracy: 80%", "Error percentage: 20%", "Backspaces: 2"}));
    EXPECT_EQ(s(m.detailedResult->fullMistakes.total), "0");
    // Each box keeps its own tone even when it is empty: red for full mistakes, purple for half
    // mistakes.
    EXPECT_EQ(m.detailedResult->fullMistakes.tone, Tone::Red);
    EXPECT_EQ(s(m.detailedResult->halfMistakes.total), "3");
    EXPECT_EQ(m.detailedResult->halfMistakes.tone, Tone::Purple);
    EXPECT_EQ(describe(m.detailedResult->halfMistakes.figures),
              (Strings{"Capitalization: 0", "Punctuation: 0", "Spacing: 0", "Spelling: 0", "Matra: 0", "Halant: 1",
                       "Gender: 1", "Vachan: 1"}));

    // Each card becomes "label count penalty" text. Every half category costs 0.5 per count, so
    // the 3 half errors come to 1.5.
    Strings cards;
    for (const CategoryCard& c : m.categoryCards)
        cards.push_back(s(c.label + " " + QString::number(c.count) + " " + c.penaltyText()));
    EXPECT_EQ(cards, (Strings{"Correct 4 Penalty 0", "Substitution 0 Penalty 0", "Missing 0 Penalty 0",
                              "Repeated 0 Penalty 0", "Extra 0 Penalty 0", "Full error 0 Penalty 0",
                              "Half error 3 Penalty 1.5", "Capitalization 0 Penalty 0", "Punctuation 0 Penalty 0",
                              "Spacing 0 Penalty 0", "Minor spelling 0 Penalty 0", "Matra (vowel sign) 0 Penalty 0",
                              "Halant (viram) 1 Penalty 0.5", "Gender 1 Penalty 0.5", "Vachan (number) 1 Penalty 0.5",
                              "Backspaces 2 Penalty 0"}));

    // In practice the mistake guide is dropped, but the self analysis is kept.
    const ReportModel practice = fixtureReport("stenography-hindi", ReportMode::Practice);
    EXPECT_FALSE(practice.shows(ReportSection::MistakeGuide));
    EXPECT_TRUE(practice.shows(ReportSection::SelfAnalysis));
}

// Scores five words typed exactly through the first Hindi input system and checks that the report
// shows them with Unicode fonts and Unicode text.
TEST(ReportLayouts, KrutiDevAttemptIsShownInUnicodeFonts)
{
    ReportInput input;
    input.preset = *lekhora::test::findPreset("exam-cat-ssc-chsl-hindi");
    input.inputSystem = input.preset.inputSystems.front();
    // The assertion makes sure the first system really uses the KrutiDev encoding; otherwise the
    // Unicode display check below would not cover that case.
    ASSERT_EQ(input.inputSystem.inputEncoding, kKrutiDevEncoding);
    input.passageShown = preparePassage(input.inputSystem, input.preset.passage).text;
    input.typed = input.passageShown.section(' ', 0, 4);  // the first five words, typed exactly
    // The word method is passed as Characters, and the length is set to 60 seconds for both time
    // arguments.
    input.score = submitAttempt({input.preset, input.inputSystem, input.passageShown, input.typed, 60, 60, WordMethod::Characters})
                      .score;
    const ReportModel m = makeReport(input);
    // The text font list is a chain of Devanagari Unicode fonts, ending with the generic
    // sans-serif.
    EXPECT_EQ(m.textFont, (QStringList{"Nirmala UI", "Mangal", "Noto Sans Devanagari", "sans-serif"}));
    EXPECT_EQ(m.language, "Hindi");
    ASSERT_FALSE(m.entryViews.empty());
    EXPECT_EQ(m.entryViews[0].status, EntryStatus::Correct);
    EXPECT_EQ(s(m.entryViews[0].display.text), "शिक्षा") << "words are shown in Unicode";
    // All five words typed exactly are counted correct.
    EXPECT_EQ(m.summary.correctWordsTyped, 5);
}
