// The word-by-word views of the result report: how entries are drawn and explained, the views'
// filters, the category groups, the self analysis and the error guide.

#include "comparisontesthelpers.h"

#include "typing/analysis.h"
#include "typing/comparison.h"
#include "typing/entrydisplay.h"
#include "typing/erroranalysis.h"
#include "typing/mistakeguide.h"
#include "typing/reportformat.h"
#include "typing/reportverdict.h"
#include "typing/resultviews.h"
#include "typing/wordstatistics.h"

#include <gtest/gtest.h>

using namespace lekhora::typing;
using namespace lekhora::typing::test;
using Strings = std::vector<std::string>;

namespace {

// Converts to std::string so that EXPECT_EQ compares plain strings and prints readable text when a
// check fails.
std::string s(const QString& text) { return text.toStdString(); }

// Builds an Entry by hand, with a single space as its passage separator, so the display functions
// can be checked on statuses and words that compareTexts might never produce together.
Entry entryWith(EntryStatus status, std::optional<QString> original, std::optional<QString> typed)
{
    Entry e;
    e.status = status;
    e.original = std::move(original);
    e.typed = std::move(typed);
    e.separatorAfter = QStringLiteral(" ");
    return e;
}

// Gives a half mistake whose word is typed correctly and whose only category is Spacing, so the
// passage separator and the typed separator are the only things spacingMark has to compare.
Entry spacingEntry(const QString& passageSeparator, const QString& typedSeparator)
{
    Entry e = entryWith(EntryStatus::HalfError, QStringLiteral("word"), QStringLiteral("word"));
    e.halfErrorCategories = {HalfErrorCategory::Spacing};
    e.separatorAfter = passageSeparator;
    e.typedSeparatorAfter = typedSeparator;
    return e;
}

} // namespace

// The words match, so the display shows no expected text. Only the typed newline where the passage
// has a space makes this a spacing half mistake, which is why the penalty line reads 0.5 and not
// 1.
TEST(ReportViews, EnterAfterAWordIsASpacingHalfMistakeWithoutBrackets)
{
    const ScoringProfile profile = englishTypingProfile();
    const auto entries = compareTexts("Hello world", "Hello\nworld", profile);
    const Entry& hello = entries.front();
    const EntryDisplay d = entryDisplay(hello);
    EXPECT_EQ(s(d.text), "Hello");
    EXPECT_FALSE(d.expected) << "the word itself is right";
    ASSERT_TRUE(d.spacing);
    EXPECT_EQ(s(d.spacing->mark), "↵ Enter");
    EXPECT_EQ(s(entryTooltip(hello)), "Spacing. Expected Hello; typed Hello. Enter pressed after this word (the passage "
                                      "continues on the same line).");
    // The spoken label is the tooltip with an invitation to open the details appended, so screen
    // readers hear the same explanation that is shown on hover.
    EXPECT_EQ(s(entrySpokenLabel(hello)), s(entryTooltip(hello)) + " Show error details.");

    const EntryDetails details = entryDetails(hello, profile);
    EXPECT_EQ(s(details.heading), "Spacing");
    EXPECT_EQ(s(details.expectedLine()), "Expected: Hello");
    EXPECT_EQ(s(details.typedLine()), "Typed: Hello");
    ASSERT_TRUE(details.spacing);
    EXPECT_EQ(s(details.spacing->mark), "↵ Enter");
    EXPECT_EQ(s(details.penaltyLine()), "Penalty: 0.5");
}

TEST(ReportViews, SpacingMarks)
{
    struct Case {
        QString passage, typed;
        std::string mark, explanation;
    };
    // Marks count the difference in whitespace characters. For example, "   \t" against " " gives
    // four minus one, or +3 spaces, so a tab counts as a space. An empty passage separator is
    // treated as one space, and "   " against " " gives −2.
    const Case cases[] = {
        {" ", "\n", "↵ Enter", "Enter pressed after this word (the passage continues on the same line)"},
        {"\n", " ", "¶ new para", "A new paragraph starts after this word, but Enter was not pressed"},
        {" ", "  ", "+1 space", "1 extra space typed after this word"},
        {" ", "   \t", "+3 spaces", "3 extra spaces typed after this word"},
        {"", "  ", "+1 space", "1 extra space typed after this word"},  // no separator reads as one space
        {"   ", " ", "−2 spaces", "2 spaces missing after this word"},
    };
    for (const Case& c : cases) {
        const auto mark = spacingMark(spacingEntry(c.passage, c.typed));
        ASSERT_TRUE(mark);
        EXPECT_EQ(s(mark->mark), c.mark);
        EXPECT_EQ(s(mark->explanation), c.explanation);
    }
    // An entry without the Spacing category gets no mark, even when it is a mistake.
    EXPECT_FALSE(spacingMark(entryWith(EntryStatus::Substituted, "a", "b")));
}

