/*
 * Tests the scoring code. The character alignment compares typed grapheme clusters with the
 * passage. Word analysis classifies each passage and typed word and turns them into full and half
 * mistakes under a ScoringProfile. scoreAttempt combines these into speed, accuracy and a pass
 * verdict. summariseResult and the marks functions build further figures from a Score. A
 * full-table reference alignment and a seeded random generator check that alignClusterIds, with
 * its banded search, finds the same error and match counts.
 */
#include "comparisontesthelpers.h"

#include "typing/analysis.h"
#include "typing/characteralignment.h"
#include "typing/marks.h"
#include "typing/resultsummary.h"
#include "typing/rounding.h"
#include "typing/scoring.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <cmath>
#include <QStringList>

#include <utility>

using namespace lekhora::typing;
using namespace lekhora::typing::test;

namespace {

// 37 words, 222 code points, two of them differing from the passage only in capitalization.
std::pair<QString, QString> attemptWithTwoHalfMistakes()
{
    // 36 words of 5 letters, one of 6 and 36 spaces give 180 + 6 + 36 = 222 code points.
    QStringList typed;
    for (int i = 0; i < 37; ++i)
        typed << QStringLiteral("alpha");
    typed.last() = QStringLiteral("alphas");
    // The passage is copied after "alphas" is set, so it differs from the typed text only in the
    // two capitalised words.
    QStringList passage = typed;
    passage[3] = QStringLiteral("Alpha");
    passage[20] = QStringLiteral("Alpha");
    return {passage.join(' '), typed.join(' ')};
}

// The character alignment exactly as the rules state it, over the full table.
CharacterAlignment referenceAlignment(const std::vector<int>& a, const std::vector<int>& b)
{
    // edits is the least number of insertions, deletions and substitutions to reach a cell, and
    // matches is the most equal pairs among paths with that many edits.
    struct Cell {
        int edits;
        int matches;
    };
    const size_t m = a.size(), n = b.size();
    std::vector<std::vector<Cell>> t(m + 1, std::vector<Cell>(n + 1));
    // Row 0: reaching passage position j with nothing typed costs j edits, so passage text is
    // skipped at a cost.
    for (size_t j = 0; j <= n; ++j)
        t[0][j] = {int(j), 0};
    for (size_t i = 1; i <= m; ++i) {
        t[i][0] = {int(i), 0};
        for (size_t j = 1; j <= n; ++j) {
            const Cell d = t[i - 1][j - 1];
            // A diagonal step is a match when the clusters agree and otherwise a substitution.
            Cell best = a[i - 1] == b[j - 1] ? Cell{d.edits, d.matches + 1} : Cell{d.edits + 1, d.matches};
            // Deleting a typed cluster or skipping a passage cluster costs one edit; a tie in
            // edits keeps the path with more matches.
            for (Cell c : {Cell{t[i - 1][j].edits + 1, t[i - 1][j].matches},
                           Cell{t[i][j - 1].edits + 1, t[i][j - 1].matches}})
                if (c.edits < best.edits || (c.edits == best.edits && c.matches > best.matches))
                    best = c;
            t[i][j] = best;
        }
    }
    // The typed text is compared with the best passage prefix of any length j, so passage text
    // never reached is not counted as an error.
    Cell best = t[m][0];
    for (size_t j = 1; j <= n; ++j)
        if (t[m][j].edits < best.edits || (t[m][j].edits == best.edits && t[m][j].matches > best.matches))
            best = t[m][j];
    return {best.matches, best.edits};
}

} // namespace

// "The quik" (8 clusters) is aligned with the passage prefix "The quick": 8 matches plus one
// skipped "c" make 1 edit.
TEST(CharacterAlignment, JudgesOnlyWhatWasTyped)
{
    // "quik" for "quick": every typed cluster is right.
    EXPECT_EQ(alignCharacters("The quik", "The quick brown fox").correctCharacters, 8);
    EXPECT_EQ(alignCharacters("The quik", "The quick brown fox").errorCount, 1);
    // Empty typed text aligns with the empty prefix: no matches and no edits.
    EXPECT_EQ(alignCharacters("", "passage").correctCharacters, 0);
    EXPECT_EQ(alignCharacters("", "passage").errorCount, 0);
    // Nothing to match: every typed cluster is an edit.
    EXPECT_EQ(alignCharacters("abc", "").errorCount, 3);
    // Devanagari is counted in clusters.
    EXPECT_EQ(alignCharacters("शिक्षा", "शिक्षा व्यक्ति").correctCharacters, 2);
}

