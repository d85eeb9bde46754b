/*
 * Checks how scoring profiles and marks methods are built, resolved and moved to and from JSON. A
 * profile starts from defaults; buildScoringProfile lays a board's settings over them, so anything
 * the board leaves unset keeps its default. accuracyMethodOf picks the accuracy method in force
 * from two fields. The JSON readers are lenient: they skip bad members, keep defaults in their
 * place and report the first problem. The marks readers instead refuse input that lacks a required
 * member.
 */
#include "typing/marksmethods.h"
#include "typing/scoringprofile.h"

#include <gtest/gtest.h>

using namespace lekhora::typing;
using nlohmann::ordered_json;

TEST(ScoringProfile, DefaultProfile)
{
    const ScoringProfile p = defaultScoringProfile();
    EXPECT_EQ(p.fullErrorPenalty, 1);
    EXPECT_EQ(p.halfErrorPenalty, 0.5);
    EXPECT_EQ(p.minorSpellingMaxDistance, 1);
    EXPECT_EQ(p.passNetWpm, 35);
    EXPECT_EQ(p.passAccuracy, 90);
    // Language-specific error categories stay unset by default rather than false.
    EXPECT_FALSE(p.capitalizationErrors.has_value());
    EXPECT_EQ(accuracyMethodOf(p), AccuracyMethod::Characters);
}

TEST(ScoringProfile, BuilderTakesBoardSettingsAndLeavesTheRestUnset)
{
    // A board with no settings of its own: default penalties, pass accuracy from the board.
    BoardScoringSettings plain;
    plain.accuracy = 0;
    // Only the pass speed is passed in; a board accuracy of 0 is taken as the pass accuracy.
    const ScoringProfile a = buildScoringProfile(35, plain);
    EXPECT_EQ(a.fullErrorPenalty, 1);
    EXPECT_EQ(a.halfErrorPenalty, 0.5);
    EXPECT_EQ(a.passNetWpm, 35);
    EXPECT_EQ(a.passAccuracy, 0);
    // The serialized form has only the five members that are always set. Optional members left
    // unset are omitted, not written as null.
    EXPECT_EQ(scoringProfileToJson(a).dump(),
              R"({"fullErrorPenalty":1,"halfErrorPenalty":0.5,"minorSpellingMaxDistance":1,"passNetWpm":35,"passAccuracy":0})");

    // A general Preset: no board, pass accuracy 90.
    EXPECT_EQ(buildScoringProfile(30).passAccuracy, 90);

    // A board with every setting (penalties 10/5, mistake-unit rules, speed-ratio accuracy).
    BoardScoringSettings strict;
    strict.accuracy = 0;
    strict.fullErrorPenalty = 10;
    strict.halfErrorPenalty = 5;
    strict.errorRelaxationPercent = 5;
    strict.minorSpellingIsFullMistake = true;
    strict.capMistakeUnitsPerWord = true;
    strict.accuracyFromSpeedRatio = true;
    strict.accuracyMethod = AccuracyMethod::SpeedRatio;
    strict.accuracyNote = QStringLiteral("Accuracy is net speed over gross speed.");
    strict.minimumStrokesFromPassSpeed = true;
    const ScoringProfile b = buildScoringProfile(30, strict);
    EXPECT_EQ(b.fullErrorPenalty, 10);
    EXPECT_EQ(b.halfErrorPenalty, 5);
    EXPECT_EQ(b.passNetWpm, 30);
    EXPECT_EQ(b.errorRelaxationPercent, 5);
    // errorGraceCount is not set on the board, so it stays unset in the profile.
    EXPECT_FALSE(b.errorGraceCount.has_value());
    EXPECT_EQ(b.minorSpellingIsFullMistake, true);
    EXPECT_EQ(b.capMistakeUnitsPerWord, true);
    EXPECT_EQ(b.accuracyMethod, AccuracyMethod::SpeedRatio);
    EXPECT_EQ(b.accuracyNote, strict.accuracyNote);
    EXPECT_EQ(b.minimumStrokesFromPassSpeed, true);
    EXPECT_FALSE(b.capitalizationErrors.has_value());
    EXPECT_FALSE(b.matraErrors.has_value());
}

