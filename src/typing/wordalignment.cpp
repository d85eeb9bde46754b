#include "typing/wordalignment.h"

#include "typing/wordsimilarity.h"

#include <algorithm>
#include <climits>
#include <limits>

namespace lekhora::typing {

namespace {

using Move = WordMove;
constexpr Move PairMove = WordMove::Pair;
constexpr Move MissingMove = WordMove::Missing;
constexpr Move ExtraMove = WordMove::Extra;

// The rows of the table that are aligned: all of them while the table fits the limit, else a
// band of half-width `width` around the diagonal (clamped to the passage's end).
class Band {
public:
    Band(int typedWords, int passageWords, std::size_t cellLimit)
        : m_(typedWords), n_(passageWords)
    {
        const std::size_t rows = std::size_t(m_) + 1;
        const std::size_t full = rows * (std::size_t(n_) + 1);
        if (full <= cellLimit)
            width_ = std::max(m_, n_);
        else
            width_ = int(std::max<std::size_t>(1, (cellLimit / rows) / 2));
    }

    int lo(int i) const { return std::max(0, std::min(i, n_) - width_); }
    int hi(int i) const { return int(std::min<std::int64_t>(n_, std::int64_t(i) + width_)); }

private:
    int m_;
    int n_;
    int width_;
};

// Two bits per cell. Each row covers its band and starts on a byte, so that a row is written
// four cells to a byte once it is complete.
class MoveTable {
public:
    MoveTable(const Band& band, int rows)
    {
        rowLo_.resize(std::size_t(rows));
        rowByte_.resize(std::size_t(rows));
        std::size_t bytes = 0;
        for (int i = 0; i < rows; ++i) {
            rowLo_[std::size_t(i)] = band.lo(i);
            rowByte_[std::size_t(i)] = bytes;
            bytes += std::size_t(band.hi(i) - band.lo(i) + 1 + 3) / 4;
        }
        bits_.assign(bytes, 0);
    }

    // Packs the moves of row i, given one byte per cell from the row's first cell on.
    void storeRow(int i, const std::uint8_t* moves, int count)
    {
        std::uint8_t* out = bits_.data() + rowByte_[std::size_t(i)];
        int k = 0;
        for (; k + 4 <= count; k += 4)
            *out++ = std::uint8_t(moves[k] | (moves[k + 1] << 2) | (moves[k + 2] << 4) | (moves[k + 3] << 6));
        if (k < count) {
            std::uint8_t last = 0;
            for (int shift = 0; k < count; ++k, shift += 2)
                last = std::uint8_t(last | (moves[k] << shift));
            *out = last;
        }
    }