// The fixed seed makes every run draw the same 300 cases.
TEST(CharacterAlignment, BandedSearchEqualsFullTable)
{
    QRandomGenerator random(20240611);
    for (int round = 0; round < 300; ++round) {
        // Small alphabets make many ties; lengths up to a few hundred exercise the band growth.
        const int alphabet = 2 + int(random.bounded(4));
        const int n = int(random.bounded(round < 250 ? 40 : 400));
        std::vector<int> passage(size_t(n), 0);
        for (int& c : passage)
            c = int(random.bounded(alphabet));
        // The typed text: a mutated prefix of the passage, or unrelated text.
        std::vector<int> typed;
        // In one round in four, the typed text is random symbols (under 200) unrelated to the
        // passage.
        if (random.bounded(4) == 0) {
            typed.resize(random.bounded(200));
            for (int& c : typed)
                c = int(random.bounded(alphabet));
        } else {
            // Otherwise a random prefix of the passage is copied with errors. Out of 20 draws, 0
            // drops the symbol, 1 inserts a random symbol before the copy, 2 replaces it with a
            // random symbol, and the rest copy it.
            const int stop = n == 0 ? 0 : int(random.bounded(n + 1));
            for (int j = 0; j < stop; ++j) {
                const int r = int(random.bounded(20));
                if (r == 0)
                    continue;  // skipped
                if (r == 1)
                    typed.push_back(int(random.bounded(alphabet)));  // added
                typed.push_back(r == 2 ? int(random.bounded(alphabet)) : passage[size_t(j)]);
            }
        }
        const CharacterAlignment expected = referenceAlignment(typed, passage);
        const CharacterAlignment actual = alignClusterIds(typed, passage);
        ASSERT_EQ(actual.errorCount, expected.errorCount) << "round " << round;
        ASSERT_EQ(actual.correctCharacters, expected.correctCharacters) << "round " << round;
    }
}

TEST(Rounding, HalvesGoUp)
{
    EXPECT_EQ(roundHalfUp(44.5), 45);
    EXPECT_EQ(roundHalfUp(44.49), 44);
    // Halves go toward positive infinity, so −2.5 gives −2.
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    // This is the largest double below 0.5; rounding by adding 0.5 would give exactly 1.0 in
    // floating point, so it tests that this result stays 0.
    EXPECT_EQ(roundHalfUp(0.49999999999999994), 0);
    EXPECT_EQ(roundTo2Decimals(97.745), 97.75);
    EXPECT_EQ(roundTo2Decimals(8.5), 8.5);
}

// Every accuracy method is checked for an empty attempt: speeds are 0, efficiency is 100 and
// nothing is attempted. The 3 passage words ("one two three") and 13 characters all remain.
TEST(ScoreAttempt, EmptyTypedText)
{
    const QString passage = "one two three";
    for (AccuracyMethod method : {AccuracyMethod::Characters, AccuracyMethod::SpeedRatio,
                                  AccuracyMethod::ErrorPercent, AccuracyMethod::CorrectWords}) {
        ScoringProfile p;
        p.accuracyMethod = method;
        const Score s = scoreAttempt("", passage, 600, WordMethod::Characters, p);
        EXPECT_EQ(s.grossWpm, 0);
        EXPECT_EQ(s.netWpm, 0);
        EXPECT_EQ(s.efficiency, 100);
        EXPECT_EQ(s.accuracy, 0) << "nothing typed has no accuracy: " << accuracyMethodName(method).toStdString();
        EXPECT_FALSE(s.attempted);
        EXPECT_EQ(s.analysis.counts.remaining, 3);
        EXPECT_EQ(s.analysis.fullErrors, 0);
        EXPECT_EQ(s.analysis.halfErrors, 0);
        EXPECT_EQ(s.analysis.remainingCharacters, 13);
        EXPECT_FALSE(s.passed);
        p.passNetWpm = 0;
        p.passAccuracy = 0;
        // Even thresholds of zero, and Spaces words, do not pass an empty attempt.
        EXPECT_FALSE(scoreAttempt("", passage, 600, WordMethod::Spaces, p).passed) << "nothing typed never passes";
    }
}

