/*
 * Checks the own-test form helpers one at a time: validateOwnTest with its ordered checks and the
 * message each one returns, buildOwnTest turning form fields into a TestRecord, the speed parser,
 * the id generator, and the kind helpers. Each validation case starts from validForm, which passes
 * every check, and changes only the field the case is about, so any message comes from that change
 * alone. The cases that pair two faults show the order of the checks: name first, then passage,
 * then time, then audio size.
 */
#include "owntests/owntestform.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace lekhora::owntests;

namespace {

// kTenWords is the shortest passage the checks accept, and kNineWords is one word short of it.
const QString kTenWords = QStringLiteral("one two three four five six seven eight nine ten");
const QString kNineWords = QStringLiteral("one two three four five six seven eight nine");

// The "valid" case shows that this form passes: a name, a ten-word passage, and every other field
// left at OwnTestForm's defaults.
OwnTestForm validForm()
{
    OwnTestForm f;
    f.name = QStringLiteral("Chapter 12");
    f.passage = kTenWords;
    return f;
}

} // namespace

TEST(OwnTestForm, ChecksInOrderAndStopsAtTheFirstFailure)
{
    // what labels the failure output, change edits a valid form, and message is the expected
    // result, where an empty QString means the form passes.
    struct Case {
        const char* what;
        std::function<void(OwnTestForm&)> change;
        QString message;
    };
    // Minutes are read as a number and rounded before the 1 to 120 range check, so 0.5 becomes 1
    // and passes while 120.5 becomes 121 and fails. Empty, non-numeric and infinite text all fail
    // that same check. In the last case "word " is five characters, so kMaxPassageCharacters / 5 +
    // 1 copies run past the character limit.
    const std::vector<Case> cases = {
        {"valid", [](OwnTestForm&) {}, QString()},
        {"blank name", [](OwnTestForm& f) { f.name = "   "; }, kNameMissingMessage},
        {"blank name beats a short passage", [](OwnTestForm& f) { f.name = ""; f.passage = "x"; }, kNameMissingMessage},
        {"nine words", [](OwnTestForm& f) { f.passage = kNineWords; }, kPassageTooShortMessage},
        {"nine words with padding", [](OwnTestForm& f) { f.passage = "\n  " + kNineWords + "  \t"; }, kPassageTooShortMessage},
        {"ten words", [](OwnTestForm& f) { f.passage = kTenWords; }, QString()},
        {"0 minutes", [](OwnTestForm& f) { f.minutes = "0"; }, kTimeOutOfRangeMessage},
        {"121 minutes", [](OwnTestForm& f) { f.minutes = "121"; }, kTimeOutOfRangeMessage},
        {"120 minutes", [](OwnTestForm& f) { f.minutes = "120"; }, QString()},
        {"1 minute", [](OwnTestForm& f) { f.minutes = "1"; }, QString()},
        {"0.4 rounds to 0", [](OwnTestForm& f) { f.minutes = "0.4"; }, kTimeOutOfRangeMessage},
        {"0.5 rounds to 1", [](OwnTestForm& f) { f.minutes = "0.5"; }, QString()},
        {"120.5 rounds to 121", [](OwnTestForm& f) { f.minutes = "120.5"; }, kTimeOutOfRangeMessage},
        {"empty minutes", [](OwnTestForm& f) { f.minutes = ""; }, kTimeOutOfRangeMessage},
        {"text minutes", [](OwnTestForm& f) { f.minutes = "ten"; }, kTimeOutOfRangeMessage},
        {"infinite minutes", [](OwnTestForm& f) { f.minutes = "inf"; }, kTimeOutOfRangeMessage},
        {"short passage beats bad time", [](OwnTestForm& f) { f.passage = "a"; f.minutes = "0"; }, kPassageTooShortMessage},
        {"audio at the limit", [](OwnTestForm& f) { f.audioBytes = 62914560; }, QString()},
        {"audio one byte over", [](OwnTestForm& f) { f.audioBytes = 62914561; }, kAudioTooBigMessage},
        {"bad time beats big audio", [](OwnTestForm& f) { f.minutes = "0"; f.audioBytes = 62914561; }, kTimeOutOfRangeMessage},
        {"passage over the length limit",
         [](OwnTestForm& f) { f.passage = QStringLiteral("word ").repeated(kMaxPassageCharacters / 5 + 1); },
         kPassageTooLongMessage},
    };
    // Each case gets a fresh valid form, so one case's change cannot leak into the next.
    for (const Case& c : cases) {
        OwnTestForm f = validForm();
        c.change(f);
        EXPECT_EQ(validateOwnTest(f), c.message) << c.what;
    }
}

