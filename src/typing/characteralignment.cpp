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

// The best last-row cell when only cells with |typed used − passage used| <= width are aligned.
Key alignInBand(std::span<const int> a, std::span<const int> b, int width, std::vector<Key>& previous,
                std::vector<Key>& current)
{
    const int m = int(a.size());
    const int n = int(b.size());
    auto lo = [&](int i) { return std::max(0, i - width); };
    auto hi = [&](int i) { return int(std::min<std::int64_t>(n, std::int64_t(i) + width)); };

    for (int j = 0; j <= hi(0); ++j)
        previous[std::size_t(j)] = startKey(j);
    if (hi(0) + 1 <= n)
        previous[std::size_t(hi(0) + 1)] = kUnreachable;

    for (int i = 1; i <= m; ++i) {
        const int typedCluster = a[std::size_t(i - 1)];
        const int first = lo(i);
        const int last = hi(i);
        int j = first;
        if (first == 0) {
            current[0] = startKey(i);  // typed clusters with no passage cluster: one edit each
            j = 1;
        } else {
            current[std::size_t(first - 1)] = kUnreachable;
        }
        Key left = current[std::size_t(j - 1)];
        for (; j <= last; ++j) {
            const Key diagonal = previous[std::size_t(j - 1)]
                                 + (typedCluster == b[std::size_t(j - 1)] ? Key(0) - 1 : kEdit);
            const Key up = previous[std::size_t(j)] + kEdit;
            const Key cell = std::min(diagonal, std::min(up, left + kEdit));
            current[std::size_t(j)] = cell;
            left = cell;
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

    // Every alignment with at most `width` edits stays within the band, so once the best cell
    // found needs no more than `width` edits it is the best of the whole table.
    const int full = std::max(m, n);
    int width = std::min(full, std::max(64, m - n));
    for (;;) {
        const Key best = alignInBand(typed, passage, width, previous, current);
        const std::int64_t edits = std::int64_t(best / kEdit);
        if (edits <= width || width >= full) {
            CharacterAlignment result;
            result.errorCount = int(edits);
            result.correctCharacters = int(kMatchMask - (best & kMatchMask));
            return result;
        }
        width = int(std::min<std::int64_t>(full, std::int64_t(width) * 2));
    }
}

CharacterAlignment alignCharacters(const QString& typed, const QString& passage)
{
    // Clusters of one UTF-16 unit stand for themselves; longer ones are numbered above them.
    QHash<QString, int> longClusters;
    auto ids = [&](const QString& text) {
        const QStringList clusters = graphemes(text);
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

} // namespace lekhora::typing