TEST(ScoreAttempt, ZeroTimeCountsAsOneSecond)
{
    const Score s = scoreAttempt("abcde", "abcde", 0, WordMethod::Characters, englishTypingProfile());
    // "abcde" is one five-character word; timed as one second, that is 60 per minute, while
    // elapsedSeconds still reports 0.
    EXPECT_EQ(s.grossWpm, 60);
    EXPECT_EQ(s.netWpm, 60);
    EXPECT_EQ(s.elapsedSeconds, 0);
    // A negative or undefined time is no worse.
    EXPECT_EQ(scoreAttempt("abcde", "abcde", -5, WordMethod::Characters).grossWpm, 60);
    EXPECT_EQ(scoreAttempt("abcde", "abcde", std::nan(""), WordMethod::Characters).grossWpm, 60);
}

TEST(ScoreAttempt, KeystrokeWordsPenaltiesAndAllowances)
{
    const auto [passage, typed] = attemptWithTwoHalfMistakes();
    ASSERT_EQ(typed.size(), 222);
    ScoringProfile p = englishTypingProfile();
    const Score s = scoreAttempt(typed, passage, 60, WordMethod::Characters, p);
    EXPECT_EQ(s.totalCharacters, 222);
    // 222 ÷ 5 = 44.4 is shown as 44 words and 44 gross WPM. Two half mistakes make a penalty of 1.
    EXPECT_EQ(s.fiveCharacterWords, 44);
    EXPECT_EQ(s.spaceWords, 37);
    EXPECT_EQ(s.grossWpm, 44);
    EXPECT_EQ(s.analysis.fullErrors, 0);
    EXPECT_EQ(s.analysis.halfErrors, 2);
    EXPECT_EQ(s.analysis.totalPenalty, 1);
    EXPECT_EQ(s.netWpm, 43);  // round(44.4 − 1), from the unrounded gross
    EXPECT_EQ(s.efficiency, 98);
    EXPECT_EQ(s.correctWords, 35);
    EXPECT_EQ(s.correctCharacters, 220);  // the two lower-case letters do not match
    EXPECT_EQ(s.incorrectCharacters, 2);
    EXPECT_EQ(s.accuracy, 99);  // characters: round(220 ÷ 222 × 100)

    p.errorRelaxationPercent = 5;  // allowance 2.22 covers the penalty of 1
    EXPECT_EQ(scoreAttempt(typed, passage, 60, WordMethod::Characters, p).netWpm, 44);
    p.errorRelaxationPercent.reset();
    p.errorGraceCount = 1;  // a grace of one full mistake covers it too
    EXPECT_EQ(scoreAttempt(typed, passage, 60, WordMethod::Characters, p).netWpm, 44);
    p.errorGraceCount.reset();

    p.accuracyMethod = AccuracyMethod::ErrorPercent;
    // 97.75 equals 100 − 1 ÷ 44.4 × 100 = 97.748…, rounded to two places.
    EXPECT_EQ(scoreAttempt(typed, passage, 60, WordMethod::Characters, p).accuracy, 97.75);
    p.accuracyMethod = AccuracyMethod::SpeedRatio;
    // The speed ratio 43.4 ÷ 44.4 × 100 = 97.75 rounds half up to 98.
    EXPECT_EQ(scoreAttempt(typed, passage, 60, WordMethod::Characters, p).accuracy, 98);
    p.accuracyMethod = AccuracyMethod::CorrectWords;
    EXPECT_EQ(scoreAttempt(typed, passage, 60, WordMethod::Characters, p).accuracy, 94.59);  // 35 ÷ 37

    // Space-separated words: 37 words in a minute.
    const Score spaces = scoreAttempt(typed, passage, 60, WordMethod::Spaces, englishTypingProfile());
    EXPECT_EQ(spaces.grossWpm, 37);
    // 37 words a minute minus the penalty of 1 gives 36.
    EXPECT_EQ(spaces.netWpm, 36);
}

