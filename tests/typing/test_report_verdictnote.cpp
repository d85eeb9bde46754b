// The verdict banner and the accuracy note of one report tell the same story: what the banner
// asks for is what decided the verdict, and the note never calls an accuracy the verdict checks
// a figure "for your own reference".

#include "support/presets.h"
#include "typing/report.h"
#include "typing/submitpipeline.h"

#include <gtest/gtest.h>

using namespace lekhora::typing;

namespace {

// The first words of the passage, every `wrongEvery`-th one misspelt, typed in `seconds`.
ReportModel reportOf(const Preset& preset, int words, int wrongEvery, int seconds)
{
    const InputSystem system = preset.inputSystems.front();
    const QString shown = passageShown(preset, system).text;
    QStringList typedWords = shown.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, words);
    for (int i = 0; wrongEvery > 0 && i < typedWords.size(); i += wrongEvery)
        typedWords[i] = QStringLiteral("qqq");
    SubmitRequest r;
    r.preset = preset;
    r.inputSystem = system;
    r.passageShown = shown;
    r.typed = typedWords.join(QLatin1Char(' '));
    r.secondsUsed = seconds;
    r.lengthSeconds = preset.durationSeconds;
    r.wordMethod = preset.wordMethod;
    const SubmittedAttempt attempt = submitAttempt(r);
    ReportInput input;
    input.preset = preset;
    input.inputSystem = system;
    input.passageShown = shown;
    input.typed = r.typed;
    input.score = attempt.score;
    return makeReport(input);
}

const QString kForReference = QStringLiteral("for your own reference");

} // namespace

TEST(ReportVerdictNote, ADictationShortOfAccuracySaysWhatItNeedsInBothPlaces)
{
    // Seven of the passage's words, two of them wrong, a few seconds after the dictation.
    const Preset preset = *lekhora::test::findPreset(QStringLiteral("steno-cat-ssc-steno-cd-english"));
    ASSERT_EQ(preset.scoringProfile.passAccuracy, 90);
    const ReportModel m = reportOf(preset, 7, 3, 5);
    ASSERT_TRUE(m.banner);
    EXPECT_EQ(m.banner->label, QStringLiteral("Fail"));
    ASSERT_LT(m.summary.accuracy, 90);
    EXPECT_TRUE(m.banner->line.contains(QStringLiteral("% more accuracy"))) << m.banner->line.toStdString();
    const QString note = plainText(m.speedPanel.accuracyNote);
    EXPECT_FALSE(note.contains(kForReference)) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("This test needs at least 90% accuracy to pass."))) << note.toStdString();
}

TEST(ReportVerdictNote, EveryBuiltInTestAsksOnlyForWhatDecidedItsVerdict)
{
    int checked = 0;
    for (const Preset& preset : lekhora::test::builtInCatalogue().builtInPresets()) {
        // A slow attempt with mistakes: short of speed everywhere, short of accuracy where asked.
        const ReportModel m = reportOf(preset, 30, 2, 600);
        if (!m.banner || m.banner->kind != BannerKind::Verdict || m.verdict.positive)
            continue;
        ++checked;
        const std::string id = preset.id.toStdString();
        const ScoringProfile& profile = preset.scoringProfile;
        const bool marksDecide = preset.marksMethod || preset.speedMarksMethod;
        const bool accuracyDecides = !marksDecide && profile.passAccuracy > 0;
        const bool accuracyShort = accuracyDecides && m.summary.accuracy < profile.passAccuracy;
        EXPECT_EQ(m.banner->line.contains(QStringLiteral("more accuracy")), accuracyShort) << id;
        EXPECT_EQ(m.banner->line.contains(QStringLiteral("more net WPM")), m.summary.netWpm < profile.passNetWpm) << id;
        if (!marksDecide)
            EXPECT_EQ(m.verdict.positive, m.summary.netWpm >= profile.passNetWpm && !accuracyShort) << id;
        const QString note = plainText(m.speedPanel.accuracyNote);
        if (accuracyDecides)
            EXPECT_FALSE(note.contains(kForReference)) << id << ": " << note.toStdString();
        // The figure shown to the student as the requirement is the one the verdict checks.
        if (accuracyDecides)
            EXPECT_EQ(preset.accuracyRequirement, profile.passAccuracy) << id;
        EXPECT_EQ(preset.speedRequirement, profile.passNetWpm) << id;
    }
    EXPECT_GT(checked, 50);
}
