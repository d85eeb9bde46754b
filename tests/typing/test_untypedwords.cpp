// What becomes of what was not typed: words a typing test did not reach, words a dictation never
// had transcribed, an attempt with nothing typed at all, and spelling checks on giant words.

#include "support/presets.h"
#include "typing/editdistance.h"
#include "typing/presetcatalogue.h"
#include "typing/report.h"
#include "typing/scoring.h"
#include "typing/submitpipeline.h"
#include "typing/wordsimilarity.h"

#include <gtest/gtest.h>

#include <random>

using namespace lekhora::typing;

namespace {

// Builds count distinct words, "word0 word1 …", joined by single spaces. Every word is unique, so
// a prefix of the passage aligns one to one, and count 45 ends at word44.
QString wordsPassage(int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QStringLiteral("word%1").arg(i);
    return words.join(QLatin1Char(' '));
}

// A built-in English typing test with a 45-word passage, made a dictation when asked.
SubmittedAttempt submitFirstWords(bool dictation, int typedWords, int seconds)
{
    // The preset is copied so that its passage and category can be changed. It is dereferenced
    // with no check, so the id must be in the test catalogue.
    Preset preset = *lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-english"));
    preset.passage = wordsPassage(45);
    if (dictation)
        preset.category = TestCategory::Stenography;
    SubmitRequest r;
    r.preset = preset;
    r.inputSystem = preset.inputSystems.front();
    r.passageShown = passageShown(preset, r.inputSystem).text;
    // Splits on single spaces and keeps fields 0 through typedWords−1, the first typedWords words:
    // 4 gives "word0 word1 word2 word3".
    r.typed = preset.passage.section(QLatin1Char(' '), 0, typedWords - 1);
    r.secondsUsed = seconds;
    r.lengthSeconds = preset.durationSeconds;
    r.wordMethod = preset.wordMethod;
    return submitAttempt(r);
}

} // namespace

// Four of the 45 words are typed, so 41 are left untyped. A dictation (Stenography category) books
// them as missing and as full mistakes. A typing test only reports them as remaining words and
// charges no mistakes.
TEST(UntypedWords, DictationCountsThemAsOmissionsTypingListsThemAsRemaining)
{
    const struct {
        const char* kind;
        bool dictation;
        int missing;
        int remaining;
    } cases[] = {
        {"dictation", true, 41, 0},   // the whole passage is dictated and due
        {"typing", false, 0, 41},     // a typing test runs out of time
    };
    for (const auto& c : cases) {
        const char* presetId = c.kind;
        const SubmittedAttempt s = submitFirstWords(c.dictation, 4, 3);
        EXPECT_EQ(s.score.analysis.counts.correct, 4) << presetId;
        EXPECT_EQ(s.score.analysis.counts.missing, c.missing) << presetId;
        EXPECT_EQ(s.score.analysis.remainingWords, c.remaining) << presetId;
        EXPECT_DOUBLE_EQ(s.attempt.fullMistakes, c.missing) << presetId;
    }
    // With 41 omissions charged as full mistakes, the short dictation fails.
    EXPECT_FALSE(submitFirstWords(true, 4, 3).attempt.passed);
    // A dictation transcribed in full has no omissions.
    EXPECT_EQ(submitFirstWords(true, 45, 120).score.analysis.counts.missing, 0);
}