// The thresholds are inclusive: net 43 and accuracy 99 pass at exactly 43 and 99. Net 44 fails.
// Under ErrorPercent, 97.75 is below 98 and fails even though net 43 clears 40.
TEST(ScoreAttempt, VerdictNeedsSpeedAndAccuracy)
{
    const auto [passage, typed] = attemptWithTwoHalfMistakes();
    ScoringProfile p = englishTypingProfile();
    p.passNetWpm = 43;
    p.passAccuracy = 99;
    EXPECT_TRUE(scoreAttempt(typed, passage, 60, WordMethod::Characters, p).passed);
    p.passNetWpm = 44;
    EXPECT_FALSE(scoreAttempt(typed, passage, 60, WordMethod::Characters, p).passed);
    p.passNetWpm = 40;
    p.accuracyMethod = AccuracyMethod::ErrorPercent;
    p.passAccuracy = 98;
    EXPECT_FALSE(scoreAttempt(typed, passage, 60, WordMethod::Characters, p).passed);
}

TEST(ScoreAttempt, CharactersAccuracyCountsClusters)
{
    // Missing letters are not charged against typed clusters, so all 13 typed clusters count as
    // correct.
    const Score s = scoreAttempt("The quik brwn", "The quick brown fox", 60, WordMethod::Characters);
    EXPECT_EQ(s.totalCharacters, 13);
    EXPECT_EQ(s.correctCharacters, 13);
    EXPECT_EQ(s.accuracy, 100);
    const Score wrong = scoreAttempt("Thx quick", "The quick brown fox", 60, WordMethod::Characters);
    EXPECT_EQ(wrong.incorrectCharacters, 1);
    EXPECT_EQ(wrong.accuracy, 89);  // round(8 ÷ 9 × 100)
}

// A half-error word gives one half unit per category. Capping per word limits these to 2 half
// units. When minor spelling counts as a full mistake, the cap leaves that word 1 full and 0 half
// units, and without the cap 1 full and 1 half.
TEST(MistakeUnits, BoardRules)
{
    Entry word;
    word.status = EntryStatus::HalfError;
    word.halfErrorCategories = {HalfErrorCategory::Capitalization, HalfErrorCategory::Punctuation,
                                HalfErrorCategory::Spacing};
    ScoringProfile p;
    EXPECT_EQ(mistakeUnits(word, p), (MistakeUnits{0, 3}));
    p.capMistakeUnitsPerWord = true;
    EXPECT_EQ(mistakeUnits(word, p), (MistakeUnits{0, 2}));

    Entry spelling;
    spelling.status = EntryStatus::HalfError;
    spelling.halfErrorCategories = {HalfErrorCategory::MinorSpelling, HalfErrorCategory::Punctuation};
    p.minorSpellingIsFullMistake = true;
    EXPECT_EQ(mistakeUnits(spelling, p), (MistakeUnits{1, 0}));
    p.capMistakeUnitsPerWord.reset();
    EXPECT_EQ(mistakeUnits(spelling, p), (MistakeUnits{1, 1}));

    Entry substituted;
    substituted.status = EntryStatus::Substituted;
    substituted.halfErrorCategories = {HalfErrorCategory::Spacing};
    // A substituted word is one full unit, and its own spacing category adds nothing here.
    EXPECT_EQ(mistakeUnits(substituted, p), (MistakeUnits{1, 0}));
    Entry remaining;
    remaining.status = EntryStatus::Remaining;
    EXPECT_EQ(mistakeUnits(remaining, p), (MistakeUnits{0, 0}));
}