TEST(ReportViews, EntryDisplayByStatus)
{
    // "two" is dropped, "three" becomes "xyz" and "five" is added after the passage's last word.
    // This gives one entry of each display status at fixed indexes.
    const auto entries = compareTexts("one two three four", "one xyz four five", englishTypingProfile());
    ASSERT_EQ(describe(entries), (Strings{"correct one|one", "missing two|-", "substituted three|xyz",
                                          "correct four|four", "extra -|five"}));
    // A missing word draws empty text and carries the passage word as its expected text. An extra
    // word has no expected text at all.
    const EntryDisplay missing = entryDisplay(entries[1]);
    EXPECT_EQ(s(missing.text), "");
    EXPECT_EQ(s(*missing.expected), "two");
    const EntryDisplay substituted = entryDisplay(entries[2]);
    EXPECT_EQ(s(substituted.text), "xyz");
    EXPECT_EQ(s(*substituted.expected), "three");
    EXPECT_FALSE(entryDisplay(entries[4]).expected);
    EXPECT_EQ(s(entryTooltip(entries[1])), "missing. Expected two; typed nothing.");
    EXPECT_EQ(s(entryTooltip(entries[4])), "extra. Expected nothing; typed five.");

    // With nothing typed, the untyped words are "remaining": they are drawn with the passage text
    // but not marked as mistakes.
    const auto remaining = compareTexts("alpha beta", "", englishTypingProfile());
    EXPECT_EQ(s(entryDisplay(remaining[1]).text), "beta");
    EXPECT_FALSE(entryView(remaining, 1).marked);

    // A missing word is a full mistake, so its penalty is 1.
    const EntryDetails details = entryDetails(entries[1], englishTypingProfile());
    EXPECT_EQ(s(details.heading), "Missing");
    EXPECT_EQ(s(details.typedLine()), "Typed: Nothing");
    EXPECT_EQ(s(details.penaltyLine()), "Penalty: 1");
}

