#include "typing/characteralignment.h"

#include "typing/graphemes.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace lekhora::typing {

namespace {

// A cell holds (edits, matches) packed so that the smaller key is the better cell: fewer edits,
// then more matches.
using Key = std::uint64_t;
constexpr Key kEdit = Key(1) << 32;
constexpr Key kMatchMask = kEdit - 1;
constexpr Key kUnreachable = std::numeric_limits<Key>::max() / 4;

constexpr Key startKey(std::int64_t edits) { return Key(edits) * kEdit + kMatchMask; }

// The best last-row cell among the alignments with at most `limit` edits, or kUnreachable when
// there is none. Only cells that such an alignment can pass through are computed: a cell needing
// more than `limit` edits is dead, and every alignment through it needs more. The cells of a row
// that can be alive lie between the first live cell of the row above and one past its last live
// cell, plus a run further right reached by skipping passage clusters.
Key alignWithin(std::span<const int> a, std::span<const int> b, int limit, std::vector<Key>& previous,
                std::vector<Key>& current)
{
    const int m = int(a.size());
    const int n = int(b.size());
    const Key alive = Key(limit + 1) * kEdit;  // keys below this need at most `limit` edits

    int lo = 0;
    int hi = std::min(n, limit);
    for (int j = 0; j <= hi; ++j)
        previous[std::size_t(j)] = startKey(j);
    if (hi + 1 <= n)
        previous[std::size_t(hi + 1)] = kUnreachable;

    for (int i = 1; i <= m; ++i) {
        const int typedCluster = a[std::size_t(i - 1)];
        int newLo = -1;
        int newHi = -1;
        int j = lo;
        if (lo == 0) {
            current[0] = startKey(i);  // typed clusters with no passage cluster: one edit each
            if (i <= limit)
                newLo = newHi = 0;
            j = 1;
        } else {
            current[std::size_t(lo - 1)] = kUnreachable;
        }
        Key left = current[std::size_t(j - 1)];
        const int end = std::min(n, hi + 1);
        for (; j <= end; ++j) {
            const Key diagonal = previous[std::size_t(j - 1)]
                                 + (typedCluster == b[std::size_t(j - 1)] ? Key(0) - 1 : kEdit);
            const Key up = previous[std::size_t(j)] + kEdit;
            const Key cell = std::min(diagonal, std::min(up, left + kEdit));
            current[std::size_t(j)] = cell;
            newHi = cell < alive ? j : newHi;
            left = cell;
        }
        if (newHi >= 0 && newLo < 0) {
            newLo = std::max(lo, 1);
            while (current[std::size_t(newLo)] >= alive)
                ++newLo;
        }
        // Further right only passage clusters skipped along the row can still be alive.
        for (; j <= n && left + kEdit < alive; ++j) {
            left += kEdit;
            current[std::size_t(j)] = left;
            newHi = j;
        }
        if (newLo < 0)
            return kUnreachable;
        if (newHi + 1 <= n)
            current[std::size_t(newHi + 1)] = kUnreachable;
        lo = newLo;
        hi = newHi;
        std::swap(previous, current);
    }

    Key best = kUnreachable;
    for (int j = lo; j <= hi; ++j)
        best = std::min(best, previous[std::size_t(j)]);
    return best;
}

// The best last-row cell among the alignments that keep within `width` columns of the diagonal
// (clamped to the passage's end, so that a typed text longer than the passage still ends in
// the last row). Used only when the exact search would take too long.
Key alignInBand(std::span<const int> a, std::span<const int> b, int width, std::vector<Key>& previous,
                std::vector<Key>& current)
{
    const int m = int(a.size());
    const int n = int(b.size());
    auto lo = [&](int i) { return std::max(0, std::min(i, n) - width); };
    auto hi = [&](int i) { return int(std::min<std::int64_t>(n, std::int64_t(i) + width)); };

    std::fill(previous.begin(), previous.end(), kUnreachable);
    for (int j = 0; j <= hi(0); ++j)
        previous[std::size_t(j)] = startKey(j);
    for (int i = 1; i <= m; ++i) {
        const int typedCluster = a[std::size_t(i - 1)];
        const int first = lo(i);
        const int last = hi(i);
        int j = first;
        if (first == 0) {
            current[0] = startKey(i);
            j = 1;
        } else {
            current[std::size_t(first - 1)] = kUnreachable;
        }
        Key left = current[std::size_t(j - 1)];
        for (; j <= last; ++j) {
            const Key diagonal = previous[std::size_t(j - 1)]
                                 + (typedCluster == b[std::size_t(j - 1)] ? Key(0) - 1 : kEdit);
            left = std::min(diagonal, std::min(previous[std::size_t(j)] + kEdit, left + kEdit));
            current[std::size_t(j)] = left;
        }
        if (last + 1 <= n)
            current[std::size_t(last + 1)] = kUnreachable;
        std::swap(previous, current);
    }
    Key best = kUnreachable;
    for (int j = lo(m); j <= hi(m); ++j)
        best = std::min(best, previous[std::size_t(j)]);
    return best;
}

} // namespace

