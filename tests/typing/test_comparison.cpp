#include "comparisontesthelpers.h"
#include "examinercases.h"

#include "typing/comparison.h"
#include "typing/wordalignment.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <thread>

using namespace lekhora::typing;
using namespace lekhora::typing::test;
using Lines = std::vector<std::string>;

TEST(CompareTexts, ExaminerCases)
{
    for (const AlignmentCase& c : examinerCases())
        EXPECT_EQ(describe(compareTexts(c.passage, c.typed, c.profile)), c.expected) << c.name;
}

TEST(CompareTexts, EntryIdsIndexesAndSeparators)
{
    const auto entries = compareTexts("one two three four", "one  to four", englishTypingProfile());
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].id, "o0-t0");
    EXPECT_EQ(entries[0].typedSeparatorAfter, QString("  "));
    EXPECT_EQ(entries[0].separatorAfter, " ");
    EXPECT_EQ(entries[1].id, "o1-t1");
    EXPECT_EQ(entries[1].status, EntryStatus::HalfError);  // "to" for "two": one letter
    EXPECT_EQ(entries[2].id, "o2-missing");
    EXPECT_EQ(entries[2].originalIndex, 2);
    EXPECT_FALSE(entries[2].typedIndex.has_value());
    EXPECT_EQ(entries[3].id, "o3-t2");

    const auto extra = compareTexts("one", "one two\n", englishTypingProfile());
    ASSERT_EQ(extra.size(), 2u);
    EXPECT_EQ(extra[1].id, "extra-t1");
    EXPECT_EQ(extra[1].separatorAfter, "\n");  // an added word carries its typed separator
    EXPECT_FALSE(extra[1].original.has_value());

    const auto remaining = compareTexts("one two", "", englishTypingProfile());
    EXPECT_EQ(remaining[1].id, "o1-remaining");

    // Without remaining words the list stops at the last word reached.
    EXPECT_EQ(describe(compareTexts("one two three", "one", englishTypingProfile(), false)),
              Lines{"correct one|one"});
}

TEST(CompareTexts, MovedCopyTradesPlacesAndKeepsIds)
{
    // The typed copy ahead of its place takes the passage word; the later one is the repetition.
    const auto entries = compareTexts("one two three four five six", "one two three one two three four",
                                      englishTypingProfile());
    ASSERT_GE(entries.size(), 7u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(entries[k].typedIndex, k);
        EXPECT_EQ(entries[k].originalIndex, k);
        EXPECT_EQ(entries[k + 3].typedIndex, k + 3);
        EXPECT_FALSE(entries[k + 3].originalIndex.has_value());
        EXPECT_FALSE(entries[k + 3].original.has_value());
    }
    // Ids stay those the entries were made with: the copies ahead were added words.
    EXPECT_EQ(entries[0].id, "extra-t0");
    EXPECT_EQ(entries[3].id, "o0-t3");
}

TEST(CompareTexts, SpacingFaults)
{
    // A substituted word keeps its status but still records the spacing fault.
    const auto entries = compareTexts("alpha beta gamma", "zzzzz  beta gamma", englishTypingProfile());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].status, EntryStatus::Substituted);
    EXPECT_EQ(entries[0].halfErrorCategories, std::vector{HalfErrorCategory::Spacing});
    EXPECT_EQ(entries[0].typedSeparatorAfter, QString("  "));

    // The separator after the last typed word is never checked.
    EXPECT_EQ(describe(compareTexts("alpha beta", "alpha beta   ", englishTypingProfile())),
              (Lines{"correct alpha|alpha", "correct beta|beta"}));

    // Spacing switched off.
    ScoringProfile noSpacing = englishTypingProfile();
    noSpacing.spacingErrors = false;
    EXPECT_EQ(describe(compareTexts("alpha beta", "alpha  beta", noSpacing)),
              (Lines{"correct alpha|alpha", "correct beta|beta"}));
}

