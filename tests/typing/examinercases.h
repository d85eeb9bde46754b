/*
 * Supplies the shared table of word-alignment cases: each names a situation and gives a passage, a
 * typed text, the scoring profile to compare under and the entries the comparison should produce.
 * An entry is written as its kind, then the passage word and the typed word joined by a bar. A
 * dash marks the side that has no word, and half-errors carry their fault classes in brackets.
 */
#pragma once

// The examiner's cases of the word comparison, shared by the engine tests and the command-line
// tests: each a passage, a typed text, the profile and the expected entries.

#include "comparisontesthelpers.h"

#include <QString>

#include <string>
#include <vector>

namespace lekhora::typing::test {

// One case; expected is ordered as the comparison emits entries, and an empty list, as in the
// both-empty case, means no entries at all.
struct AlignmentCase {
    const char* name;
    QString passage;
    QString typed;
    // The same passage and typed text give different entries under different profiles, as the two
    // Hindi cases show. The stenography profile reports classes such as gender, vachan or halant,
    // while the Hindi typing profile reports plain minor spelling, or a correct word for the pair
    // two clusters apart.
    ScoringProfile profile;
    std::vector<std::string> expected;
};

// Builds the cases anew on each call and returns them by value, so each caller owns its own list.
inline std::vector<AlignmentCase> examinerCases()
{
    // Fetched once and copied into every English case; the two Hindi cases call their own profiles
    // inline.
    const ScoringProfile english = englishTypingProfile();
    // Worked reading of the first case: the second typed quick becomes repeated -|quick, and fox
    // is matched. The five passage words after it are never reached, so they are remaining rather
    // than missing. Missing is used for a word skipped between matched ones, as three in the
    // word-left-out case.
    return {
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
}

} // namespace lekhora::typing::test