CharacterAlignment alignClusterIds(std::span<const int> typed, std::span<const int> passage)
{
    const int m = int(typed.size());
    const int n = int(passage.size());
    std::vector<Key> previous(std::size_t(n) + 2, kUnreachable);
    std::vector<Key> current(std::size_t(n) + 2, kUnreachable);

    // The best alignment needs at least m − n edits and at most m (every typed cluster added),
    // so the search limit is doubled from a small guess until an alignment is found within it.
    // A search within `limit` edits never leaves the cells with |i − j| <= limit; when even that
    // bound exceeds the cell budget, the best alignment within a band the budget allows is taken.
    auto decode = [](Key best) {
        CharacterAlignment result;
        result.errorCount = int(best / kEdit);
        result.correctCharacters = int(kMatchMask - (best & kMatchMask));
        return result;
    };
    const std::int64_t rows = std::int64_t(m) + 1;
    int limit = std::min(m, std::max(32, m - n));
    for (;;) {
        const std::int64_t bound = rows * std::min<std::int64_t>(std::int64_t(n) + 1, 2 * std::int64_t(limit) + 1);
        if (bound > std::int64_t(kMaxCharacterAlignmentCells)) {
            const auto width = int(std::max<std::int64_t>(1, std::int64_t(kMaxCharacterAlignmentCells) / rows / 2));
            return decode(alignInBand(typed, passage, width, previous, current));
        }
        const Key best = alignWithin(typed, passage, limit, previous, current);
        if (best != kUnreachable)
            return decode(best);
        limit = int(std::min<std::int64_t>(m, std::int64_t(limit) * 2));
    }
}

CharacterAlignment alignGraphemes(const QStringList& typed, const QStringList& passage)
{
    // Clusters of one UTF-16 unit stand for themselves; longer ones are numbered above them.
    QHash<QString, int> longClusters;
    auto ids = [&](const QStringList& clusters) {
        std::vector<int> out;
        out.reserve(std::size_t(clusters.size()));
        for (const QString& c : clusters) {
            if (c.size() == 1) {
                out.push_back(int(c.at(0).unicode()));
                continue;
            }
            auto it = longClusters.constFind(c);
            if (it == longClusters.cend())
                it = longClusters.insert(c, 0x10000 + int(longClusters.size()));
            out.push_back(it.value());
        }
        return out;
    };
    const std::vector<int> a = ids(typed);
    const std::vector<int> b = ids(passage);
    return alignClusterIds(a, b);
}

CharacterAlignment alignCharacters(const QString& typed, const QString& passage)
{
    QHash<QString, int> longClusters;
    const std::vector<int> a = graphemeIds(typed, longClusters);
    const std::vector<int> b = graphemeIds(passage, longClusters);
    return alignClusterIds(a, b);
}

} // namespace lekhora::typing
