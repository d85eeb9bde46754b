#include "comparisontesthelpers.h"

#include "typing/comparison.h"
#include "typing/wordalignment.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace lekhora::typing;
using namespace lekhora::typing::test;
using Lines = std::vector<std::string>;

namespace {

struct AlignmentCase {
    const char* name;
    QString passage;
    QString typed;
    ScoringProfile profile;
    Lines expected;
};

} // namespace

TEST(CompareTexts, ExaminerCases)
{
    const ScoringProfile english = englishTypingProfile();
    const AlignmentCase cases[] = {
        {"repeated word typed twice", "The quick brown fox jumps over the lazy dog.", "The quick quick brown fox",
         english,
         {"correct The|The", "correct quick|quick", "repeated -|quick", "correct brown|brown", "correct fox|fox",
          "remaining jumps|-", "remaining over|-", "remaining the|-", "remaining lazy|-", "remaining dog.|-"}},
        {"stretch typed again from the start", "one two three four five six", "one two three one two three four",
         english,
         {"correct one|one", "correct two|two", "correct three|three", "repeated -|one", "repeated -|two",
          "repeated -|three", "correct four|four", "remaining five|-", "remaining six|-"}},
        {"stretch typed again from the middle", "alpha beta gamma delta epsilon zeta eta",
         "alpha beta gamma delta beta gamma epsilon", english,
         {"correct alpha|alpha", "correct beta|beta", "correct gamma|gamma", "correct delta|delta",
          "repeated -|beta", "repeated -|gamma", "correct epsilon|epsilon", "remaining zeta|-", "remaining eta|-"}},
        {"word left out", "one two three four five six", "one two four five", english,
         {"correct one|one", "correct two|two", "missing three|-", "correct four|four", "correct five|five",
          "remaining six|-"}},
        {"words added at the end", "one two three", "one two three four five", english,
         {"correct one|one", "correct two|two", "correct three|three", "extra -|four", "extra -|five"}},
        {"different words", "one two three", "xyz abc", english,
         {"substituted one|xyz", "substituted two|abc", "remaining three|-"}},
        {"spelling and spacing", "The quick brown fox jumps.", "The quik brown  fox", english,
         {"correct The|The", "half-error quick|quik [minorSpelling]", "half-error brown|brown [spacing]",
          "correct fox|fox", "remaining jumps.|-"}},
        {"capitalization and punctuation", "The quick brown fox jumps.", "the quick, brown fox", english,
         {"half-error The|the [capitalization]", "half-error quick|quick, [punctuation]", "correct brown|brown",
          "correct fox|fox", "remaining jumps.|-"}},
        {"line break for a space", "Hello world", "Hello\nworld", english,
         {"half-error Hello|Hello [spacing]", "correct world|world"}},
        {"two line breaks for one", "Hello\nworld again", "Hello\n\nworld again", english,
         {"correct Hello|Hello", "correct world|world", "correct again|again"}},
        {"Hindi classes in stenography", "वह अच्छा लड़का है और कर्ता भी", "वह अच्छी लड़के है और करता भी",
         stenographyProfile(),
         {"correct वह|वह", "half-error अच्छा|अच्छी [gender]", "half-error लड़का|लड़के [vachan]", "correct है|है",
          "correct और|और", "half-error कर्ता|करता [halant]", "correct भी|भी"}},
        // In a typing test the classes are ordinary spelling: one cluster apart is a minor
        // spelling fault; कर्ता/करता are two clusters apart (र्ता against र ता) and only similar.
        {"Hindi classes in a typing test", "वह अच्छा लड़का है और कर्ता भी", "वह अच्छी लड़के है और करता भी",
         hindiTypingProfile(),
         {"correct वह|वह", "half-error अच्छा|अच्छी [minorSpelling]", "half-error लड़का|लड़के [minorSpelling]",
          "correct है|है", "correct और|और", "correct कर्ता|करता", "correct भी|भी"}},
        {"nothing typed", "one two three", "", english,
         {"remaining one|-", "remaining two|-", "remaining three|-"}},
        {"only white space typed", "one two", " \n\t ", english, {"remaining one|-", "remaining two|-"}},
        {"empty passage", "", "one two", english, {"extra -|one", "extra -|two"}},
        {"both empty", "", "", english, {}},
        {"moved copy: a word typed ahead of its place", "one two three", "two one two three", english,
         {"extra -|two", "correct one|one", "correct two|two", "correct three|three"}},
        {"repetition too far back is an addition", "a b c d e f", "a b c d a e f", english,
         {"correct a|a", "correct b|b", "correct c|c", "correct d|d", "repeated -|a", "correct e|e",
          "correct f|f"}},
        {"punctuation-only words", "Yes - no", "Yes – no", english,
         {"correct Yes|Yes", "half-error -|– [minorSpelling,punctuation]", "correct no|no"}},
    };
    for (const AlignmentCase& c : cases)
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

TEST(CompareTexts, IsDeterministicAndStable)
{
    const QString passage = "In the middle of the journey of our life I found myself within a dark wood.";
    const QString typed = "In the midle of the the journey of our lfe I found myself in a dark wood";
    const auto first = compareTexts(passage, typed, englishTypingProfile());
    for (int run = 0; run < 3; ++run)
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
