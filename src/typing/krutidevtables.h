#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lekhora::typing {

// A set of conversion-table row numbers (0-based), small enough to copy freely.
class RowSet {
public:
    static constexpr int kCapacity = 256;
    void insert(int row) { words_[size_t(row) >> 6] |= uint64_t(1) << (row & 63); }
    RowSet& operator|=(const RowSet& other)
    {
        for (size_t i = 0; i < words_.size(); ++i)
            words_[i] |= other.words_[i];
        return *this;
    }
    // The smallest row in the set that is greater than `row`, or -1.
    int nextAfter(int row) const;
    void keepAbove(int row);

private:
    std::array<uint64_t, kCapacity / 64> words_{};
};

struct TextPair {
    std::u16string from;
    std::u16string to;
};

// The Kruti Dev conversion data, read once from the compiled-in ":/krutidev/krutidev.json", with
// the look-up structures both conversions need.
struct KrutiDevTables {
    std::vector<TextPair> rows;            // Kruti Dev → Unicode, applied in order
    std::u16string vowels;                 // vowels and vowel signs a reph may skip over
    std::u16string dependentSigns;         // vowel signs, in the order they are tidied
    std::vector<TextPair> wordExceptions;  // Kruti Dev → Unicode, longest first
    std::vector<TextPair> reverse;         // Unicode → Kruti Dev, one entry per Unicode text
    std::vector<TextPair> postReplacements;
    std::u16string recognitionAfterF;      // letters that, after "f", mark Kruti Dev text
    std::vector<std::u16string> recognitionTexts;

    // Rows whose Kruti Dev text starts with a given character.
    RowSet rowsStartingWith(char16_t c) const { return classRows[charClass[c]]; }
    // For each row: the later rows its Unicode output could start a match for.
    std::vector<RowSet> rowFollowers;

    // Reverse entries whose Unicode text starts with a given character, longest first
    // (indexes into `reverse`).
    const std::vector<int>& reverseStartingWith(char16_t c) const { return reverseBuckets[reverseClass[c]]; }

    // When every post-replacement swaps one character for at most two that no other one
    // touches, all of them can be applied in a single pass: the index of the replacement for a
    // character, or -1.
    bool postReplacementsInOnePass = false;
    std::vector<int8_t> postIndex;  // 65536 entries

    bool loaded = false;

    std::vector<uint8_t> charClass;   // 65536 entries, 0 = starts no row
    std::vector<RowSet> classRows;
    std::vector<uint16_t> reverseClass;  // 65536 entries, 0 = starts no entry
    std::vector<std::vector<int>> reverseBuckets;
};

// The shared tables; loaded on first use. When the resource is missing or malformed the tables
// are empty (`loaded` false) and the conversions pass text through.
const KrutiDevTables& krutiDevTables();

} // namespace lekhora::typing