TEST(CompareTexts, CategorySwitches)
{
    ScoringProfile p;
    p.capitalizationErrors = false;
    p.punctuationErrors = false;
    p.minorSpellingErrors = false;
    // Faults that are not graded leave the word correct.
    EXPECT_EQ(describe(compareTexts("The quick, brown fox", "the quick brwn fox", p)),
              (Lines{"correct The|the", "correct quick,|quick", "correct brown|brwn", "correct fox|fox"}));

    // A Hindi class switched off is no mistake, even when it is more than one cluster.
    ScoringProfile hindi = stenographyProfile();
    hindi.halantErrors = false;
    EXPECT_EQ(describe(compareTexts("कर्ता", "करता", hindi)), Lines{"correct कर्ता|करता"});
    // ... but punctuation around it still counts.
    EXPECT_EQ(describe(compareTexts("कर्ता।", "करता", hindi)), Lines{"half-error कर्ता।|करता [punctuation]"});

    // A wider spelling allowance.
    ScoringProfile lenient = englishTypingProfile();
    lenient.minorSpellingMaxDistance = 2;
    EXPECT_EQ(describe(compareTexts("necessary", "neccesary", lenient)),
              Lines{"half-error necessary|neccesary [minorSpelling]"});
    EXPECT_EQ(describe(compareTexts("necessary", "neccesary", englishTypingProfile())),
              Lines{"substituted necessary|neccesary"});
}

TEST(CompareTexts, LookBackIsLimitedTo64PassageWords)
{
    // 70 distinct passage words typed in full, then the first one again: it lies 70 words back,
    // outside the window, so it stays an addition; the 10th lies within it and is a repetition.
    QStringList words;
    for (int i = 0; i < 70; ++i)
        words << QStringLiteral("w%1").arg(i);
    const QString passage = words.join(' ') + " end";
    const auto far = compareTexts(passage, words.join(' ') + " w0 end", englishTypingProfile());
    ASSERT_EQ(far.size(), 72u);
    EXPECT_EQ(far[70].status, EntryStatus::Extra);
    const auto near = compareTexts(passage, words.join(' ') + " w10 end", englishTypingProfile());
    EXPECT_EQ(near[70].status, EntryStatus::Repeated);
}

TEST(CompareTexts, LongestThenLatestRepetition)
{
    // "b c" after "d" occurs twice before the point reached; the longest match wins and covers
    // both added words.
    EXPECT_EQ(describe(compareTexts("a b c b c d e", "a b c b c d b c e", englishTypingProfile())),
              (Lines{"correct a|a", "correct b|b", "correct c|c", "correct b|b", "correct c|c", "correct d|d",
                     "repeated -|b", "repeated -|c", "correct e|e"}));
    // Part of a run can repeat while the rest stays added.
    EXPECT_EQ(describe(compareTexts("a b c d", "a b c b zz d", englishTypingProfile())),
              (Lines{"correct a|a", "correct b|b", "correct c|c", "repeated -|b", "extra -|zz", "correct d|d"}));
}

TEST(CompareTexts, DependsOnlyOnItsInputs)
{
    // Nothing is remembered between comparisons: the same pair compares the same after other
    // pairs (longer, Hindi, empty) and on another thread at the same time.
    const QString passage = "In the middle of the journey of our life I found myself within a dark wood.";
    const QString typed = "In the midle of the the journey of our lfe I found myself in a dark wood";
    const auto first = compareTexts(passage, typed, englishTypingProfile());
    ASSERT_FALSE(first.empty());

    const QString longPassage = passage.repeated(20);
    std::vector<Entry> fromThread;
    std::thread other([&] { fromThread = compareTexts(longPassage, typed.repeated(19), englishTypingProfile()); });
    compareTexts(QStringLiteral("राम ने कहा कि वह कल आएगा।"), QStringLiteral("राम ने कहा की वह आएगा"), englishTypingProfile());
    compareTexts(QString(), typed, englishTypingProfile());
    compareTexts(longPassage, QString(), englishTypingProfile());
    EXPECT_EQ(compareTexts(passage, typed, englishTypingProfile()), first);
    other.join();
    EXPECT_EQ(compareTexts(longPassage, typed.repeated(19), englishTypingProfile()), fromThread);
    EXPECT_EQ(compareTexts(passage, typed, englishTypingProfile()), first);
}