TEST(UntypedWords, NothingTypedHasNoAccuracyAndNeverPasses)
{
    // One test of every accuracy method, with nothing typed or only white space.
    std::map<AccuracyMethod, const Preset*> byMethod;
    // emplace keeps the first preset found for each accuracy method, so each method is tried once.
    for (const Preset& p : lekhora::test::builtInCatalogue().builtInPresets())
        byMethod.emplace(accuracyMethodOf(p.scoringProfile), &p);
    // At least three distinct methods must exist, so the loop covers more than one scoring path.
    ASSERT_GE(byMethod.size(), 3u);
    for (const auto& [method, preset] : byMethod) {
        // An empty string and a string of spaces, newline and tab must both count as not
        // attempted.
        for (const QString& typed : {QString(), QStringLiteral("  \n\t ")}) {
            const Score s = scoreAttempt(typed, preset->passage, 600, WordMethod::Spaces, preset->scoringProfile,
                                         UntypedWords::Remaining);
            EXPECT_FALSE(s.attempted) << preset->id.toStdString();
            EXPECT_EQ(s.accuracy, 0) << preset->id.toStdString();
            EXPECT_FALSE(s.passed) << preset->id.toStdString();

            // The report is built from the zero score, and it must show the NotAttempted banner
            // instead of a pass or fail verdict.
            ReportInput input;
            input.preset = *preset;
            input.inputSystem = preset->inputSystems.front();
            input.passageShown = preset->passage;
            input.typed = typed;
            input.score = s;
            const ReportModel report = makeReport(input);
            ASSERT_TRUE(report.banner) << preset->id.toStdString();
            EXPECT_EQ(report.banner->kind, BannerKind::NotAttempted);
            EXPECT_EQ(report.banner->label, QStringLiteral("Not Attempted"));
        }
    }
    // One word typed is an attempt, judged as usual.
    const Preset& any = *byMethod.begin()->second;
    // A single typed character "x" is enough to make it an attempt, even though it matches no
    // passage word.
    EXPECT_TRUE(scoreAttempt(QStringLiteral("x"), any.passage, 60, WordMethod::Spaces, any.scoringProfile,
                             UntypedWords::Remaining)
                    .attempted);
}

// Checks boundedEditDistance against editDistanceOf on 4000 random pairs of up to 14 symbols from
// an alphabet of 4. The small alphabet makes matches common, and seed 7 makes any failure
// repeatable. The bounded result must equal the full distance up to limit, and must be limit+1
// beyond it: full 5 with limit 3 gives 4.
TEST(BoundedEditDistance, AgreesWithTheFullDistanceUpToTheLimit)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> length(0, 14);
    std::uniform_int_distribution<int> symbol(0, 3);
    for (int round = 0; round < 4000; ++round) {
        std::vector<int> a(size_t(length(rng)));
        std::vector<int> b(size_t(length(rng)));
        for (int& x : a)
            x = symbol(rng);
        for (int& x : b)
            x = symbol(rng);
        const int full = editDistanceOf(std::span<const int>(a), std::span<const int>(b));
        for (int limit = 0; limit <= 6; ++limit) {
            const int bounded = boundedEditDistance(std::span<const int>(a), std::span<const int>(b), limit);
            ASSERT_EQ(bounded, std::min(full, limit + 1)) << "round " << round << " limit " << limit;
        }
    }
}

// One substitution at 100000 is distance 1. Substitutions at 5, 100000 and 199990 give 3, which
// fails a limit of 2 and meets a limit of 3. Three appended characters are also 3, beyond 2.
TEST(BoundedEditDistance, GiantWordsAreJudgedWithinTheLimit)
{
    // The filed case: a 200,000-character word typed against another.
    const QString passage = QString(200000, QLatin1Char('a'));
    QString oneSlip = passage;
    oneSlip[100000] = QLatin1Char('b');
    QString threeSlips = oneSlip;
    threeSlips[5] = QLatin1Char('c');
    threeSlips[199990] = QLatin1Char('d');
    EXPECT_TRUE(withinEditDistance(passage, oneSlip, 1));
    EXPECT_FALSE(withinEditDistance(passage, threeSlips, 2));
    EXPECT_TRUE(withinEditDistance(passage, threeSlips, 3));
    EXPECT_FALSE(withinEditDistance(passage, passage + QStringLiteral("xyz"), 2));
    EXPECT_EQ(editDistance(QStringLiteral("kitten"), QStringLiteral("sitting")), 3);
}
