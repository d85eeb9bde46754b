/*
 * Tests LearnSession, which holds one course's three item lists, keeps a stored index for each
 * step and tracks the typed text of the current item. Each test builds a small catalogue and
 * constructs a session from a LearnProgress of three indexes. It then switches steps with setStep,
 * moves within a step and feeds whole texts through proposeText with a time in milliseconds and
 * the two sound switches. Finally it reads back the outcome, the clock, the statistics and the
 * saved progress.
 */
#include "learn/learnsession.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::learn;
using namespace lekhora::keyboard;

namespace {

// Two lessons, three word sets and one paragraph, small enough that every clamp and end-of-list
// case can be reached by hand.
CourseCatalogue smallCourse()
{
    CourseCatalogue c;
    c.course = QStringLiteral("english");
    c.lessons = {{QStringLiteral("Lesson 1"), QStringLiteral("asdf")}, {QStringLiteral("Lesson 2"), QStringLiteral("jkl;")}};
    c.wordSets = {{QStringLiteral("Set A"), QStringLiteral("as all")},
                  {QStringLiteral("Set B"), QStringLiteral("ask sad")},
                  {QStringLiteral("Set C"), QStringLiteral("had gas")}};
    c.paragraphs = {{QStringLiteral("Para"), QStringLiteral("A lad.")}};
    return c;
}

} // namespace

TEST(LearnSession, ClampsStoredIndexesIntoTheLists)
{
    const CourseCatalogue c = smallCourse();
    // Each index is clamped into its own list: 5 in two lessons gives 1, -3 gives 0, and 9 in one
    // paragraph gives 0.
    const storage::LearnProgress clamped = clampProgress({5, -3, 9}, c);
    EXPECT_EQ(clamped, (storage::LearnProgress{1, 0, 0}));
    EXPECT_EQ(clampProgress({0, 2, 0}, c), (storage::LearnProgress{0, 2, 0}));
    // With empty lists every index falls to 0, never to -1.
    EXPECT_EQ(clampProgress({4, 4, 4}, CourseCatalogue{}), (storage::LearnProgress{0, 0, 0}));

    // The constructor clamps as well: word index 3 of three sets becomes 2 (Set C), the last one,
    // so next is off and previous is on.
    LearnSession s(c, {7, 3, 1});
    s.setStep(LearnStep::Words);
    ASSERT_NE(s.currentItem(), nullptr);
    EXPECT_EQ(s.currentItem()->title, QStringLiteral("Set C"));
    EXPECT_FALSE(s.canGoNext());
    EXPECT_TRUE(s.canGoPrevious());
}

TEST(LearnSession, StepsKeepTheirIndexesAndClearTheTypedText)
{
    const CourseCatalogue c = smallCourse();
    LearnSession s(c, {});
    // A new session opens on Instructions, which has no item and so nothing to move to.
    EXPECT_EQ(s.step(), LearnStep::Instructions);
    EXPECT_EQ(s.currentItem(), nullptr);
    EXPECT_FALSE(s.canGoNext());

    s.setStep(LearnStep::Keys);
    EXPECT_FALSE(s.canGoPrevious());
    // move reports whether the index changed, so it is false once the last lesson is reached.
    EXPECT_TRUE(s.move(+1));
    EXPECT_EQ(s.target(), QStringLiteral("jkl;"));
    EXPECT_FALSE(s.canGoNext());
    EXPECT_FALSE(s.move(+1)); // clamped at the last lesson
    s.proposeText(QStringLiteral("jk"), 1000, false, false);

    // Changing step drops the typed text and stops the clock, but each step keeps its own index,
    // as the progress {1, 2, 0} shows after going back.
    s.setStep(LearnStep::Words);
    EXPECT_TRUE(s.typed().isEmpty());
    EXPECT_FALSE(s.started());
    s.move(+2);
    s.setStep(LearnStep::Keys);
    EXPECT_EQ(s.progress(), (storage::LearnProgress{1, 2, 0}));
    EXPECT_TRUE(s.typed().isEmpty());
}