TEST(ReportViews, ViewsKeepLineBreaksAndFilterByStatus)
{
    // The second typed "one" is classed as repeated, not extra. "five", past the end of the
    // typing, is remaining, not missing.
    const auto entries = compareTexts("one two\nthree four five", "one one two\nthree six", englishTypingProfile());
    ASSERT_EQ(describe(entries), (Strings{"correct one|one", "repeated -|one", "correct two|two",
                                          "correct three|three", "substituted four|six", "remaining five|-"}));
    const std::vector<EntryView> views = entryViews(entries);
    // Views keep the passage's separator, so the line break after "two" survives even where the
    // typing differs.
    EXPECT_EQ(s(views[2].separator), "\n") << "the passage's line break follows two";
    EXPECT_EQ(viewEntries(entries, ResultTab::Combined), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The Original tab drops the typed-only repeated entry (index 1). The Typed tab drops the
    // remaining entry (index 5). Errors Only keeps repeated and substituted entries but not
    // remaining ones.
    EXPECT_EQ(viewEntries(entries, ResultTab::Original), (std::vector<int>{0, 2, 3, 4, 5}));
    EXPECT_EQ(viewEntries(entries, ResultTab::Typed), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(viewEntries(entries, ResultTab::ErrorsOnly), (std::vector<int>{1, 4}));
    // viewMessage returns nothing when the tab has entries to show, and a message only when the
    // tab would otherwise be empty.
    EXPECT_FALSE(viewMessage(entries, ResultTab::ErrorsOnly, true));

    const auto clean = compareTexts("one two", "one two", englishTypingProfile());
    EXPECT_EQ(viewMessage(clean, ResultTab::ErrorsOnly, true), "No errors found.");
    const auto empty = compareTexts("one two", "", englishTypingProfile());
    // An empty attempt explains itself on the Typed tab only. The Original tab still has the
    // passage to show.
    EXPECT_EQ(viewMessage(empty, ResultTab::Typed, false), "No text was entered.");
    EXPECT_FALSE(viewMessage(empty, ResultTab::Original, false));
}

TEST(ReportViews, CategoryGroupsCountEqualMistakesTogether)
{
    const ScoringProfile profile = englishTypingProfile();
    // "cat" is typed as "dog" twice, and "the" is followed by two spaces. This gives two equal
    // substitutions and one spacing half mistake on "the".
    const auto entries = compareTexts("cat sat on the mat cat ran", "dog sat on the  mat dog ran", profile);
    // The same mistake merges into one group, whose penalty is its count times the full penalty
    // passed in: 2 × 1 = 2.
    const auto groups = categoryGroups(entries, 1, 0.5);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(s(groups[0].label), "substituted");
    EXPECT_EQ(groups[0].count, 2);
    EXPECT_EQ(groups[0].penalty, 2);
    EXPECT_EQ(s(groups[1].label), "Spacing");
    EXPECT_EQ(s(groups[1].typedText()), "the +1 space");

    Analysis analysis = analyseEntries(entries, profile);
    // The analysis splits the groups into a full section and a half section. Labels are
    // capitalized here, unlike the raw group labels above.
    const CategoryAnalysis a = categoryAnalysis(analysis, profile);
    EXPECT_EQ(s(a.full.title), "Full Errors");
    EXPECT_EQ(a.full.total, 2);
    ASSERT_EQ(a.full.lines.size(), 1u);
    EXPECT_EQ(s(a.full.lines[0].label), "Substituted");
    EXPECT_EQ(s(a.full.lines[0].countLine), "2 occurrences · 2 penalty");
    EXPECT_EQ(s(a.full.lines[0].wordsLine), "Expected: cat · Typed: dog");
    EXPECT_EQ(s(a.half.title), "Half Errors");
    ASSERT_EQ(a.half.lines.size(), 1u);
    EXPECT_EQ(s(a.half.lines[0].countLine), "1 occurrence · 0.5 penalty");
    EXPECT_EQ(s(a.half.lines[0].wordsLine), "Expected: the · Typed: the +1 space");

    const auto missing = compareTexts("one two three", "one three", profile);
    const CategoryAnalysis m = categoryAnalysis(analyseEntries(missing, profile), profile);
    // A missing word has no typed text, so the words line shows a dash.
    EXPECT_EQ(s(m.full.lines[0].wordsLine), "Expected: two · Typed: —");
    EXPECT_TRUE(m.half.lines.empty());
    EXPECT_EQ(m.half.emptyMessage, "No errors in this section.");
}

TEST(ReportViews, WeakWordsAndCharactersAndThePracticePassage)
{
    const ScoringProfile profile = englishTypingProfile();
    // "the" is typed "teh" twice, and "cat" is typed "cta" once, so the expected and typed forms
    // of each mistake are both counted as weak words.
    const auto entries = compareTexts("the cat saw the cat", "teh cat saw teh cta", profile);
    const auto words = weakWords(entries);
    Strings shown;
    for (const CountedText& w : words)
        shown.push_back(s(w.display()));
    // the/teh twice, then cat and cta once each, in the order first met.
    EXPECT_EQ(shown, (Strings{"the (2×)", "teh (2×)", "cat (1×)", "cta (1×)"}));
    // The practice passage is the weak words joined by spaces, repeated three times and separated
    // by ". ".
    EXPECT_EQ(s(practicePassage(words)), "the teh cat cta. the teh cat cta. the teh cat cta");

    const auto characters = weakCharacters(entries);
    ASSERT_FALSE(characters.empty());
    EXPECT_EQ(s(characters[0].display()), "t (6×)");

    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("w%1").arg(i);
    // Twelve missing words yield only ten weak words, so the list is capped at 10.
    const auto lots = compareTexts(many.join(' '), "", profile);
    std::vector<Entry> missingOnly = lots;
    for (Entry& e : missingOnly)
        e.status = EntryStatus::Missing;
    EXPECT_EQ(weakWords(missingOnly).size(), 10u);

    const auto clean = compareTexts("one two", "one two", profile);
    // A clean attempt gets a fixed message in place of a practice passage, and every self-analysis
    // card is empty.
    const SelfAnalysis self = selfAnalysis(analyseEntries(clean, profile));
    EXPECT_EQ(s(self.practicePassage), "No mistakes are available for focused practice.");
    for (const SelfAnalysisCard& card : self.cards)
        EXPECT_TRUE(card.items.isEmpty()) << s(card.title);
    EXPECT_EQ(s(self.teacherAdvice),
              "Reserved for future institution feedback. No teacher data is stored in this phase.");
}

TEST(ReportViews, SelfAnalysisCards)
{
    const ScoringProfile profile = englishTypingProfile();
    // The cards come in a fixed order: repeated mistakes, weak words, weak characters, then the
    // practice words. The last card lists the weak words in the order they were first met.
    const Analysis analysis = analyseTexts("the cat saw the cat", "teh cat saw teh cta", profile);
    const SelfAnalysis self = selfAnalysis(analysis);
    ASSERT_EQ(self.cards.size(), 4u);
    EXPECT_EQ(s(self.cards[0].title), "Repeated mistakes");
    EXPECT_EQ(s(self.cards[0].items.first()), "the → teh (2×)");
    EXPECT_EQ(s(self.cards[1].title), "Weak words");
    EXPECT_EQ(s(self.cards[2].title), "Weak characters");
    EXPECT_EQ(s(self.cards[3].title), "Recommended next-practice words");
    EXPECT_EQ(self.cards[3].items, (QStringList{"the", "teh", "cat", "cta"}));
}

TEST(ReportViews, GuideReconcilesOrShowsTheDifference)
{
    const ScoringProfile profile = englishTypingProfile();
    // "tw" for "two" is a minor spelling half mistake, so the guide's total of 0.5 matches the
    // saved penalty.
    const Analysis clean = analyseTexts("one two three", "one tw three", profile);
    const GuideStatus ok = guideStatus(clean, profile);
    EXPECT_TRUE(ok.reconciled);
    EXPECT_EQ(s(ok.text), "Guide penalties reconcile with the saved score: 0.5.");

    // A substituted word followed by two spaces: one full mistake to the guide, plus a spacing half
    // mistake in the saved penalty.
    const Analysis odd = analyseTexts("one two three", "one xyz  three", profile);
    // The substitution costs 1 and the double space adds 0.5 of spacing penalty. The guide counts
    // only the 1, so the texts disagree and the status is not reconciled.
    ASSERT_EQ(odd.totalPenalty, 1.5);
    const GuideStatus red = guideStatus(odd, profile);
    EXPECT_FALSE(red.reconciled);
    EXPECT_EQ(s(red.text), "Guide penalty 1 does not reconcile with saved penalty 1.5.");
}

TEST(ReportViews, GuideListsTheKindsTheTestGrades)
{
    // Reduces the guide kinds to their labels so that the order and membership can be compared as
    // a whole list.
    auto keys = [](const std::vector<MistakeGuideKind>& kinds) {
        Strings out;
        for (const MistakeGuideKind& k : kinds)
            out.push_back(s(k.label));
        return out;
    };
    // The stenography profile adds Matra, Halant, Gender and Vachan kinds after the seven shared
    // kinds. The Hindi typing profile stops at Punctuation.
    EXPECT_EQ(keys(mistakeGuideKinds(stenographyProfile(), false)),
              (Strings{"Omission error", "Substitution error", "Addition error", "Repeated word error",
                       "Minor spelling error", "Spacing error", "Punctuation error", "Matra error",
                       "Halant (viram) error", "Gender error", "Vachan (number) error"}));
    EXPECT_EQ(keys(mistakeGuideKinds(hindiTypingProfile(), false)),
              (Strings{"Omission error", "Substitution error", "Addition error", "Repeated word error",
                       "Minor spelling error", "Spacing error", "Punctuation error"}));
    // With the second argument true, the English guide gains a Capitalization kind at index 5,
    // after Spacing.
    const auto english = mistakeGuideKinds(englishTypingProfile(), true);
    EXPECT_EQ(keys(english)[5], "Capitalization error");
    EXPECT_EQ(s(english[0].scoringCategory()), "Full mistake");
    EXPECT_EQ(s(english[0].spokenLabel()), "Omission error example: typed nothing; expected original word");
    EXPECT_EQ(s(english[2].spokenLabel()), "Addition error example: typed extra word; expected nothing");
    // The repeated-word example is drawn struck through on orange.
    EXPECT_TRUE(english[3].typedStruckThrough && english[3].typedOnOrange);
    EXPECT_EQ(s(english[4].scoringCategory()), "Half mistake");

    ScoringProfile strict = englishTypingProfile();
    // A maximum distance of 0 turns minor spelling tolerance off. The guide then marks that kind
    // as a full mistake and says it is scored as a substitution.
    strict.minorSpellingMaxDistance = 0;
    const MistakeGuideKind spelling = mistakeGuideKinds(strict, true)[4];
    EXPECT_TRUE(spelling.fullMistake);
    EXPECT_TRUE(spelling.explanation.endsWith(
        " Minor spelling tolerance is disabled for this test, so it is scored as a substitution."));
}

TEST(ReportViews, GradedCategoriesNotice)
{
    // The English typing profile returns no notice. The Hindi profile lists each enabled
    // half-mistake category.
    EXPECT_FALSE(gradedCategoriesNotice(englishTypingProfile()));
    EXPECT_EQ(s(*gradedCategoriesNotice(hindiTypingProfile())),
              "Graded for this attempt: Punctuation, Spacing, Minor spelling, Halant (viram). Wrong, missing, extra, and "
              "repeated words are always graded.");
    ScoringProfile none;
    // With every optional category switched off, the notice says that only whole-word mistakes are
    // graded.
    none.capitalizationErrors = none.punctuationErrors = none.spacingErrors = none.minorSpellingErrors = false;
    none.halantErrors = false;
    EXPECT_EQ(s(*gradedCategoriesNotice(none)), "Graded for this attempt: wrong, missing, extra, and repeated words "
                                                "only. Wrong, missing, extra, and repeated words are always graded.");
}

TEST(ReportViews, WordLengthLine)
{
    // The average divides the text's full length, spaces included, by its word count: 15 / 3 =
    // 5.00, and 8 / 3 = 2.67. The range gives the shortest and longest word. Text that is only
    // whitespace gets no line.
    EXPECT_EQ(wordLengthLine("  the cat sat  "), "Word Length: 5.00 (3-3 chars/word)");
    EXPECT_EQ(wordLengthLine("a bb ccc"), "Word Length: 2.67 (1-3 chars/word)");
    EXPECT_FALSE(wordLengthLine(" \n "));
}

TEST(ReportViews, ReportNumbers)
{
    // reportNumber rounds to one decimal and drops a trailing zero, so 6.02 becomes "6" and −0.01
    // shows as "0". exactNumber keeps every digit.
    EXPECT_EQ(s(reportNumber(42)), "42");
    EXPECT_EQ(s(reportNumber(2.5)), "2.5");
    EXPECT_EQ(s(reportNumber(6.02)), "6");
    EXPECT_EQ(s(reportNumber(0.15)), "0.2");
    EXPECT_EQ(s(reportNumber(-0.01)), "0");
    EXPECT_EQ(s(fixedTwoDecimals(8.5)), "8.50");
    EXPECT_EQ(s(exactNumber(0.0625)), "0.0625");
    // Durations under an hour print as m:ss (545 = 9·60 + 5). Longer ones print as h:mm:ss (3723 =
    // 3600 + 120 + 3). countWithNoun uses the plural for any count other than 1, including 1.5.
    EXPECT_EQ(s(reportDuration(545)), "9:05");
    EXPECT_EQ(s(reportDuration(3723)), "1:02:03");
    EXPECT_EQ(s(countWithNoun(1, "mistake")), "1 mistake");
    EXPECT_EQ(s(countWithNoun(1.5, "mistake")), "1.5 mistakes");
}
