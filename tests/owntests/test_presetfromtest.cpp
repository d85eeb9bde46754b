#include "owntests/presetfromtest.h"
#include "stenofixture.h"
#include "typing/krutidev.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lekhora;
using namespace lekhora::owntests;

static const double kInf = std::numeric_limits<double>::infinity();

namespace {

// This id does not start with "own:", so Presets built from it get "remote-" ids and the feed
// subtitle.
const QString kFeedId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

// The record's 420 seconds, disabled backspace and passage differ from the base Presets' values,
// so each check can tell the record's figures from the base's.
TestRecord record(const QString& id, const QString& mode, const QString& language = kEnglish)
{
    TestRecord t;
    t.id = id;
    t.title = QStringLiteral("My passage");
    t.language = language;
    t.mode = mode;
    t.durationSeconds = 420;
    t.backspace = QStringLiteral("disabled");
    t.passage = QStringLiteral("The quick brown fox jumps over the lazy dog again and again.");
    return t;
}

// Treats the first input system that carries a passage override as the Kruti Dev one, and returns
// nullptr if none does.
const typing::InputSystem* krutiDevSystem(const typing::Preset& p)
{
    for (const typing::InputSystem& s : p.inputSystems)
        if (s.passageOverride)
            return &s;
    return nullptr;
}

class PresetFromTest : public test::WithStenoPresets {};

} // namespace

TEST_F(PresetFromTest, OwnTypingTestsUseTheGeneralTypingPresetWithTheirOwnFigures)
{
    TestRecord t = record("own:k1", kModePractice);
    // own:k1 becomes id and slug own-k1, and the title, duration, backspace mode and passage all
    // come from the record.
    const auto p = presetFromTest(presets, t);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, "own-k1");
    EXPECT_EQ(p->slug, "own-k1");
    EXPECT_EQ(p->subtitle, "Your own test");
    EXPECT_EQ(p->title, "My passage");
    EXPECT_EQ(p->durationSeconds, 420);
    EXPECT_EQ(p->backspaceMode, typing::BackspaceMode::Disabled);
    EXPECT_EQ(p->passage, t.passage);
    EXPECT_FALSE(p->marksMethod);  // the general Preset has one; own tests never do
    EXPECT_FALSE(p->speedMarksMethod);
    // No speed given: the base's 35 WPM (English) and 90 %.
    EXPECT_EQ(p->speedRequirement, 35);
    EXPECT_EQ(p->scoringProfile.passNetWpm, 35);
    EXPECT_EQ(p->accuracyRequirement, 90);

    // Figures on the record override the base: wpm sets both speedRequirement and the scoring
    // profile's passNetWpm, and accuracy sets both accuracyRequirement and passAccuracy.
    t.wpm = 42;
    t.accuracy = 97;
    const auto withFigures = presetFromTest(presets, t);
    EXPECT_EQ(withFigures->speedRequirement, 42);
    EXPECT_EQ(withFigures->scoringProfile.passNetWpm, 42);
    EXPECT_EQ(withFigures->accuracyRequirement, 97);
    EXPECT_EQ(withFigures->scoringProfile.passAccuracy, 97);

    // A Hindi typing test with no speed takes the base's 30 WPM for Hindi.
    const auto hindi = presetFromTest(presets, record("own:k2", kModePractice, kHindi));
    EXPECT_EQ(hindi->speedRequirement, 30);
    EXPECT_EQ(hindi->language, typing::Language::Hindi);
}