TEST(LearnSession, TypingPastTheTargetIsRefusedAndCorrectionIsFree)
{
    const CourseCatalogue c = smallCourse();
    LearnSession s(c, {});
    s.setStep(LearnStep::Keys);
    // Text equal to the target is accepted and marks the item complete; a longer text is refused
    // and the typed text stays as it was.
    EXPECT_TRUE(s.proposeText(QStringLiteral("asdf"), 0, false, false).accepted);
    EXPECT_TRUE(s.complete());
    EXPECT_FALSE(s.proposeText(QStringLiteral("asdfj"), 0, false, false).accepted);
    EXPECT_EQ(s.typed(), QStringLiteral("asdf"));
    // Shorter or wrong text within the target's length is still accepted, so deleting and retyping
    // inside the text is allowed.
    EXPECT_TRUE(s.proposeText(QStringLiteral("adf"), 0, false, false).accepted);
    EXPECT_TRUE(s.proposeText(QStringLiteral("aXdf"), 0, false, false).accepted);
    // At full length there is no next character, even though "aXdf" holds a wrong one.
    EXPECT_EQ(s.nextCharacter(), QString());
}

TEST(LearnSession, SoundsFollowTheLastCharacterOfALongerText)
{
    const CourseCatalogue c = smallCourse();
    LearnSession s(c, {});
    s.setStep(LearnStep::Keys);
    struct Case {
        const char* text;
        bool click, mistake;
        std::optional<KeySound> sound;
    };
    // The cases run in order on one session, so each text is compared with the one before it: a
    // shorter text is a deletion, and the last character of a longer one decides between click and
    // mistake.
    const Case cases[] = {
        {"a", true, false, KeySound::Click},
        {"aX", true, false, std::nullopt},      // wrong, mistake sound off
        {"a", true, true, std::nullopt},        // a deletion plays nothing
        {"aX", true, true, KeySound::Mistake},
        {"aXd", false, true, std::nullopt},     // right, click off
    };
    for (const Case& k : cases) {
        const EditOutcome out = s.proposeText(QString::fromLatin1(k.text), 0, k.click, k.mistake);
        EXPECT_TRUE(out.accepted);
        EXPECT_EQ(out.sound, k.sound) << k.text;
    }
}

TEST(LearnSession, FiguresClockAndProgress)
{
    const CourseCatalogue c = smallCourse();
    LearnSession s(c, {});
    s.setStep(LearnStep::Words);
    // Before the first edit the clock reads 0 and accuracy 100, whatever time is passed in.
    EXPECT_EQ(s.elapsedSeconds(50'000), 0);
    EXPECT_EQ(s.statistics(50'000).accuracy, 100);
    EXPECT_EQ(s.progressPercent(), 0);
    EXPECT_EQ(s.nextCharacter(), QStringLiteral("a"));

    // The clock starts at the first accepted edit, 10 000 ms, so at 22 000 ms it reads 12 seconds.
    s.proposeText(QStringLiteral("as"), 10'000, false, false); // starts the clock
    s.proposeText(QStringLiteral("as a"), 11'000, false, false);
    EXPECT_EQ(s.elapsedSeconds(22'000), 12);
    const ItemStatistics st = s.statistics(22'000);
    EXPECT_EQ(st.errors, 0);
    EXPECT_EQ(st.wpm, 4); // (4 / 5) / (12 / 60)
    EXPECT_EQ(s.progressPercent(), 67); // 4 of 6
    // After "as a" the next character of "as all" is l.
    EXPECT_EQ(s.nextCharacter(), QStringLiteral("l"));

    // restart clears the typing and stops the clock, so elapsed time falls back to 0.
    s.restart();
    EXPECT_FALSE(s.started());
    EXPECT_EQ(s.elapsedSeconds(99'000), 0);

    EXPECT_EQ(learnStepName(LearnStep::Paragraphs), QStringLiteral("Type Paragraphs"));
    // Instructions maps to no item kind.
    EXPECT_EQ(itemKindOf(LearnStep::Instructions), std::nullopt);
}
