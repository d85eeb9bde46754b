#pragma once

// Fast pair costs for the word alignment. Every distinct word of the two texts is interned once
// (its core, lower-case core, punctuation, grapheme clusters and, for Devanagari words, its code
// points), so that each table cell costs a few integer comparisons instead of string work.
// The costs equal `pairCostHundredths` of the same tokens.

#include "typing/scoringprofile.h"
#include "typing/wordtoken.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lekhora::typing {

class WordPairCoster {
public:
    WordPairCoster(const std::vector<WordToken>& passage, const std::vector<WordToken>& typed,
                   const ScoringProfile& profile);

    // Interned ids of the words' raw texts: equal ids mean equal raw texts.
    int passageWord(int passageIndex) const { return passageWords_[size_t(passageIndex)]; }
    int typedWord(int typedIndex) const { return typedWords_[size_t(typedIndex)]; }
    const std::vector<int>& passageWords() const { return passageWords_; }
    const std::vector<int>& typedWords() const { return typedWords_; }

    // Cost in hundredths (0, 45 or 100) of pairing two interned words.
    int cost(int passageWordId, int typedWordId);

    // Prepares the cost cache row for one typed word; `costInRow` then reads from it.
    void beginRow(int typedWordId);
    int costInRow(int passageWordId);

private:
    struct WordInfo {
        int core = 0;
        int normalizedCore = 0;
        int punctuation = 0;
        std::uint32_t clustersBegin = 0;
        std::uint32_t clustersEnd = 0;
        bool devanagari = false;
        std::u32string codePoints;  // the core in NFC, only for Devanagari words
    };

    int internWord(const WordToken& token);
    int computeCost(int a, int b) const;

    ScoringProfile profile_;
    std::vector<WordInfo> words_;
    std::vector<int> clusters_;  // grapheme ids of every distinct lower-case core, back to back
    std::vector<int> passageWords_;
    std::vector<int> typedWords_;

    // Cache of costs over (distinct passage word, distinct typed word), when small enough.
    std::vector<int> passageSlot_;  // word id → column in the cache, or -1
    std::vector<int> typedSlot_;    // word id → row in the cache, or -1
    int passageSlots_ = 0;
    std::vector<std::int8_t> cache_;  // -1 = not yet known
    std::int8_t* row_ = nullptr;
    int rowWord_ = -1;
};

} // namespace lekhora::typing