TEST_F(PresetFromTest, StenographyTestsUseTheirBoardOrTheGeneralStenographyPreset)
{
    const auto english = presetFromTest(presets, record("own:s1", kModeSteno));
    ASSERT_TRUE(english);
    EXPECT_EQ(english->speedRequirement, 80);
    EXPECT_EQ(english->category, typing::TestCategory::Stenography);
    EXPECT_EQ(english->durationSeconds, 420);  // own time
    EXPECT_EQ(presetFromTest(presets, record("own:s2", kModeSteno, kHindi))->speedRequirement, 70);

    TestRecord feed = record(kFeedId, kModeSteno);
    feed.board = "cbi-steno";
    const auto board = presetFromTest(presets, feed, QStringLiteral("cbi-steno"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->id, "remote-" + kFeedId + "--cbi-steno");
    EXPECT_EQ(board->subtitle, "From Vidhara");
    EXPECT_EQ(board->speedRequirement, 100);  // the board's stenography Preset
    EXPECT_EQ(board->durationSeconds, 420);

    // With no board argument the record's board is used, and an unknown one falls back to the
    // general English stenography Preset at 80 WPM.
    feed.board = "no-such-board";
    EXPECT_EQ(presetFromTest(presets, feed)->speedRequirement, 80);
}

TEST_F(PresetFromTest, ExamTestsKeepTheBoardsTimingAndRules)
{
    // The record's wpm and accuracy are set to values the board does not use, to show that an exam
    // test ignores them in favour of the board's.
    TestRecord t = record(kFeedId, kModeExam);
    t.wpm = 99;
    t.accuracy = 50;
    const auto cgl = presetFromTest(presets, t, QStringLiteral("ssc-cgl"));
    const auto base = presets.find("exam-cat-ssc-cgl-english");
    ASSERT_TRUE(cgl && base);
    EXPECT_EQ(cgl->id, "remote-" + kFeedId + "--ssc-cgl");
    EXPECT_EQ(cgl->durationSeconds, base->durationSeconds);
    EXPECT_EQ(cgl->backspaceMode, base->backspaceMode);
    EXPECT_EQ(cgl->speedRequirement, base->speedRequirement);
    EXPECT_EQ(cgl->accuracyRequirement, base->accuracyRequirement);
    EXPECT_EQ(cgl->scoringProfile, base->scoringProfile);
    EXPECT_EQ(cgl->title, "My passage");
    EXPECT_EQ(cgl->passage, t.passage);

    // The board from the address wins over the record's own; without either, rajasthan-ldc;
    // an unknown board falls back to rajasthan-ldc as well.
    t.board = "ssc-chsl";
    // With ssc-cgl passed in, the record's ssc-chsl board is ignored. Without the argument, the
    // record's board picks ssc-chsl's timing.
    EXPECT_EQ(presetFromTest(presets, t, QStringLiteral("ssc-cgl"))->durationSeconds, base->durationSeconds);
    EXPECT_EQ(presetFromTest(presets, t)->durationSeconds, presets.find("exam-cat-ssc-chsl-english")->durationSeconds);
    const auto ldc = presets.find("exam-cat-rajasthan-ldc-english");
    // With no board anywhere, or only an unknown one, the rajasthan-ldc exam Preset is the base.
    // Even so, the id still names the board that was passed in.
    t.board.reset();
    EXPECT_EQ(presetFromTest(presets, t)->backspaceMode, ldc->backspaceMode);
    EXPECT_EQ(presetFromTest(presets, t, QStringLiteral("nowhere"))->wordMethod, ldc->wordMethod);
    EXPECT_EQ(presetFromTest(presets, t, QStringLiteral("nowhere"))->id, "remote-" + kFeedId + "--nowhere");
    EXPECT_FALSE(presetFromTest(presets, t)->marksMethod);  // rajasthan-ldc carries marks; a feed test does not

    // A practice test opened from a board page is exam-like too.
    TestRecord practice = record(kFeedId, kModePractice);
    EXPECT_EQ(presetFromTest(presets, practice, QStringLiteral("ssc-cgl"))->durationSeconds, base->durationSeconds);
    // With no board, a practice feed test is not exam-like: it keeps its own 420 seconds, and its
    // id has no board suffix.
    EXPECT_EQ(presetFromTest(presets, practice)->durationSeconds, 420);
    EXPECT_EQ(presetFromTest(presets, practice)->id, "remote-" + kFeedId);
}

TEST_F(PresetFromTest, HindiPassagesAreUnicodeWithTheirOwnKrutiDevForm)
{
    TestRecord kd = record("own:h1", kModePractice, kHindi);
    kd.encoding = kEncodingKrutiDev;
    // This passage is typed in Kruti Dev. The Preset's passage is its Unicode conversion, and the
    // Kruti Dev system's override keeps the original text.
    kd.passage = QStringLiteral("dk;Z ge”kk djsa");
    const auto fromKrutiDev = presetFromTest(presets, kd);
    ASSERT_TRUE(fromKrutiDev);
    EXPECT_EQ(fromKrutiDev->passage, typing::krutiDevToUnicode(kd.passage));
    EXPECT_TRUE(fromKrutiDev->passage.startsWith(QStringLiteral("कार्य")));
    ASSERT_TRUE(krutiDevSystem(*fromKrutiDev));
    EXPECT_EQ(*krutiDevSystem(*fromKrutiDev)->passageOverride, kd.passage);

    TestRecord uni = record(kFeedId, kModeSteno, kHindi);
    uni.passage = QStringLiteral("कार्य करें");
    const auto fromUnicode = presetFromTest(presets, uni);
    EXPECT_EQ(fromUnicode->passage, uni.passage);
    // A Unicode passage goes the other way: the passage stays as it is, and the override holds its
    // Kruti Dev conversion.
    EXPECT_EQ(*krutiDevSystem(*fromUnicode)->passageOverride, typing::unicodeToKrutiDev(uni.passage).text);

    // A sign Kruti Dev cannot draw: the test still opens; that line stays unconverted.
    uni.passage = QStringLiteral("कार्य करें\nॐ शान्ति");
    const auto unconvertible = presetFromTest(presets, uni);
    ASSERT_TRUE(unconvertible);
    // Conversion works line by line: the line Kruti Dev can draw is converted, and the other stays
    // in Unicode, so the override still has both lines.
    const QStringList lines = krutiDevSystem(*unconvertible)->passageOverride->split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], typing::unicodeToKrutiDev(QStringLiteral("कार्य करें")).text);
    EXPECT_EQ(lines[1], QStringLiteral("ॐ शान्ति"));
}