TEST(Analysis, CountsUnderEachRule)
{
    // "The" capitalization; "quick," punctuation; "brwn" spelling + spacing; "fxyz" substituted
    // with a spacing fault; "extra" added; "the" missing.
    const QString passage = "The quick brown fox jumps over the lazy dog";
    const QString typed = "the quick, brwn  fxyz  jumps extra over lazy";
    const ScoringProfile english = englishTypingProfile();
    const Analysis a = analyseTexts(passage, typed, english);
    EXPECT_EQ(describe(a.entries),
              (std::vector<std::string>{"half-error The|the [capitalization]", "half-error quick|quick, [punctuation]",
                                        "half-error brown|brwn [minorSpelling,spacing]",
                                        "substituted fox|fxyz [spacing]", "correct jumps|jumps", "extra -|extra",
                                        "correct over|over", "missing the|-", "correct lazy|lazy",
                                        "remaining dog|-"}));
    EXPECT_EQ(a.counts.halfError, 3);
    EXPECT_EQ(a.counts.substituted, 1);
    EXPECT_EQ(a.categoryCounts.spacing, 2);  // the substituted word's spacing fault counts too
    EXPECT_EQ(a.fullErrors, 3);              // substituted, missing, extra
    EXPECT_EQ(a.halfErrors, 5);              // every category occurrence
    // 3 full mistakes plus 5 halves of 0.5 each make 5.5.
    EXPECT_EQ(a.totalPenalty, 5.5);
    EXPECT_EQ(a.remainingWords, 1);
    EXPECT_EQ(a.remainingCharacters, 3);

    // Mistake units per word: the substituted word's spacing fault is no longer extra.
    ScoringProfile capped = english;
    capped.capMistakeUnitsPerWord = true;
    const Analysis b = analyseTexts(passage, typed, capped);
    // With the cap, "fxyz" loses its spacing half, so half errors go from 5 to 4.
    EXPECT_EQ(b.fullErrors, 3);
    EXPECT_EQ(b.halfErrors, 4);
    capped.minorSpellingIsFullMistake = true;
    const Analysis c = analyseTexts(passage, typed, capped);
    // Counting minor spelling as full moves "brwn" to a full mistake and, under the cap, drops its
    // spacing half: 4 full, and 2 halves left ("The" and "quick,").
    EXPECT_EQ(c.fullErrors, 4);
    EXPECT_EQ(c.halfErrors, 2);
}

TEST(Analysis, TopRepeatedMistakes)
{
    const QString passage = "a b c d e f g h i j";
    const QString typed = "a x c x e y g z i";
    const Analysis a = analyseTexts(passage, typed, englishTypingProfile());
    std::vector<RepeatedMistake> expected = {
        {"b → x", 1}, {"d → x", 1}, {"f → y", 1}, {"h → z", 1}};
    // Each label is "passage word → typed word", in passage order when every count is 1.
    EXPECT_EQ(a.topRepeatedMistakes, expected);

    // Counted by label, most frequent first, then in code-point order; five at most.
    const Analysis b = analyseTexts("the cat sat on the mat by the hat", "teh cat sat on teh mat by teh",
                                    englishTypingProfile());
    ASSERT_FALSE(b.topRepeatedMistakes.empty());
    // The three "teh" for "the" share one label and count 3.
    EXPECT_EQ(b.topRepeatedMistakes.front(), (RepeatedMistake{"the → teh", 3}));
    // Seven mistakes of one each: a → z, c → y, e → x, then the last passage word is paired with
    // the last typed word and the three before it are added.
    const Analysis many = analyseTexts("a b c d e f g", "z b y d x f w v u t", englishTypingProfile());
    std::vector<RepeatedMistake> firstFive = {
        {"Extra: u", 1}, {"Extra: v", 1}, {"Extra: w", 1}, {"a → z", 1}, {"c → y", 1}};
    // "Extra: …" sorts before "a → z" because capital E comes before lower-case letters in
    // code-point order.
    EXPECT_EQ(many.topRepeatedMistakes, firstFive);
}

