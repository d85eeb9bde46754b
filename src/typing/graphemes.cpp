/*
 * Splits text into grapheme clusters with QTextBoundaryFinder, and falls back to code points when
 * the finder is invalid. forEachCluster is the one walker over the clusters. graphemes turns its
 * spans into strings and memoises short texts per thread. graphemeIds turns the spans into
 * integers that compare without building strings, and graphemeCount only counts them.
 */
#include "typing/graphemes.h"

#include <QHash>
#include <QTextBoundaryFinder>

namespace lekhora::typing {

namespace {

constexpr qsizetype kMaxCachedLength = 64;
constexpr qsizetype kMaxCachedTexts = 5000;

// Calls f(start, length) for each cluster of the text in order.
template <typename F>
void forEachCluster(const QString& text, F&& f)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    if (!finder.isValid()) {
        // No segmentation available: every code point is a character of its own.
        for (qsizetype i = 0; i < text.size();) {
            // A surrogate pair counts as one character, while a lone surrogate stands alone.
            const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
            f(i, len);
            i += len;
        }
        return;
    }
    qsizetype start = 0;
    // toNextBoundary returns -1 after the last boundary, which ends the loop. Each span runs from
    // the previous boundary to the new one.
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        f(start, end - start);
        start = end;
    }
}

QStringList split(const QString& text)
{
    QStringList out;
    out.reserve(text.size());
    forEachCluster(text, [&](qsizetype start, qsizetype length) { out += text.mid(start, length); });
    return out;
}

} // namespace

QStringList graphemes(const QString& text)
{
    if (text.isEmpty())
        return {};
    if (text.size() > kMaxCachedLength)
        return split(text);
    // One cache per thread; in practice only the user-interface thread splits text.
    thread_local QHash<QString, QStringList> cache;
    const auto it = cache.constFind(text);
    if (it != cache.constEnd())
        return *it;
    // When the cache is full it is emptied entirely, not trimmed. This keeps memory bounded by
    // kMaxCachedTexts short entries.
    if (cache.size() >= kMaxCachedTexts)
        cache.clear();
    QStringList parts = split(text);
    cache.insert(text, parts);
    return parts;
}

} // namespace lekhora::typing

namespace lekhora::typing {

std::vector<int> graphemeIds(const QString& text, QHash<QString, int>& longClusters)
{
    std::vector<int> out;
    out.reserve(std::size_t(text.size()));
    auto add = [&](QStringView cluster) {
        if (cluster.size() == 1) {
            out.push_back(int(cluster.at(0).unicode()));
            return;
        }
        const QString key = cluster.toString();
        auto it = longClusters.constFind(key);
        if (it == longClusters.cend())
            it = longClusters.insert(key, 0x10000 + int(longClusters.size()));
        out.push_back(it.value());
    };
    if (text.size() <= kMaxCachedLength) {
        // Short texts (words) come split from the cache.
        for (const QString& cluster : graphemes(text))
            add(cluster);
        return out;
    }
    forEachCluster(text, [&](qsizetype start, qsizetype length) { add(QStringView(text).mid(start, length)); });
    return out;
}

int graphemeCount(const QString& text)
{
    int count = 0;
    forEachCluster(text, [&](qsizetype, qsizetype) { ++count; });
    return count;
}

} // namespace lekhora::typing
