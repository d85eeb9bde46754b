/*
 * Tests the pure rule functions behind the typing runner. acceptEdit decides from the old text,
 * the proposed text and the backspace mode whether an edit is allowed, and editChange finds the
 * changed range it judges. rulesInForce merges a preset, the run mode, the runner choices and the
 * stored preferences into the rules that apply. The remaining tests cover the text the runner
 * shows (labels, clock and progress), the highlighted passage range, and how font sizes are
 * stepped, linked, reset and read back from stored JSON.
 */
#include "storage/typingpreferences.h"
#include "typing/acceptedit.h"
#include "typing/fontsizes.h"
#include "typing/highlight.h"
#include "typing/presetcatalogue.h"
#include "typing/runnerrules.h"
#include "support/testsupport.h"
#include "support/presets.h"

#include <gtest/gtest.h>

using namespace lekhora::typing;
using lekhora::storage::TypingPreferences;

namespace {

// One acceptEdit case: the text before and after the edit, the backspace mode, the passage length
// limit and the expected verdict; name is streamed into the failure message.
struct EditCase {
    const char* name;
    QString previous;
    QString proposed;
    BackspaceMode mode;
    int maxLength;
    bool accepted;
};

// Under Disabled a pure insertion passes because nothing already typed is removed, while deleting
// or overwriting a character does not. Word lets edits touch only the last word and never the
// space before it. TwoWord also allows the second-last word and the space after it. Any result
// longer than maxLength is refused in every mode, even when the edit shortens the text.
TEST(AcceptEdit, FollowsTheBackspaceRule)
{
    const QString abg = QStringLiteral("alpha beta gam");
    const EditCase cases[] = {
        {"typing at the end with backspace disabled", QStringLiteral("alpha"), QStringLiteral("alpha "), BackspaceMode::Disabled, 100, true},
        {"deleting the last character, disabled", QStringLiteral("alpha"), QStringLiteral("alph"), BackspaceMode::Disabled, 100, false},
        {"overwriting a typed character, disabled", QStringLiteral("alpha"), QStringLiteral("alpxa"), BackspaceMode::Disabled, 100, false},
        {"inserting in the middle, disabled", QStringLiteral("alpha"), QStringLiteral("alXpha"), BackspaceMode::Disabled, 100, true},
        {"anything goes with full", abg, QStringLiteral("gam"), BackspaceMode::Full, 100, true},
        {"word: inside the current word", abg, QStringLiteral("alpha beta ga"), BackspaceMode::Word, 100, true},
        {"word: deleting the space before it", QStringLiteral("alpha beta "), QStringLiteral("alpha beta"), BackspaceMode::Word, 100, false},
        {"word: removing a selection across a space", abg, QStringLiteral("alpha bm"), BackspaceMode::Word, 100, false},
        {"twoWord: inside beta", abg, QStringLiteral("alpha bta gam"), BackspaceMode::TwoWord, 100, true},
        {"twoWord: inside alpha", abg, QStringLiteral("alha beta gam"), BackspaceMode::TwoWord, 100, false},
        {"twoWord: the space between the last two words", abg, QStringLiteral("alpha betagam"), BackspaceMode::TwoWord, 100, true},
        {"past the passage length", QStringLiteral("abcd"), QStringLiteral("abcde"), BackspaceMode::Full, 4, false},
        {"at the passage length", QStringLiteral("abc"), QStringLiteral("abcd"), BackspaceMode::Disabled, 4, true},
        {"a shorter text over the limit still refused", QStringLiteral("abcdef"), QStringLiteral("abcde"), BackspaceMode::Full, 4, false},
    };
    for (const EditCase& c : cases)
        EXPECT_EQ(acceptEdit(c.previous, c.proposed, c.mode, c.maxLength), c.accepted) << c.name;
}

TEST(AcceptEdit, ChangeBoundsDoNotOverlap)
{
    // Deleting one of two equal letters: the common beginning takes the first, the ending may
    // not reach back into it.
    EditChange c = editChange(QStringLiteral("aa"), QStringLiteral("a"));
    // "aa" → "a": the common start is 1, so the end may not go below 1, and the removed range in
    // the old text is [1, 2).
    EXPECT_EQ(c.start, 1);
    EXPECT_EQ(c.end, 2);
    c = editChange(QStringLiteral("alpha beta"), QStringLiteral("alpha  beta"));
    // A pure insertion of a space at index 6 removes nothing, so start and end are both 6.
    EXPECT_EQ(c.start, 6);
    EXPECT_EQ(c.end, 6);
    c = editChange(QStringLiteral("abcdef"), QStringLiteral("abXYef"));
    // The common start "ab" and common end "ef" leave [2, 4) of "abcdef" replaced.
    EXPECT_EQ(c.start, 2);
    EXPECT_EQ(c.end, 4);
    // The explicit form uses the bounds it is given.
    EXPECT_FALSE(acceptEdit(QStringLiteral("ab cd"), QStringLiteral("abcd"), 2, 3, BackspaceMode::Word, 10));
}

// EXPECT_TRUE records a missing preset but lets the test go on with a default Preset instead of
// throwing from value().
Preset presetNamed(const QString& id)
{
    const std::optional<Preset> p = lekhora::test::findPreset(id);
    EXPECT_TRUE(p.has_value()) << id.toStdString();
    return p.value_or(Preset{});
}

// In exam mode the NTPC preset's length and backspace rule win over the 3 minutes and Full chosen
// here, and highlighting and red marking stay off whatever the preferences say. Practice mode
// takes 3 × 60 = 180 seconds, Full, and the word highlighting and red errors from the preferences.
TEST(RunnerRules, ExamRulesComeFromThePreset)
{
    const Preset ntpc = presetNamed(QStringLiteral("exam-cat-rrb-ntpc-english"));
    TypingPreferences prefs;
    prefs.highlightMode = QStringLiteral("word");
    prefs.highlightErrors = true;
    RunnerChoices choices = initialChoices(ntpc);
    choices.minutes = 3;
    choices.backspaceMode = BackspaceMode::Full;

    const RulesInForce exam = rulesInForce(ntpc, RunMode::Exam, choices, prefs);
    EXPECT_TRUE(exam.examRules);
    EXPECT_EQ(exam.lengthSeconds, 600);
    EXPECT_EQ(exam.backspaceMode, BackspaceMode::Disabled);
    EXPECT_EQ(exam.highlightMode, HighlightMode::None);  // the preference has no effect
    EXPECT_FALSE(exam.showWrongRed);

    const RulesInForce practice = rulesInForce(ntpc, RunMode::Practice, choices, prefs);
    EXPECT_FALSE(practice.examRules);
    EXPECT_EQ(practice.lengthSeconds, 180);
    EXPECT_EQ(practice.backspaceMode, BackspaceMode::Full);
    EXPECT_EQ(practice.highlightMode, HighlightMode::Word);
    EXPECT_TRUE(practice.showWrongRed);

    // Unlocking makes an exam use exactly the practice rules.
    choices.unlocked = true;
    EXPECT_EQ(rulesInForce(ntpc, RunMode::Exam, choices, prefs), practice);
}

// With exam rules and empty preferences, the highlight mode comes straight from the preset, and an
// unset value becomes None.
TEST(RunnerRules, UnsetHighlightingMeansNone)
{
    Preset p = presetNamed(QStringLiteral("exam-cat-ssc-chsl-english"));
    p.highlightMode.reset();
    EXPECT_EQ(rulesInForce(p, RunMode::Exam, initialChoices(p), {}).highlightMode, HighlightMode::None);
    p.highlightMode = HighlightMode::Word;
    EXPECT_EQ(rulesInForce(p, RunMode::Exam, initialChoices(p), {}).highlightMode, HighlightMode::Word);
}

// initialChoices derives whole minutes from the preset's duration: 20 seconds still gives 1 and 90
// seconds gives 2.
TEST(RunnerRules, InitialChoicesAndDurations)
{
    Preset p = presetNamed(QStringLiteral("exam-cat-rajasthan-ldc-hindi"));
    RunnerChoices c = initialChoices(p);
    EXPECT_EQ(c.minutes, 10);
    EXPECT_EQ(c.backspaceMode, BackspaceMode::Word);
    EXPECT_EQ(c.wordMethod, WordMethod::Spaces);
    EXPECT_FALSE(c.unlocked);
    p.durationSeconds = 20;
    EXPECT_EQ(initialChoices(p).minutes, 1);
    p.durationSeconds = 90;
    EXPECT_EQ(initialChoices(p).minutes, 2);

    // The standard list is 1 to 25 one by one (25 entries) and then 30 to 70 in steps of five (9
    // entries), 34 in all.
    const QList<int> standard = offeredDurations(15);
    EXPECT_EQ(standard.size(), 34);
    EXPECT_EQ(standard.first(), 1);
    EXPECT_EQ(standard.at(24), 25);
    EXPECT_EQ(standard.at(25), 30);
    EXPECT_EQ(standard.last(), 70);
    // A value missing from the standard list, 27, is inserted in order after 25, giving 35
    // entries.
    const QList<int> odd = offeredDurations(27);
    EXPECT_EQ(odd.size(), 35);
    EXPECT_EQ(odd.at(25), 27);
    EXPECT_EQ(odd.at(26), 30);
    // A value above 70 still ends up as the last offered choice.
    EXPECT_EQ(offeredDurations(90).last(), 90);
}

TEST(RunnerRules, LabelsClockAndProgress)
{
    EXPECT_EQ(backspaceLabel(BackspaceMode::Full), QStringLiteral("Allowed"));
    EXPECT_EQ(backspaceLabel(BackspaceMode::TwoWord), QStringLiteral("Last two words"));
    EXPECT_EQ(backspaceLabel(BackspaceMode::Word), QStringLiteral("Current word only"));
    EXPECT_EQ(backspaceLabel(BackspaceMode::Disabled), QStringLiteral("Not allowed"));
    EXPECT_EQ(backspaceOptionLabel(BackspaceMode::TwoWord), QStringLiteral("Two Words"));
    EXPECT_EQ(wordMethodOptionLabel(WordMethod::Spaces), QStringLiteral("Space-separated Words"));
    EXPECT_EQ(wordMethodOptionLabel(WordMethod::Characters), QStringLiteral("5 Characters"));
    // The clock shows minutes and seconds without rolling over into hours, so 4200 seconds gives
    // "70:00", and negative values show as zero.
    EXPECT_EQ(formatClock(600), QStringLiteral("10:00"));
    EXPECT_EQ(formatClock(59), QStringLiteral("00:59"));
    EXPECT_EQ(formatClock(4200), QStringLiteral("70:00"));
    EXPECT_EQ(formatClock(-3), QStringLiteral("00:00"));
    EXPECT_EQ(progressPercent(0, 200), 0);
    EXPECT_EQ(progressPercent(1, 200), 1);  // 0.5 rounds up
    // Progress is capped at 100 percent, and a zero total gives 0 rather than dividing by zero.
    EXPECT_EQ(progressPercent(300, 200), 100);
    EXPECT_EQ(progressPercent(5, 0), 0);
    EXPECT_EQ(runModeFromQuery(QStringLiteral("practice")), RunMode::Practice);
    // Only the exact lower-case "practice" selects practice; any other value, including an empty
    // one, means exam.
    EXPECT_EQ(runModeFromQuery(QStringLiteral("Practice")), RunMode::Exam);
    EXPECT_EQ(runModeFromQuery(QString()), RunMode::Exam);
}

// One highlightRange case: how much has been typed, the mode and the expected half-open [start,
// end) range in the passage.
struct HighlightCase {
    const char* name;
    int typed;
    HighlightMode mode;
    int start;
    int end;
};

TEST(Highlight, CharacterAndWordRanges)
{
    // "quick" is followed by two spaces, at indexes 9 and 10, so a spot between words can be
    // tested.
    const QString passage = QStringLiteral("The quick  fox");
    //                                      0123456789012 3
    const HighlightCase cases[] = {
        {"character: the next one", 4, HighlightMode::Character, 4, 5},
        {"none behaves like character", 4, HighlightMode::None, 4, 5},
        {"word at the start of a word: the whole word", 4, HighlightMode::Word, 4, 9},
        {"word in the middle of a word", 6, HighlightMode::Word, 4, 9},
        {"word just before its space: the word just typed", 9, HighlightMode::Word, 4, 9},
        {"word at the first of two spaces", 10, HighlightMode::Word, 10, 11},
        {"word at the start of the passage", 0, HighlightMode::Word, 0, 3},
        {"word: the last word runs to the end", 12, HighlightMode::Word, 11, 14},
        {"character at the end: nothing left", 14, HighlightMode::Character, 14, 14},
        {"word at the end: the last word", 14, HighlightMode::Word, 11, 14},
    };
    for (const HighlightCase& c : cases) {
        const HighlightRange r = highlightRange(passage, c.typed, c.mode);
        EXPECT_EQ(r.start, c.start) << c.name;
        EXPECT_EQ(r.end, c.end) << c.name;
    }
    // At the very end the character range is empty and atEnd reports it.
    EXPECT_TRUE(highlightRange(passage, 14, HighlightMode::Character).atEnd(14));
}

// Each step moves a size by 2 points, 20 → 22. While linked, a change to one size moves both.
// Sizes stop at 40 going up and at 14 going down.
TEST(FontSizes, StepsLinkingAndReset)
{
    FontSizes s;  // 20 / 20, linked
    s = adjustFontSize(s, FontSizeTarget::Typing, +1);
    EXPECT_EQ(s.originalSize, 22);
    EXPECT_EQ(s.typingSize, 22);
    s = setLinked(s, false);
    s = adjustFontSize(s, FontSizeTarget::Original, -1);
    EXPECT_EQ(s.originalSize, 20);
    EXPECT_EQ(s.typingSize, 22);
    for (int i = 0; i < 20; ++i)
        s = adjustFontSize(s, FontSizeTarget::Typing, +1);
    EXPECT_EQ(s.typingSize, 40);
    for (int i = 0; i < 20; ++i)
        s = adjustFontSize(s, FontSizeTarget::Original, -1);
    EXPECT_EQ(s.originalSize, 14);

    // Both "Latin" here and "Devanagari" below reset to 20.
    s = resetFontSize(s, FontSizeTarget::Typing, QStringLiteral("Latin"));
    EXPECT_EQ(s.typingSize, 20);
    EXPECT_EQ(s.originalSize, 14);  // not linked: only that size
    s = setLinked(s, true);
    EXPECT_EQ(s.typingSize, 14);    // linking takes the passage size
    s = adjustFontSize(s, FontSizeTarget::Original, +1);
    // Linked sizes first go 14 → 16 together, then a reset of one target resets both.
    s = resetFontSize(s, FontSizeTarget::Typing, QStringLiteral("Devanagari"));
    EXPECT_EQ(s.originalSize, 20);
    EXPECT_EQ(s.typingSize, 20);
}

// With no stored value, Latin text gets "courier" as its English font while Devanagari gets none.
TEST(FontSizes, ReadingAStoredValue)
{
    FontSizes latin = readFontSizes(std::nullopt, QStringLiteral("Latin"));
    EXPECT_EQ(latin.englishFont, QStringLiteral("courier"));
    EXPECT_FALSE(readFontSizes(std::nullopt, QStringLiteral("Devanagari")).englishFont.has_value());

    // An odd size is replaced by the default 20, while the even 28 is kept.
    FontSizes s = readFontSizes(QStringLiteral(R"({"originalSize":15,"typingSize":28,"linked":false,"englishFont":"default"})"),
                                QStringLiteral("Latin"));
    EXPECT_EQ(s.originalSize, 20);  // odd: the default
    EXPECT_EQ(s.typingSize, 28);
    EXPECT_FALSE(s.linked);
    EXPECT_EQ(s.englishFont, QStringLiteral("default"));
    // 42 is above the 40 ceiling and falls back to 20. A non-boolean "linked" leaves the default
    // true. A font name that is not accepted falls back to "courier".
    s = readFontSizes(QStringLiteral(R"({"originalSize":42,"linked":"yes","englishFont":"arial"})"), QStringLiteral("Latin"));
    EXPECT_EQ(s.originalSize, 20);
    EXPECT_TRUE(s.linked);
    EXPECT_EQ(s.englishFont, QStringLiteral("courier"));
    // Text that is not JSON gives the default FontSizes.
    EXPECT_EQ(readFontSizes(QStringLiteral("not json"), QStringLiteral("Devanagari")), FontSizes{});
    EXPECT_EQ(fontSizeTargetFromName(QStringLiteral("typing")), FontSizeTarget::Typing);
    // Only names of a single target are recognised, so "both" gives no target.
    EXPECT_FALSE(fontSizeTargetFromName(QStringLiteral("both")).has_value());
}

} // namespace
