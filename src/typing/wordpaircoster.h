#pragma once

// Fast pair costs for the word alignment. Every distinct word of the two texts is interned once
// (its core, lower-case core, punctuation, grapheme clusters and, for Devanagari words, its code
// points), so that a pair costs a few integer comparisons instead of string work; and while the
// texts hold few enough distinct words, the cost of every distinct pair is worked out once into a
// matrix. The costs equal `pairCostHundredths` of the same tokens.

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
    int passageWord(int passageIndex) const { return passageWords_[std::size_t(passageIndex)]; }
    int typedWord(int typedIndex) const { return typedWords_[std::size_t(typedIndex)]; }
    const std::vector<int>& passageWords() const { return passageWords_; }
    const std::vector<int>& typedWords() const { return typedWords_; }

    // Cost in hundredths (0, 45 or 100) of pairing two interned words.
    int cost(int passageWordId, int typedWordId) const;

    // The costs of one typed word against every passage position, read as
    // row[passageColumns()[j]]; null when the texts have too many distinct words for a matrix.
    const std::int8_t* costRow(int typedIndex) const;
    const std::vector<int>& passageColumns() const { return passageColumns_; }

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

    void buildMatrix();

    ScoringProfile profile_;
    bool capitalizationGraded_ = true;
    bool punctuationGraded_ = true;
    bool minorSpellingGraded_ = true;
    std::vector<WordInfo> words_;
    std::vector<int> clusters_;  // grapheme ids of every distinct lower-case core, back to back
    std::vector<int> passageWords_;
    std::vector<int> typedWords_;

    // Costs over (distinct typed word, distinct passage word).
    std::vector<int> passageColumns_;  // passage position → matrix column
    std::vector<int> typedRows_;       // typed position → matrix row
    int columns_ = 0;
    std::vector<std::int8_t> matrix_;
};

} // namespace lekhora::typing
