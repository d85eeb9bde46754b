/*
 * Checks the word-level pieces of passage comparison. tokenize splits text into tokens carrying
 * the raw text, the core, a lowercased core, the stripped punctuation, the following separator and
 * an index. editDistance counts grapheme clusters, and classifyHindiDifference names a single
 * Devanagari difference. halfErrorCategoriesOf and pairCost turn a passage/typed token pair into
 * half-error categories and a cost under a scoring profile. WordPairCoster must give the same cost
 * as pairCostHundredths for every pair. The local token helper passes each single word through
 * tokenize, so every check sees the tokens real text would produce.
 */
#include "comparisontesthelpers.h"

#include "typing/wordpaircoster.h"
#include "typing/wordsimilarity.h"
#include "typing/wordtoken.h"

#include <gtest/gtest.h>


using namespace lekhora::typing;
using namespace lekhora::typing::test;

namespace {

// Returns the first token of raw, or a default-constructed WordToken when raw holds no word at
// all, as with an empty string.
WordToken token(const QString& raw)
{
    auto tokens = tokenize(raw);
    return tokens.empty() ? WordToken{} : tokens.front();
}

} // namespace

TEST(Tokenize, SplitsWordsAndSeparatesPunctuation)
{
    // Seven tokens come out: "Hello," in quotes, said, the, $100, man।, -- and ok. The leading
    // spaces make no token, and the trailing tab becomes the last token's separator.
    const auto t = tokenize("  \"Hello,\" said  the $100 man।\n-- ok\t");
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t[0].raw, "\"Hello,\"");
    EXPECT_EQ(t[0].core, "Hello");
    EXPECT_EQ(t[0].normalizedCore, "hello");
    // Marks stripped from both ends are gathered in order: the opening quote, the comma and the
    // closing quote.
    EXPECT_EQ(t[0].punctuation, "\",\"");
    EXPECT_EQ(t[0].separatorAfter, " ");
    EXPECT_EQ(t[0].index, 0);
    EXPECT_EQ(t[1].separatorAfter, "  ");
    EXPECT_EQ(t[3].core, "$100");  // symbols are not punctuation
    EXPECT_EQ(t[3].punctuation, "");
    EXPECT_EQ(t[4].raw, "man।");
    EXPECT_EQ(t[4].core, "man");  // the danda is punctuation
    EXPECT_EQ(t[4].punctuation, "।");
    EXPECT_EQ(t[4].separatorAfter, "\n");
    EXPECT_EQ(t[5].raw, "--");  // all punctuation: the word stands for itself
    EXPECT_EQ(t[5].core, "--");
    EXPECT_EQ(t[5].punctuation, "--");
    EXPECT_EQ(t[6].separatorAfter, "\t");
    EXPECT_EQ(t[6].index, 6);

    EXPECT_TRUE(tokenize("").empty());
    EXPECT_TRUE(tokenize(" \n\u3000 ").empty());
    EXPECT_EQ(tokenize("a\u00a0b").size(), 2u);  // a no-break space separates words
    // Only the leading "(" and the trailing "." are stripped; the ")" inside the word is not
    // counted as punctuation.
    EXPECT_EQ(tokenize("(a)b.").front().punctuation, "(.");
    EXPECT_EQ(countWords(" one  two\nthree "), 3);
}

TEST(EditDistance, CountsGraphemeClusters)
{
    EXPECT_EQ(editDistance("kitten", "sitting"), 3);
    EXPECT_EQ(editDistance("", "abc"), 3);
    EXPECT_EQ(editDistance("abc", "abc"), 0);
    EXPECT_EQ(editDistance("quick", "quik"), 1);
    // A consonant, halant and consonant form one cluster: च्छा against च्छी is one change.
    EXPECT_EQ(editDistance("अच्छा", "अच्छी"), 1);
    EXPECT_EQ(editDistance("कर्ता", "करता"), 2);
    EXPECT_EQ(editDistance("e\u0301", "e"), 1);  // a letter with a combining accent is one cluster
}

// Each case gives a passage word, a typed word and the expected class. nullopt means the pair
// falls in no class: the words are equal, a consonant changed, the text is not Devanagari, or
// there is more than one change.
TEST(HindiDifference, Classes)
{
    struct Case {
        QString passage;
        QString typed;
        std::optional<HindiDifference> expected;
    };
    const Case cases[] = {
        {"कर्ता", "करता", HindiDifference::Halant},     // halant left out
        {"करता", "कर्ता", HindiDifference::Halant},     // halant added
        {"अच्छा", "अच्छी", HindiDifference::Gender},    // ा → ी at the end
        {"अच्छी", "अच्छा", HindiDifference::Gender},
        {"आ", "ई", HindiDifference::Gender},
        {"लड़का", "लड़के", HindiDifference::Vachan},     // ा → े at the end
        {"लड़के", "लड़का", HindiDifference::Vachan},
        {"उन", "उनं", HindiDifference::Vachan},          // anusvara added at the end
        {"उनं", "उन", HindiDifference::Vachan},
        {"काम", "कीम", HindiDifference::Matra},         // ा → ी inside the word is a matra fault
        {"किताब", "कीताब", HindiDifference::Matra},
        {"कम", "काम", HindiDifference::Matra},          // matra added inside the word
        {"लड़का", "लड़कि", HindiDifference::Matra},      // word-final but not a gender/vachan pair
        {"काम", "काम", std::nullopt},
        {"काम", "नाम", std::nullopt},                   // consonant changed
        {"उनं", "उना", std::nullopt},                   // anusvara for a matra: not a matra sign
        {"work", "worc", std::nullopt},                 // not Devanagari
        {"काम", "kaam", std::nullopt},
        {"कमरा", "कामरी", std::nullopt},                // two changes
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyHindiDifference(token(c.passage), token(c.typed)), c.expected)
            << c.passage.toStdString() << " / " << c.typed.toStdString();
}

