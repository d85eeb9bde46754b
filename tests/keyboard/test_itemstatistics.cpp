/*
 * Checks the typing statistics for one item. Characters are compared with the target at the same
 * positions, and accuracy and words per minute are whole numbers rounded half up. Runs split the
 * typed part of the target where correctness changes, and completion and elapsed seconds handle
 * empty, reversed and unfinished cases.
 */
#include "keyboard/itemstatistics.h"

#include <gtest/gtest.h>

using namespace lekhora::keyboard;

TEST(ItemStatistics, CountsCorrectCharactersAtTheSamePositions)
{
    // a, s and d match, while g against f is one error, so 3 of 4 are correct.
    const ItemStatistics s = itemStatistics(QStringLiteral("asdg"), QStringLiteral("asdf jkl;"), 12);
    EXPECT_EQ(s.correct, 3);
    EXPECT_EQ(s.errors, 1);
    EXPECT_EQ(s.accuracy, 75);
    EXPECT_EQ(s.wpm, 4); // (4 / 5) / (12 / 60)
}

TEST(ItemStatistics, NothingTypedIsFullAccuracyAndNoSpeed)
{
    const ItemStatistics s = itemStatistics({}, QStringLiteral("asdf"), 30);
    EXPECT_EQ(s.accuracy, 100);
    EXPECT_EQ(s.errors, 0);
    EXPECT_EQ(s.wpm, 0);
}

TEST(ItemStatistics, RoundsHalvesUpAndGivesNoSpeedAtZeroSeconds)
{
    struct Case {
        const char* typed;
        const char* target;
        int seconds;
        int wpm;
        int accuracy;
    };
    const Case cases[] = {
        {"abcdefgh", "abcdefgX", 0, 0, 88},    // 7/8 = 87.5 -> 88
        {"abcdefgh", "abcdefgh", 64, 2, 100},  // (8/5)/(64/60) = 1.5 -> 2
        {"ab", "aX", 60, 0, 50},               // (2/5)/1 = 0.4 -> 0
        {"abc", "X", 60, 1, 0},                // typed past the target counts as errors
        {"abcdef", "abcdef", -5, 0, 100},      // a clock that ran backwards gives no speed
    };
    for (const Case& c : cases) {
        const ItemStatistics s = itemStatistics(QString::fromLatin1(c.typed), QString::fromLatin1(c.target), c.seconds);
        EXPECT_EQ(s.wpm, c.wpm) << c.typed << " " << c.seconds;
        EXPECT_EQ(s.accuracy, c.accuracy) << c.typed;
    }
}

TEST(ItemRuns, SplitsTheTypedPartOfTheTargetWhereCorrectnessChanges)
{
    // Runs hold target text, not typed text: the X at position 2 shows as the target's c, marked
    // wrong, and e is left out because only four characters were typed.
    const std::vector<ItemRun> runs = itemRuns(QStringLiteral("abXd"), QStringLiteral("abcde"));
    const std::vector<ItemRun> expected = {
        {0, 2, QStringLiteral("ab"), true},
        {2, 1, QStringLiteral("c"), false},
        {3, 1, QStringLiteral("d"), true},
    };
    EXPECT_EQ(runs, expected);
}

TEST(ItemRuns, HoldsTargetCharactersAndIgnoresTextPastTheEnd)
{
    EXPECT_TRUE(itemRuns({}, QStringLiteral("abc")).empty());
    const std::vector<ItemRun> runs = itemRuns(QStringLiteral("XYcdef"), QStringLiteral("abc"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, QStringLiteral("ab"));
    EXPECT_FALSE(runs[0].correct);
    EXPECT_EQ(runs[1].text, QStringLiteral("c"));
    EXPECT_TRUE(runs[1].correct);
}

TEST(ItemStatistics, CompletionAndElapsedSeconds)
{
    EXPECT_FALSE(isItemComplete({}, {}));
    EXPECT_FALSE(isItemComplete(QStringLiteral("ab"), QStringLiteral("abc")));
    // Completion goes by length: typing as many characters as the target finishes the item even
    // with a wrong one.
    EXPECT_TRUE(isItemComplete(QStringLiteral("abX"), QStringLiteral("abc")));

    // With the flag false the result is 0 even after 98 seconds; 1499 ms rounds down to 1 and 1500
    // ms up to 2; an end before the start gives 0.
    EXPECT_EQ(elapsedWholeSeconds(1000, 99000, false), 0);
    EXPECT_EQ(elapsedWholeSeconds(1000, 2499, true), 1);
    EXPECT_EQ(elapsedWholeSeconds(1000, 2500, true), 2);
    EXPECT_EQ(elapsedWholeSeconds(5000, 1000, true), 0);
}