TEST(ScoringProfile, AccuracyMethodInForce)
{
    ScoringProfile p;
    p.accuracyFromSpeedRatio = true;
    // With no accuracyMethod set, accuracyFromSpeedRatio selects SpeedRatio.
    EXPECT_EQ(accuracyMethodOf(p), AccuracyMethod::SpeedRatio);
    p.accuracyMethod = AccuracyMethod::ErrorPercent;
    // An explicit accuracyMethod takes precedence over accuracyFromSpeedRatio.
    EXPECT_EQ(accuracyMethodOf(p), AccuracyMethod::ErrorPercent);
    p.accuracyFromSpeedRatio = false;
    p.accuracyMethod.reset();
    // With neither field set, the method is Characters.
    EXPECT_EQ(accuracyMethodOf(p), AccuracyMethod::Characters);
    EXPECT_EQ(accuracyMethodDescription(AccuracyMethod::SpeedRatio),
              QStringLiteral("Accuracy = Net Speed ÷ Gross Speed × 100"));
}

TEST(ScoringProfile, JsonRoundTripKeepsEveryField)
{
    ScoringProfile p;
    p.fullErrorPenalty = 5;
    p.halfErrorPenalty = 2.5;
    p.passNetWpm = 25;
    p.passAccuracy = 97;
    p.errorRelaxationPercent = 5;
    p.errorGraceCount = 5;
    p.minorSpellingIsFullMistake = false;
    p.capMistakeUnitsPerWord = true;
    p.accuracyMethod = AccuracyMethod::CorrectWords;
    p.accuracyFromSpeedRatio = false;
    p.accuracyNote = QStringLiteral("शुद्धता");
    p.minimumStrokesFromPassSpeed = true;
    p.capitalizationErrors = false;
    p.punctuationErrors = false;
    p.spacingErrors = true;
    p.minorSpellingErrors = false;
    p.matraErrors = true;
    p.halantErrors = false;
    p.genderErrors = true;
    p.vachanErrors = true;
    QString error;
    // Every optional member is set, some of them to false, so the round trip shows that false
    // survives and is not dropped like an unset value.
    EXPECT_EQ(scoringProfileFromJson(scoringProfileToJson(p), &error), p);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST(ScoringProfile, LenientReading)
{
    QString error;
    // An empty object is the default profile.
    EXPECT_EQ(scoringProfileFromJson(ordered_json::object(), &error), defaultScoringProfile());
    EXPECT_TRUE(error.isEmpty());

    // Unusable members are skipped and the first one is named; the rest is still read.
    const auto json = ordered_json::parse(
        R"({"fullErrorPenalty":"ten","halfErrorPenalty":-1,"passNetWpm":40,"accuracyMethod":"bogus",
            "matraErrors":"yes","genderErrors":true,"unknownMember":1})");
    const ScoringProfile p = scoringProfileFromJson(json, &error);
    // Only the first bad member, fullErrorPenalty, is named in the error, even though
    // halfErrorPenalty, accuracyMethod and matraErrors are also refused.
    EXPECT_EQ(error, QStringLiteral("fullErrorPenalty must be a number of at least 0"));
    EXPECT_EQ(p.fullErrorPenalty, 1);
    // -1 fails the at-least-0 rule, so the default 0.5 stays.
    EXPECT_EQ(p.halfErrorPenalty, 0.5);
    EXPECT_EQ(p.passNetWpm, 40);
    EXPECT_FALSE(p.accuracyMethod.has_value());
    EXPECT_FALSE(p.matraErrors.has_value());
    // Valid members alongside the bad ones are still read, and unknownMember is ignored.
    EXPECT_EQ(p.genderErrors, true);

    error.clear();
    // A non-object yields the default profile together with an error.
    EXPECT_EQ(scoringProfileFromJson(ordered_json::array(), &error), defaultScoringProfile());
    EXPECT_FALSE(error.isEmpty());
}