    Move get(int i, int j) const
    {
        const std::size_t cell = std::size_t(j - rowLo_[std::size_t(i)]);
        return Move((bits_[rowByte_[std::size_t(i)] + (cell >> 2)] >> ((cell & 3) * 2)) & 3);
    }

private:
    std::vector<int> rowLo_;
    std::vector<std::size_t> rowByte_;
    std::vector<std::uint8_t> bits_;
};

// A cell's cost and exact-pair count packed so that the smaller key is the better cell: lower
// cost first, then more exact pairs. Costs are whole hundredths, so equal costs compare equal.
using Key = std::int64_t;
constexpr Key kExactRange = Key(1) << 24;  // more exact pairs than any text has words
constexpr Key kUnreachable = std::numeric_limits<Key>::max() / 4;

constexpr Key keyOf(std::int64_t cost, std::int64_t exact) { return cost * kExactRange + (kExactRange - 1 - exact); }
constexpr std::int64_t costOf(Key key) { return key / kExactRange; }
constexpr std::int64_t exactOf(Key key) { return kExactRange - 1 - key % kExactRange; }

constexpr Key kUnitStep = Key(kUnitCost) * kExactRange;

// Costs of the typed word of one row against the passage positions: from the cost matrix when
// there is one, else worked out per cell.
struct MatrixCosts {
    const std::int8_t* row;
    const int* columns;
    int operator()(int passageIndex, int) const { return row[columns[passageIndex]]; }
};

struct ComputedCosts {
    const WordPairCoster* coster;
    int operator()(int passageIndex, int typedWord) const
    {
        return coster->cost(coster->passageWord(passageIndex), typedWord);
    }
};

// Fills row `i` of the table over [lo, hi], choosing each cell's move by the tie-break rules.
// `passage` is read one position before each cell's word (the previous passage word), so it
// starts with a placeholder that equals no word.
template <typename Costs>
void fillRow(int i, int lo, int hi, int word, int earliest, const int* passage, const Costs& costs,
             const std::vector<Key>& previous, std::vector<Key>& current, std::vector<std::uint8_t>& moves,
             MoveTable& table)
{
    std::uint8_t* move = moves.data() - lo;  // move[j] for cell j
    int j = lo;
    if (lo == 0) {
        current[0] = previous[0] + kUnitStep;
        move[0] = std::uint8_t(ExtraMove);
        j = 1;
    } else {
        current[std::size_t(lo - 1)] = kUnreachable;
    }
    Key left = current[std::size_t(j - 1)];
    for (; j <= hi; ++j) {
        const int passageWord = passage[j];  // P[j], counting from 1
        const Key pair = previous[std::size_t(j - 1)] + Key(costs(j - 1, word)) * kExactRange
                         - (passageWord == word ? 1 : 0);
        const Key missing = left + kUnitStep;
        const Key extra = previous[std::size_t(j)] + kUnitStep;
        const Key best = std::min(pair, std::min(missing, extra));
        const bool missingBest = missing == best;
        std::uint8_t m;
        if (extra == best && passage[j - 1] == word)
            m = std::uint8_t(ExtraMove);  // the word just typed repeats the previous passage word
        else if (missingBest && earliest <= j - 2)
            m = std::uint8_t(MissingMove);  // the typed word belongs to an earlier passage word
        else
            m = pair == best ? std::uint8_t(PairMove) : missingBest ? std::uint8_t(MissingMove) : std::uint8_t(ExtraMove);
        move[j] = m;
        current[std::size_t(j)] = best;
        left = best;
    }
    if (hi + 1 < int(current.size()))
        current[std::size_t(hi + 1)] = kUnreachable;
    table.storeRow(i, moves.data(), hi - lo + 1);
}

} // namespace

// Fills the cost, exact and move tables row by row (two rows of keys are kept), picks the end
// point and walks back along the moves.
WordAlignment alignWords(const WordPairCoster& coster, std::size_t cellLimit)
{
    const std::vector<int>& passage = coster.passageWords();
    const std::vector<int>& typed = coster.typedWords();
    const int m = int(typed.size());
    const int n = int(passage.size());

    // Earliest passage position of each word id, for the "typed word appears earlier in the
    // passage" tie-break.
    int maxId = -1;
    for (int w : passage)
        maxId = std::max(maxId, w);
    for (int w : typed)
        maxId = std::max(maxId, w);
    std::vector<int> firstInPassage(std::size_t(maxId + 1), INT_MAX);
    for (int j = n - 1; j >= 0; --j)
        firstInPassage[std::size_t(passage[std::size_t(j)])] = j;

    const Band band(m, n, cellLimit);
    MoveTable moves(band, m + 1);
    std::vector<Key> previous(std::size_t(n) + 2, kUnreachable);
    std::vector<Key> current(std::size_t(n) + 2, kUnreachable);

    // Passage word ids from position 1, after a placeholder that equals no word.
    std::vector<int> shifted(std::size_t(n) + 1, -1);
    std::copy(passage.begin(), passage.end(), shifted.begin() + 1);
    std::vector<std::uint8_t> rowMoves(std::size_t(n) + 1, 0);

    for (int j = 0; j <= band.hi(0); ++j) {
        previous[std::size_t(j)] = keyOf(std::int64_t(j) * kUnitCost, 0);
        rowMoves[std::size_t(j)] = std::uint8_t(MissingMove);  // the move of (0, 0) is never read
    }
    moves.storeRow(0, rowMoves.data(), band.hi(0) + 1);

    for (int i = 1; i <= m; ++i) {
        const int word = typed[std::size_t(i - 1)];
        const int earliest = firstInPassage[std::size_t(word)];
        if (const std::int8_t* row = coster.costRow(i - 1))
            fillRow(i, band.lo(i), band.hi(i), word, earliest, shifted.data(),
                    MatrixCosts{row, coster.passageColumns().data()}, previous, current, rowMoves, moves);
        else
            fillRow(i, band.lo(i), band.hi(i), word, earliest, shifted.data(), ComputedCosts{&coster}, previous,
                    current, rowMoves, moves);
        std::swap(previous, current);
    }

    // End point: where the typing stopped. Each passage word reached must earn its place: an
    // end further on is taken only when the exact pairs it gains are worth at least what it
    // costs (exact pairs less cost, in hundredths), then most exact pairs, then lowest cost, then
    // most passage words. Weighing exact pairs alone would let one doubled word in a passage
    // that repeats itself jump a whole cycle ahead and count every word skipped as missing.
    const auto net = [](Key k) { return std::int64_t(exactOf(k)) * 100 - std::int64_t(costOf(k)); };
    int end = band.lo(m);
    for (int j = band.lo(m) + 1; j <= band.hi(m); ++j) {
        const Key c = previous[std::size_t(j)];
        const Key e = previous[std::size_t(end)];
        if (net(c) != net(e)) {
            if (net(c) > net(e))
                end = j;
        } else if (exactOf(c) > exactOf(e) || (exactOf(c) == exactOf(e) && costOf(c) <= costOf(e))) {
            end = j;
        }
    }

    WordAlignment result;
    result.passageWordsReached = end;
    result.steps.reserve(std::size_t(m) + std::size_t(end));
    int i = m;
    int j = end;
    while (i > 0 || j > 0) {
        const Move move = moves.get(i, j);
        result.steps.push_back(WordStep{move, i, j});
        if (move != MissingMove)
            --i;
        if (move != ExtraMove)
            --j;
    }
    std::reverse(result.steps.begin(), result.steps.end());
    return result;
}

} // namespace lekhora::typing