namespace {

QStringList sampleWords(int count, unsigned seed)
{
    static const QStringList vocabulary = QString("the board sets a speed test for every clerk and the candidate types "
                                                  "each word of the passage with care so that few mistakes remain")
                                              .split(' ');
    QStringList out;
    std::uint32_t state = seed;
    for (int i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        out << vocabulary[int((state >> 8) % std::uint32_t(vocabulary.size()))];
    }
    return out;
}

std::vector<WordToken> tokensOf(const QStringList& words) { return tokenize(words.join(' ')); }

} // namespace

TEST(WordAlignment, BandGivesTheSameResultWhenThePathStaysNearTheDiagonal)
{
    const QStringList passage = sampleWords(300, 7);
    QStringList typed = passage.mid(0, 280);
    typed.removeAt(40);               // a word left out
    typed.insert(100, "extra");       // one added
    typed[150] = typed[150] + "s";    // a slip
    typed.insert(200, typed[199]);    // one repeated
    const WordPairCoster coster(tokensOf(passage), tokensOf(typed), englishTypingProfile());
    const WordAlignment full = alignWords(coster, kMaxAlignmentCells);
    const WordAlignment banded = alignWords(coster, 300 * 40);  // a band of 20 words either side
    EXPECT_EQ(banded.passageWordsReached, full.passageWordsReached);
    ASSERT_EQ(banded.steps.size(), full.steps.size());
    for (size_t k = 0; k < full.steps.size(); ++k) {
        EXPECT_EQ(banded.steps[k].move, full.steps[k].move) << k;
        EXPECT_EQ(banded.steps[k].passageUsed, full.steps[k].passageUsed) << k;
    }
}

TEST(WordAlignment, BandStillUsesEveryTypedWordOfALongPaste)
{
    // Three times as many typed words as passage words, aligned within a narrow band.
    const QStringList passage = sampleWords(200, 3);
    const QStringList typed = sampleWords(600, 4);
    const WordPairCoster coster(tokensOf(passage), tokensOf(typed), englishTypingProfile());
    const WordAlignment a = alignWords(coster, 601 * 21);
    int typedUsed = 0;
    int passageUsed = 0;
    for (const WordStep& s : a.steps) {
        typedUsed += s.move != WordMove::Missing;
        passageUsed += s.move != WordMove::Extra;
        EXPECT_EQ(s.typedUsed, typedUsed);
        EXPECT_EQ(s.passageUsed, passageUsed);
    }
    EXPECT_EQ(typedUsed, 600);
    EXPECT_EQ(passageUsed, a.passageWordsReached);
}

TEST(CompareTexts, DoubledWordInARepeatingPassageDoesNotJumpACycle)
{
    // Board passages repeat their sample text; a doubled word must stay one added word instead of
    // sending the end point a whole cycle ahead with every word in between counted as missing.
    const QString passage = "one two three four five six one two three four five six";
    EXPECT_EQ(describe(compareTexts(passage, "one two two three", englishTypingProfile(), false)),
              (Lines{"correct one|one", "correct two|two", "repeated -|two", "correct three|three"}));

    // Skipping words to reach a later match is still read as omission when it pays for itself.
    const auto skipped = compareTexts("a b c d the e", "a b the", englishTypingProfile(), false);
    ASSERT_EQ(skipped.size(), 5u);
    EXPECT_EQ(skipped[2].status, EntryStatus::Missing);
    EXPECT_EQ(skipped[3].status, EntryStatus::Missing);
    EXPECT_EQ(skipped[4].status, EntryStatus::Correct);
}
