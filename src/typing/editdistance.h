#pragma once

// Levenshtein distance over sequences of interned symbols (grapheme cluster ids), with an
// optional limit that lets most dissimilar pairs be rejected after a few steps.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

namespace lekhora::typing {

// The edit distance of a and b (insertion, deletion and substitution each cost 1), or any value
// above `limit` as soon as the distance is known to exceed it.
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
    // Words are short: their row lives on the stack; only long texts allocate.
    std::array<int, 65> small;
    std::vector<int> large;
    int* row = small.data();
    if (m + 1 > int(small.size())) {
        large.resize(size_t(m) + 1);
        row = large.data();
    }
    for (int j = 0; j <= m; ++j)
        row[size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        int diagonal = row[0];
        row[0] = i;
        int rowMin = row[0];
        const auto ai = a[size_t(start + i - 1)];
        for (int j = 1; j <= m; ++j) {
            const int above = row[size_t(j)];
            const int substitution = diagonal + (ai == b[size_t(start + j - 1)] ? 0 : 1);
            row[size_t(j)] = std::min({substitution, above + 1, row[size_t(j) - 1] + 1});
            diagonal = above;
            rowMin = std::min(rowMin, row[size_t(j)]);
        }
        if (rowMin > limit)
            return limit + 1;
    }
    return row[size_t(m)];
}

template <typename Symbol>
int editDistanceOf(std::span<const Symbol> a, std::span<const Symbol> b)
{
    return boundedEditDistance(a, b, int(std::max(a.size(), b.size())));
}

} // namespace lekhora::typing
