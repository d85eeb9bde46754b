#include "typing/graphemes.h"

#include <QHash>
#include <QTextBoundaryFinder>

namespace lekhora::typing {

namespace {

constexpr qsizetype kMaxCachedLength = 64;
constexpr qsizetype kMaxCachedTexts = 5000;

QStringList split(const QString& text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    if (!finder.isValid()) {
        // No segmentation available: every code point is a character of its own.
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
            out += text.mid(i, len);
            i += len;
        }
        return out;
    }
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        out += text.mid(start, end - start);
        start = end;
    }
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
    if (cache.size() >= kMaxCachedTexts)
        cache.clear();
    QStringList parts = split(text);
    cache.insert(text, parts);
    return parts;
}

} // namespace lekhora::typing