TEST(ScoringProfile, BoardSettingsFromBoardObject)
{
    const auto board = ordered_json::parse(
        R"({"slug":"x","accuracy":93,"fullErrorPenalty":10,"errorGraceCount":5,
            "accuracyMethod":"errorPercent","accuracyNote":"Note.","capMistakeUnitsPerWord":true})");
    QString error;
    const BoardScoringSettings s = boardScoringSettingsFromJson(board, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(s.accuracy, 93);
    EXPECT_EQ(s.fullErrorPenalty, 10);
    // Members the board leaves out stay unset in its settings. The builder then fills them from
    // the defaults, as the 0.5 below shows.
    EXPECT_FALSE(s.halfErrorPenalty.has_value());
    EXPECT_EQ(s.errorGraceCount, 5);
    EXPECT_EQ(s.accuracyMethod, AccuracyMethod::ErrorPercent);
    EXPECT_EQ(s.accuracyNote, QStringLiteral("Note."));
    EXPECT_EQ(s.capMistakeUnitsPerWord, true);
    const ScoringProfile p = buildScoringProfile(35, s);
    EXPECT_EQ(p.halfErrorPenalty, 0.5);
    // The board's accuracy becomes the profile's pass accuracy. slug is not a scoring setting and
    // is ignored.
    EXPECT_EQ(p.passAccuracy, 93);
}

TEST(MarksMethods, JsonRoundTripAndValidation)
{
    // The members are id, maximumMarks, minimumPassingMarks, marksPerCorrectWord,
    // requiredDurationSeconds and passageWordLimit, the same order the JSON output shows.
    CorrectWordMarksMethod c{QStringLiteral("configured-rssb-ldc"), 25, 9, 0.0625, 600, 400};
    EXPECT_EQ(correctWordMarksMethodToJson(c).dump(),
              R"({"id":"configured-rssb-ldc","maximumMarks":25,"minimumPassingMarks":9,"marksPerCorrectWord":0.0625,"requiredDurationSeconds":600,"passageWordLimit":400})");
    EXPECT_EQ(correctWordMarksMethodFromJson(correctWordMarksMethodToJson(c)), c);

    SpeedBandMarksMethod s;
    s.qualifyingWpm = 25;
    s.bands = {{25, 10}, {26, 12}, {31, 15}, {36, 18}, {41, 21}, {46, 25}};
    EXPECT_EQ(speedBandMarksMethodFromJson(speedBandMarksMethodToJson(s)), s);

    // Bands given out of order are sorted; defaults fill the optional members.
    const auto shuffled = ordered_json::parse(R"({"qualifyingWpm":30,"bands":[{"minWpm":31,"marks":12},{"minWpm":30,"marks":10}]})");
    const auto read = speedBandMarksMethodFromJson(shuffled);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->id, QStringLiteral("speed-banded-marks"));
    EXPECT_EQ(read->maximumMarks, 25);
    EXPECT_EQ(read->requiredDurationSeconds, 600);
    // After sorting, the lowest minWpm comes first.
    EXPECT_EQ(read->bands.front().minWpm, 30);

    QString error;
    // The reader returns an empty optional. The error names the first missing required member.
    EXPECT_FALSE(correctWordMarksMethodFromJson(ordered_json::parse(R"({"maximumMarks":25})"), &error));
    EXPECT_EQ(error, QStringLiteral("minimumPassingMarks must be a number of at least 0"));
    error.clear();
    // A band without marks makes the whole method fail, and the error names the band's member, not
    // the method's.
    EXPECT_FALSE(speedBandMarksMethodFromJson(ordered_json::parse(R"({"qualifyingWpm":30,"bands":[{"minWpm":30}]})"), &error));
    EXPECT_EQ(error, QStringLiteral("marks must be a number of at least 0"));
}