TEST(OwnTestForm, BuildsTheOwnTestRecord)
{
    OwnTestForm f;
    // Ninety N's padded with spaces check that the title is trimmed and then cut to 80 characters.
    f.name = "  " + QString(90, QLatin1Char('N')) + "  ";
    // 7.6 minutes rounds to 8, which gives the 480 seconds checked below.
    f.minutes = "7.6";
    f.speed = "45";
    f.language = "English";
    f.encoding = kEncodingKrutiDev;  // ignored for English
    f.passage = "  " + kTenWords + "\n";
    f.audioBytes = 1000;

    const TestRecord t = buildOwnTest(f, OwnTestKind::Steno, "own:abc1");
    EXPECT_EQ(t.id, "own:abc1");
    EXPECT_EQ(t.title, QString(80, QLatin1Char('N')));
    EXPECT_EQ(t.mode, kModeSteno);
    EXPECT_EQ(t.durationSeconds, 480);
    EXPECT_EQ(t.wpm, 45);
    // The form carries no accuracy or board, so both optionals stay empty.
    EXPECT_FALSE(t.accuracy);
    EXPECT_FALSE(t.board);
    EXPECT_EQ(t.backspace, "full");
    EXPECT_EQ(t.encoding, kEncodingUnicode);
    // Leading spaces and the trailing newline are trimmed, leaving exactly kTenWords.
    EXPECT_EQ(t.passage, kTenWords);
    EXPECT_TRUE(t.hasAudio);

    // The same form is switched to Hindi, so the Kruti Dev encoding now takes effect. The Typing
    // kind gives practice mode, and clearing audioBytes turns hasAudio off.
    f.language = "Hindi";
    f.audioBytes.reset();
    const TestRecord hindi = buildOwnTest(f, OwnTestKind::Typing, "own:abc2");
    EXPECT_EQ(hindi.mode, kModePractice);
    EXPECT_EQ(hindi.encoding, kEncodingKrutiDev);
    EXPECT_FALSE(hindi.hasAudio);
    // A Hindi form set to Unicode stays Unicode, so the language alone does not force Kruti Dev.
    f.encoding = kEncodingUnicode;
    EXPECT_EQ(buildOwnTest(f, OwnTestKind::Typing, "own:abc3").encoding, kEncodingUnicode);
}

// speedFromText trims spaces and accepts fractions. Empty text, zero, words, negatives, NaN and a
// very large value all give no speed.
TEST(OwnTestForm, SpeedIsNoneWhenEmptyZeroOrNotANumber)
{
    for (const char* text : {"", "0", "abc", "-20", "nan", "100000"})
        EXPECT_FALSE(speedFromText(text)) << text;
    EXPECT_EQ(speedFromText(" 40 "), 40);
    EXPECT_EQ(speedFromText("32.5"), 32.5);
}

// A fixed seed makes the random part repeatable. The second call passes the same time and still
// differs, because the generator has moved on.
TEST(OwnTestForm, NewIdsAreOwnBase36TimeAndFourRandomCharacters)
{
    QRandomGenerator random(7);
    const QString id = newOwnTestId(1700000000000LL, random);
    EXPECT_TRUE(id.startsWith("own:" + QString::number(1700000000000LL, 36))) << id.toStdString();
    EXPECT_TRUE(QRegularExpression("^own:[0-9a-z]+$").match(id).hasMatch());
    // The length is 4 for "own:", plus the base-36 time, plus 4 random characters.
    EXPECT_EQ(id.size(), 4 + QString::number(1700000000000LL, 36).size() + 4);
    EXPECT_NE(id, newOwnTestId(1700000000000LL, random));
}

// ownTestKindFromQuery matches "steno" exactly, so anything else, including "Steno" and empty
// text, means Typing. isOfKind files steno mode under Steno, and both practice and exam under
// Typing.
TEST(OwnTestForm, KindComesFromTheQueryAndSplitsTheList)
{
    EXPECT_EQ(ownTestKindFromQuery("steno"), OwnTestKind::Steno);
    EXPECT_EQ(ownTestKindFromQuery("typing"), OwnTestKind::Typing);
    EXPECT_EQ(ownTestKindFromQuery("Steno"), OwnTestKind::Typing);
    EXPECT_EQ(ownTestKindFromQuery(""), OwnTestKind::Typing);
    TestRecord steno, practice, exam;
    steno.mode = kModeSteno;
    practice.mode = kModePractice;
    exam.mode = kModeExam;
    EXPECT_TRUE(isOfKind(steno, OwnTestKind::Steno));
    EXPECT_FALSE(isOfKind(steno, OwnTestKind::Typing));
    EXPECT_TRUE(isOfKind(practice, OwnTestKind::Typing));
    EXPECT_TRUE(isOfKind(exam, OwnTestKind::Typing));
}
