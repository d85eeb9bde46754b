#pragma once

// Levenshtein distance over sequences of interned symbols (grapheme cluster ids), with an
// optional limit that lets most dissimilar pairs be rejected after a few steps.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

namespace lekhora::typing {

// The edit distance of a and b (insertion, deletion and substitution each cost 1), or limit + 1
// as soon as the distance is known to exceed `limit`. Time (|a| + |b|) × (2 × limit + 1).
template <typename Symbol>
int boundedEditDistance(std::span<const Symbol> a, std::span<const Symbol> b, int limit)
{
    if (a.size() < b.size())
        std::swap(a, b);
    const int la = int(a.size());
    const int lb = int(b.size());
    if (la - lb > limit)
        return limit + 1;
    // Common prefix and suffix cost nothing.
    int start = 0;
    while (start < lb && a[start] == b[start])
        ++start;
    int endA = la;
    int endB = lb;
    while (endB > start && a[endA - 1] == b[endB - 1]) {
        --endA;
        --endB;
    }
    const int n = endA - start;  // >= m
    const int m = endB - start;
    if (m == 0)
        return n;
    if (limit <= 1) {
        // At most one edit left: a single substitution (same length) or a single deletion.
        // After stripping prefix and suffix, one edit means what remains of the shorter side
        // is at most one symbol.
        return (n == 1) ? 1 : limit + 1;
    }
    // Only cells within `limit` of the diagonal can hold a distance within the limit (Ukkonen's
    // band): the work is (n + m) × (2 × limit + 1), not n × m, so a giant word costs linear time.
    // Cells outside the band read as limit + 1. Words are short: their row lives on the stack;
    // only long texts allocate.
    const int over = limit + 1;
    std::array<int, 65> small;
    std::vector<int> large;
    int* row = small.data();
    if (m + 1 > int(small.size())) {
        large.resize(size_t(m) + 1);
        row = large.data();
    }
    for (int j = 0; j <= m; ++j)
        row[size_t(j)] = std::min(j, over);
    for (int i = 1; i <= n; ++i) {
        const int from = std::max(1, i - limit);
        const int to = std::min(m, i + limit);
        // row[from - 1] still holds the previous row's value: the diagonal of the first cell.
        int diagonal = row[size_t(from - 1)];
        int left = from == 1 ? std::min(i, over) : over;   // column from - 1 of this row
        row[size_t(from - 1)] = left;
        int rowMin = left;
        const auto ai = a[size_t(start + i - 1)];
        for (int j = from; j <= to; ++j) {
            // The cell above lies outside the previous row's band when j = i - 1 + limit + 1.
            const int above = j > i - 1 + limit ? over : row[size_t(j)];
            const int substitution = diagonal + (ai == b[size_t(start + j - 1)] ? 0 : 1);
            const int cell = std::min({substitution, above + 1, left + 1, over});
            diagonal = above;
            row[size_t(j)] = cell;
            left = cell;
            rowMin = std::min(rowMin, cell);
        }
        if (rowMin > limit)
            return over;
    }
    return row[size_t(m)] > limit ? over : row[size_t(m)];
}

template <typename Symbol>
int editDistanceOf(std::span<const Symbol> a, std::span<const Symbol> b)
{
    return boundedEditDistance(a, b, int(std::max(a.size(), b.size())));
}

} // namespace lekhora::typing