TEST_F(PresetFromTest, RefusesBlankAndOverlongPassages)
{
    // A passage of only whitespace is refused, and so is one a character over
    // kMaxPassageCharacters. A passage of exactly the limit is accepted.
    TestRecord t = record("own:x", kModePractice);
    t.passage = " \n ";
    EXPECT_FALSE(presetFromTest(presets, t));
    t.passage = QString(kMaxPassageCharacters + 1, QLatin1Char('a'));
    EXPECT_FALSE(presetFromTest(presets, t));
    t.passage = QString(kMaxPassageCharacters, QLatin1Char('a'));
    EXPECT_TRUE(presetFromTest(presets, t));
}

// Duration is rounded to whole seconds, so 299.6 gives 300. A duration that rounds to zero (such
// as 0.4), is negative, exceeds kMaxDurationSeconds, or is NaN or infinite becomes
// kDefaultDurationSeconds. Speed must be above zero, and kMaxSpeedWpm + 1 already fails. Accuracy
// is kept from 0 to 100 inclusive and unset outside that range.
TEST(TestRecordFields, OutOfRangeFiguresFallBackToTheDefaults)
{
    EXPECT_EQ(sanitisedDuration(300), 300);
    EXPECT_EQ(sanitisedDuration(299.6), 300);
    for (double bad : {0.0, 0.4, -60.0, double(kMaxDurationSeconds) + 1, std::nan(""), kInf})
        EXPECT_EQ(sanitisedDuration(bad), kDefaultDurationSeconds) << bad;
    EXPECT_EQ(sanitisedSpeed(40), 40);
    for (double bad : {0.0, -1.0, kMaxSpeedWpm + 1, std::nan(""), kInf})
        EXPECT_FALSE(sanitisedSpeed(bad)) << bad;
    EXPECT_EQ(sanitisedAccuracy(0), 0);
    EXPECT_EQ(sanitisedAccuracy(100), 100);
    for (double bad : {-0.5, 100.5, std::nan(""), -kInf})
        EXPECT_FALSE(sanitisedAccuracy(bad)) << bad;
}