TEST(ResultSummary, FiguresFromTheScore)
{
    const QString passage = "The quick brown fox jumps over the lazy dog.";
    const Score s = scoreAttempt("The quick quick brown fx", passage, 30, WordMethod::Characters,
                                 englishTypingProfile());
    // 4 is the backspace count, reported back unchanged.
    const ResultSummary r = summariseResult(passage, s, 4);
    EXPECT_EQ(r.totalCharacters, 44);
    EXPECT_EQ(r.typedCharacters, 24);
    EXPECT_EQ(r.passageWords, 9);
    EXPECT_EQ(r.totalWordsTyped, 5);
    EXPECT_EQ(r.correctWordsTyped, 3);
    EXPECT_EQ(r.repeatedWords, 1);
    EXPECT_EQ(r.halfMistakeWords, 1);  // fx for fox
    EXPECT_EQ(r.incorrectWordsTyped, 1);
    EXPECT_EQ(r.fullCategories.repetitions, 1);
    EXPECT_EQ(r.halfCategories.spelling, 1);
    EXPECT_EQ(r.remainingWords, 5);
    EXPECT_EQ(r.backspaces, 4);
    // 24 typed characters over 30 seconds: 24 ÷ 5 = 4.8 words in half a minute is 9.6 → 10 words
    // per minute. 24 × 2 = 48 characters per minute, and 48 × 60 = 2880 keystrokes per hour.
    EXPECT_EQ(r.grossWordsPerMinute, 10);
    EXPECT_EQ(r.grossCharactersPerMinute, 48);
    EXPECT_EQ(r.grossKeystrokesPerHour, 2880);
    EXPECT_EQ(r.netWordsPerMinute, 6);
    EXPECT_EQ(r.netKeystrokesPerHour, r.netCharactersPerMinute * 60);
    EXPECT_EQ(r.penaltyAdjustedNetWpm, s.netWpm);
    EXPECT_EQ(r.errorPercentage, 100 - s.accuracy);
}

TEST(Marks, CorrectWordMarks)
{
    // The expected marks match correct words × 0.05 with a ceiling of 25: 480 → 24 qualifies, 170
    // → 8.5 does not, and 900 stops at 25.
    const CorrectWordMarksMethod english{"configured-rssb-ldc", 25, 9, 0.05, 600, 500};
    Score s;
    s.elapsedSeconds = 600;
    s.correctWords = 480;
    CorrectWordMarks m = correctWordMarks(s, english);
    EXPECT_EQ(m.marksObtained, 24);
    EXPECT_TRUE(m.qualified);
    EXPECT_TRUE(m.durationMatches);
    EXPECT_FALSE(m.durationWarning.has_value());
    s.correctWords = 170;
    m = correctWordMarks(s, english);
    EXPECT_EQ(m.marksObtained, 8.5);
    EXPECT_FALSE(m.qualified);
    s.correctWords = 900;
    EXPECT_EQ(correctWordMarks(s, english).marksObtained, 25);

    s.elapsedSeconds = 545;
    m = correctWordMarks(s, english);
    // 545 seconds differs from the 600 the method was set up for, so a warning with the time as
    // 9:05 is given.
    EXPECT_FALSE(m.durationMatches);
    EXPECT_EQ(m.durationWarning, QString("This marks calculation is designed for a 10-minute configured typing test. "
                                         "This attempt used 9:05, so compare it cautiously."));
}

