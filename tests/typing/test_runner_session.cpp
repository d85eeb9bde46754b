/*
 * Drives RunnerSession, which keeps one run's state (preset, mode, choices, typed text, backspace
 * count, timing), through start, propose, tick, submit and tryAgain. A ManualClock injected at
 * construction stands in for time, so each test moves it forward explicitly. Choices can change
 * only before start and, in exam mode, only once unlocked. submit yields the scored attempt at
 * most once per run, and tryAgain clears the typing for a new run.
 */
#include "typing/acceptedit.h"
#include "typing/clock.h"
#include "typing/hinditext.h"
#include "typing/presetcatalogue.h"
#include "typing/runnersession.h"
#include "support/testsupport.h"
#include "support/presets.h"

#include <gtest/gtest.h>

using namespace lekhora::typing;
using lekhora::keyboard::KeySound;

namespace {

// The real preset supplies the rules and labels; only the passage and length are replaced so the
// tests can type the whole text.
Preset shortEnglishExam()
{
    Preset p = lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-english")).value();
    p.passage = QStringLiteral("The office opens at nine.");
    p.durationSeconds = 600;
    return p;
}

TEST(RunnerSession, ExamLeftToRunOutUsesTheFullLength)
{
    // The clock starts at 5000 ms rather than zero, so the session must measure from when start is
    // called.
    ManualClock clock(5000);
    RunnerSession s(shortEnglishExam(), RunMode::Exam, clock);
    EXPECT_EQ(s.remainingSeconds(), 600);
    s.start();
    EXPECT_TRUE(s.propose(QStringLiteral("The office"), false, false).accepted);
    // 599.4 s in, 0.6 s remain and are shown rounded up to 1, so the time is not yet up.
    clock.advanceMs(599'400);
    EXPECT_FALSE(s.tick());
    EXPECT_EQ(s.remainingSeconds(), 1);
    clock.advanceMs(1'700);  // the last tick arrives late
    // At 601.1 s the tick reports the end of time, and the elapsed time is then held to the
    // 600-second length.
    EXPECT_TRUE(s.tick());
    EXPECT_EQ(s.remainingSeconds(), 0);
    const std::optional<SubmittedAttempt> done = s.submit();
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->score.elapsedSeconds, 600);
    EXPECT_EQ(done->attempt.durationSeconds, 600);
    EXPECT_EQ(done->attempt.presetId, QStringLiteral("exam-cat-ssc-chsl-english"));
    EXPECT_EQ(done->attempt.inputSystemLabel, QStringLiteral("English — QWERTY"));
    EXPECT_EQ(done->attempt.language, QStringLiteral("English"));
    // Submitting again (a tick after "Submit") changes nothing.
    EXPECT_FALSE(s.submit().has_value());
    // After submit, ticks report nothing more.
    EXPECT_FALSE(s.tick());
    EXPECT_EQ(s.remainingSeconds(), 0);
}

// In practice, setMinutes works before start and fixes the length for the run.
TEST(RunnerSession, PracticeStoresTheChosenLength)
{
    ManualClock clock;
    RunnerSession s(shortEnglishExam(), RunMode::Practice, clock);
    ASSERT_TRUE(s.setMinutes(5));
    EXPECT_EQ(s.remainingSeconds(), 300);
    s.start();
    EXPECT_FALSE(s.setMinutes(7));  // fixed once started
    s.propose(QStringLiteral("The office opens at nine."), false, false);
    clock.advanceMs(120'300);
    // 300 − 120.3 = 179.7 shows as 180 remaining, and 120.3 shows as 120 used.
    EXPECT_EQ(s.remainingSeconds(), 180);
    EXPECT_EQ(s.usedSeconds(), 120);
    const std::optional<SubmittedAttempt> done = s.submit();
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(done->score.elapsedSeconds, 120);
    EXPECT_EQ(done->attempt.durationSeconds, 300);
    EXPECT_EQ(done->attempt.fullMistakes, 0);
    EXPECT_EQ(done->attempt.accuracy, 100);
    // An early submit counts at least one second.
    s.tryAgain();
    // No time passes between start and submit here, yet the elapsed time is 1.
    s.start();
    s.propose(QStringLiteral("T"), false, false);
    EXPECT_EQ(s.submit()->score.elapsedSeconds, 1);
}

// Exam mode refuses changed choices until unlocked; practice mode refuses to unlock because
// nothing is locked.
TEST(RunnerSession, ExamRulesLockTheChoices)
{
    ManualClock clock;
    RunnerSession s(shortEnglishExam(), RunMode::Exam, clock);
    EXPECT_FALSE(s.setMinutes(3));
    EXPECT_FALSE(s.setBackspaceMode(BackspaceMode::Disabled));
    ASSERT_TRUE(s.setUnlocked(true));
    EXPECT_TRUE(s.setMinutes(3));
    EXPECT_TRUE(s.setBackspaceMode(BackspaceMode::Disabled));
    EXPECT_FALSE(parseBackspaceMode(QStringLiteral("sometimes")));  // no such rule reaches the session
    EXPECT_EQ(s.lengthSeconds(), 180);
    // resetChoices also drops the unlock and returns the length to the preset's 600 seconds.
    s.resetChoices();
    EXPECT_FALSE(s.choices().unlocked);
    EXPECT_EQ(s.lengthSeconds(), 600);
    RunnerSession practice(shortEnglishExam(), RunMode::Practice, clock);
    EXPECT_FALSE(practice.setUnlocked(true));
}

// As the outcomes show, the second argument switches the click sound and the third the mistake
// sound. A wrong key asks for a sound only when the mistake sound is on, and a backspace asks for
// none.
TEST(RunnerSession, TypingCountsBackspacesAndAsksForSounds)
{
    ManualClock clock;
    Preset p = shortEnglishExam();
    p.backspaceMode = BackspaceMode::Word;
    RunnerSession s(p, RunMode::Exam, clock);
    // Before start, every proposal is refused.
    EXPECT_FALSE(s.propose(QStringLiteral("T"), true, true).accepted);  // not started
    s.start();
    TypingOutcome o = s.propose(QStringLiteral("T"), true, true);
    EXPECT_TRUE(o.accepted);
    EXPECT_EQ(o.sound, KeySound::Click);
    o = s.propose(QStringLiteral("Tx"), true, false);
    EXPECT_TRUE(o.accepted);
    EXPECT_FALSE(o.sound.has_value());  // a mistake, but the mistake sound is off
    o = s.propose(QStringLiteral("Txx"), false, true);
    EXPECT_EQ(o.sound, KeySound::Mistake);
    // "Txx" → "Tx" is the only deletion accepted here, so the backspace count ends at 1.
    o = s.propose(QStringLiteral("Tx"), true, true);
    EXPECT_TRUE(o.accepted);
    EXPECT_TRUE(o.backspace);
    EXPECT_FALSE(o.sound.has_value());
    s.propose(QStringLiteral("The "), false, false);
    // With the Word rule, removing the space just typed reaches back into the finished word and is
    // refused.
    EXPECT_FALSE(s.propose(QStringLiteral("The"), false, false).accepted);  // back into the last word
    EXPECT_EQ(s.typed(), QStringLiteral("The "));
    EXPECT_EQ(s.backspaces(), 1);
    const QString tooLong = s.passage() + QLatin1Char('!');
    // One character past the passage length is refused.
    EXPECT_FALSE(s.propose(tooLong, false, false).accepted);
    // tryAgain clears the started flag, the typed text and the count, but keeps the choices.
    s.tryAgain();
    EXPECT_FALSE(s.started());
    EXPECT_TRUE(s.typed().isEmpty());
    EXPECT_EQ(s.backspaces(), 0);
    EXPECT_EQ(s.choices().backspaceMode, BackspaceMode::Word);
}

// The Hindi preset shows and takes its passage in the Kruti Dev legacy encoding, yet the score
// counts words after conversion to Unicode.
TEST(RunnerSession, KrutiDevIsScoredInUnicode)
{
    ManualClock clock;
    Preset p = lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-hindi")).value();
    RunnerSession s(p, RunMode::Exam, clock);
    ASSERT_EQ(s.inputSystem().inputEncoding, kKrutiDevEncoding);
    EXPECT_TRUE(s.passage().startsWith(QStringLiteral("f'k{kk O;fDr")));
    // Typing the first Kruti Dev words exactly gives correct Unicode words in the score.
    const QString firstWords = s.passage().section(QLatin1Char(' '), 0, 3);
    // Typing the first four space-separated words of the shown passage exactly gives four correct
    // words.
    s.start();
    ASSERT_TRUE(s.propose(firstWords, false, false).accepted);
    clock.advanceSeconds(60);
    const SubmittedAttempt done = s.submit().value();
    EXPECT_EQ(done.score.correctWords, 4);
    EXPECT_EQ(done.attempt.inputSystemLabel, QStringLiteral("Kruti Dev 010 — legacy encoding"));
    EXPECT_EQ(done.attempt.durationSeconds, 900);

    // Choosing another input system before the start shows the Unicode passage.
    s.tryAgain();
    // Index 1 selects the Unicode input system, and the passage is then shown in Unicode; once
    // started, the input system can no longer change.
    ASSERT_TRUE(s.chooseInputSystem(1));
    EXPECT_EQ(s.inputSystem().inputEncoding, kUnicodeEncoding);
    EXPECT_TRUE(s.passage().startsWith(QStringLiteral("शिक्षा")));
    s.start();
    EXPECT_FALSE(s.chooseInputSystem(0));
}

TEST(SubmitPipeline, SecondsUsed)
{
    // secondsUsed takes milliseconds and a length in seconds: it rounds half up (1500 → 2), counts
    // at least 1 second even for zero or negative time, and stops at the length (601000 → 600).
    EXPECT_EQ(secondsUsed(0, 600), 1);
    EXPECT_EQ(secondsUsed(1499, 600), 1);
    EXPECT_EQ(secondsUsed(1500, 600), 2);
    EXPECT_EQ(secondsUsed(120'400, 300), 120);
    EXPECT_EQ(secondsUsed(601'000, 600), 600);
    EXPECT_EQ(secondsUsed(-5000, 600), 1);
}

} // namespace