// Categories come out in a fixed order, with capitalization or spelling before punctuation.
// "quick." typed as "quik" is one deletion, so MinorSpelling, and the lost full stop adds
// Punctuation.
TEST(HalfErrorCategories, OrderAndSwitches)
{
    const ScoringProfile english = englishTypingProfile();
    using C = HalfErrorCategory;
    EXPECT_EQ(halfErrorCategoriesOf(token("The"), token("the,"), english),
              (std::vector{C::Capitalization, C::Punctuation}));
    EXPECT_EQ(halfErrorCategoriesOf(token("quick."), token("quik"), english),
              (std::vector{C::MinorSpelling, C::Punctuation}));
    EXPECT_TRUE(halfErrorCategoriesOf(token("quick"), token("slow"), english).empty());
    // Under the stenography profile the final ा → ी pair counts as Gender, and the lost comma adds
    // Punctuation.
    EXPECT_EQ(halfErrorCategoriesOf(token("अच्छा,"), token("अच्छी"), stenographyProfile()),
              (std::vector{C::Gender, C::Punctuation}));
    // Field unset: judged as spelling.
    EXPECT_EQ(halfErrorCategoriesOf(token("अच्छा"), token("अच्छी"), hindiTypingProfile()),
              std::vector{C::MinorSpelling});

    EXPECT_EQ(pairCost(token("The"), token("The"), english), 0);
    // Under the English profile a capitalization slip alone costs 0.45 rather than a full 1, while
    // unrelated words such as quick/slow cost 1.
    EXPECT_EQ(pairCost(token("The"), token("the"), english), 0.45);
    EXPECT_EQ(pairCost(token("The"), token("the"), hindiTypingProfile()), 0);  // similar, not graded
    EXPECT_EQ(pairCost(token("कर्ता"), token("करता"), hindiTypingProfile()), 0);  // similar by class
    EXPECT_EQ(pairCost(token("quick"), token("slow"), english), 1);
    EXPECT_TRUE(isSimilar(token("कर्ता"), token("करता"), 1));
    EXPECT_FALSE(isSimilar(token("quick"), token("quiet"), 1));
    // quick against quiet takes two substitutions, c→e and k→t, so the pair is similar at a limit
    // of 2 but not at 1.
    EXPECT_TRUE(isSimilar(token("quick"), token("quiet"), 2));
}

// The alignment uses interned words; its costs must equal the word-by-word rules for every pair.
TEST(WordPairCoster, AgreesWithPairCost)
{
    // The 39 words mix case, stripped punctuation, dashes, a symbol, Devanagari words of each
    // difference class, a precomposed é against e plus a combining accent, and a misspelling.
    // Every switch and distance rule therefore meets real pairs.
    const QStringList vocabulary = {
        "The", "the", "the,", "(the)", "quick", "quik", "Quick.", "quiet", "a", "A", "an", "-", "--", "–",
        "$100", "100", "कर्ता", "करता", "कर्ता।", "अच्छा", "अच्छी", "अच्छे", "लड़का", "लड़के", "लड़कों", "उन",
        "उनं", "काम", "कीम", "कम", "नाम", "आ", "ई", "e\u0301", "é", "necessary", "neccesary", "x", "।"};
    std::vector<WordToken> words;
    for (const QString& w : vocabulary)
        words.push_back(token(w));

    std::vector<ScoringProfile> profiles = {englishTypingProfile(), hindiTypingProfile(), stenographyProfile(),
                                            defaultScoringProfile()};
    // off turns off the punctuation, minor-spelling and gender half errors while widening the
    // spelling distance to 2. strict allows no spelling distance. Together they make the coster
    // follow the profile switches, not only the stock profiles.
    ScoringProfile off = stenographyProfile();
    off.punctuationErrors = false;
    off.minorSpellingErrors = false;
    off.genderErrors = false;
    off.minorSpellingMaxDistance = 2;
    profiles.push_back(off);
    ScoringProfile strict = englishTypingProfile();
    strict.minorSpellingMaxDistance = 0;
    profiles.push_back(strict);

    for (const ScoringProfile& profile : profiles) {
        // The same list serves as both the passage and the typed words, so the indices p and t
        // name the same vocabulary entries. All 39 × 39 pairs are checked under each of the six
        // profiles.
        WordPairCoster coster(words, words, profile);
        for (size_t p = 0; p < words.size(); ++p)
            for (size_t t = 0; t < words.size(); ++t)
                EXPECT_EQ(coster.cost(coster.passageWord(int(p)), coster.typedWord(int(t))),
                          pairCostHundredths(words[p], words[t], profile))
                    << words[p].raw.toStdString() << " / " << words[t].raw.toStdString();
    }
}