// Each band pairs a starting net WPM with its marks, and the highest band whose start is at or
// below the net speed applies: 35 falls in the band from 31 and gets 12, and 60 gets 25. Below the
// qualifying 30, the marks are 0.
TEST(Marks, SpeedBandMarks)
{
    SpeedBandMarksMethod english;
    english.qualifyingWpm = 30;
    english.bands = {{30, 10}, {31, 12}, {36, 15}, {41, 18}, {46, 21}, {51, 25}};
    Score s;
    s.elapsedSeconds = 600;
    s.grossWpm = 70;
    for (auto [net, marks, qualified] : {std::tuple{29, 0.0, false}, {30, 10.0, true}, {35, 12.0, true},
                                         {60, 25.0, true}}) {
        s.netWpm = net;
        const SpeedBandMarks m = speedBandMarks(s, english);
        EXPECT_EQ(m.marksObtained, marks) << net;
        EXPECT_EQ(m.qualified, qualified) << net;
        EXPECT_EQ(m.actualWpm, net);
        EXPECT_EQ(m.grossWpm, 70);
    }
    // 59.6 seconds is shown as 1:00 in the warning.
    s.elapsedSeconds = 59.6;
    EXPECT_EQ(speedBandMarks(s, english).durationWarning,
              QString("This marks scale is designed for a 10-minute typing test. This attempt used 1:00, so "
                      "compare it cautiously."));
    EXPECT_EQ(formatElapsedMinutes(-3), "0:00");
    // Minutes do not roll over into hours, and negative times show as 0:00.
    EXPECT_EQ(formatElapsedMinutes(3725), "62:05");
}

TEST(ScoreAttempt, UnusualTextsNeverFail)
{
    // A profile parsed from an empty JSON object is used so that every setting takes its fallback.
    const ScoringProfile empty = scoringProfileFromJson(nlohmann::ordered_json::object());
    struct Case {
        QString passage;
        QString typed;
    };
    // Empty, whitespace-only and punctuation-only texts, typing without a passage, and stray
    // combining marks must all give finite and in-range results.
    const Case cases[] = {{"", ""}, {"   ", "  \n "}, {"! ? ...", ". , ;"}, {"", "typed without passage"},
                          {"\u0915\u094D", "\u094D\u094D\u094D"}, {"a\u0000b", "a\u0000b"}};
    for (const Case& c : cases) {
        const Score s = scoreAttempt(c.typed, c.passage, 0, WordMethod::Characters, empty);
        EXPECT_GE(s.netWpm, 0);
        EXPECT_TRUE(std::isfinite(s.accuracy));
        EXPECT_LE(s.efficiency, 100);
        const ResultSummary r = summariseResult(c.passage, s, 0);
        EXPECT_TRUE(std::isfinite(r.grossWordsPerMinute));
    }
}

TEST(ScoreAttempt, HundredThousandWordPaste)
{
    // A paste far longer than the passage: every word beyond the passage is an addition.
    const QString passage = "The quick brown fox jumps over the lazy dog.";
    QStringList words;
    for (int i = 0; i < 100000; ++i)
        words << QStringLiteral("w%1").arg(i % 997);
    // Each of the 100000 words is one of 997 values ("w0" to "w996").
    const Score s = scoreAttempt(words.join(' '), passage, 60, WordMethod::Characters, englishTypingProfile());
    EXPECT_EQ(s.spaceWords, 100000);
    EXPECT_EQ(s.netWpm, 0);
    // Every typed word has to be accounted for as extra, substituted or repeated, and every one of
    // the 9 passage words as remaining, substituted or missing.
    EXPECT_EQ(s.analysis.counts.extra + s.analysis.counts.substituted + s.analysis.counts.repeated, 100000);
    EXPECT_EQ(s.analysis.counts.remaining + s.analysis.counts.substituted + s.analysis.counts.missing, 9);
}

TEST(CharacterAlignment, OversizedInputsTakeTheBandedAlignment)
{
    // 300,000 typed clusters against 2,000: the exact search would pass the cell budget.
    std::vector<int> typed(300000);
    std::vector<int> passage(2000);
    for (size_t i = 0; i < typed.size(); ++i)
        typed[i] = int(i * 7 % 11);
    for (size_t j = 0; j < passage.size(); ++j)
        passage[j] = int(j * 5 % 11);
    const CharacterAlignment a = alignClusterIds(typed, passage);
    // At most 2000 typed clusters can match, so at least 298000 must count as errors, and the
    // count cannot go above the 300000 typed.
    EXPECT_GE(a.errorCount, 298000);
    EXPECT_LE(a.correctCharacters, 2000);
    EXPECT_GT(a.correctCharacters, 0);
    EXPECT_LE(a.errorCount, 300000);
}
