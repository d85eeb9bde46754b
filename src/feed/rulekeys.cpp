/*
 * Maps an in-app route path and its query to the rule keys the feed can switch off: a section key
 * from the first path segment, plus a board- or page-specific key from later segments. For "run"
 * and "dictation" routes the board comes from the Preset id in the second segment, in either its
 * catalogue form or the remote feed form. An unknown first segment gives no keys at all.
 */
#include "feed/rulekeys.h"

#include <QRegularExpression>
#include <QUrl>

namespace lekhora::feed {

namespace {

QStringList pathParts(const QString& path)
{
    QStringList parts;
    // Empty segments are skipped, so "/learn//x/" gives ["learn", "x"], and each segment is
    // percent-decoded, so "a%20b" compares as "a b".
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << QUrl::fromPercentEncoding(part.toUtf8());
    return parts;
}

// The board slug in a Preset id of the form prefix + board + "-english"/"-hindi", or
// "remote-" + 36 characters + "--" + board; empty otherwise.
QString boardOfPresetId(const QString& presetId, const QString& catalogueForm)
{
    // The 36 characters are not checked for form here; an id without "--" and a board yields no
    // board.
    static const QRegularExpression remote(QStringLiteral("^remote-.{36}--(.+)$"));
    // The catalogue form is tried first; its greedy group keeps inner hyphens, so
    // "exam-cat-ssc-cgl-english" gives "ssc-cgl".
    const QRegularExpression catalogue(QStringLiteral("^") + catalogueForm + QStringLiteral("(.+)-(english|hindi)$"));
    if (const QRegularExpressionMatch m = catalogue.match(presetId); m.hasMatch())
        return m.captured(1);
    if (const QRegularExpressionMatch m = remote.match(presetId); m.hasMatch())
        return m.captured(1);
    return {};
}

} // namespace

QStringList ruleKeysFor(const QString& path, const QUrlQuery& query)
{
    const QStringList parts = pathParts(path);
    if (parts.isEmpty())
        return {};
    const QString& first = parts.at(0);
    const QString second = parts.value(1);
    const QString third = parts.value(2);
    QStringList keys;

    if (first == QLatin1String("learn")) {
        keys << QStringLiteral("section:learn");
        // Since empty segments were dropped, a second part is never empty here.
        if (parts.size() > 1)
            keys << QStringLiteral("learn:") + second;
    } else if (first == QLatin1String("practice")) {
        keys << QStringLiteral("section:practice");
    } else if (first == QLatin1String("exams")) {
        keys << QStringLiteral("section:exam");
        if (parts.size() > 1)
            keys << QStringLiteral("exam:") + second;
    } else if (first == QLatin1String("run")) {
        // Only mode=practice exactly leads to practice; any other mode or none counts as exam,
        // e.g. "/run/exam-cat-ssc-english?mode=exam" gives section:exam and exam:ssc.
        if (query.queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded) == QLatin1String("practice")) {
            keys << QStringLiteral("section:practice");
        } else {
            keys << QStringLiteral("section:exam");
            const QString board = boardOfPresetId(second, QStringLiteral("exam-cat-"));
            if (!board.isEmpty())
                keys << QStringLiteral("exam:") + board;
        }
    } else if (first == QLatin1String("stenography")) {
        keys << QStringLiteral("section:steno");
        // "/stenography/exams/ssc" gives steno:ssc; "/stenography/exams" only the section key.
        if (second == QLatin1String("exams") && parts.size() > 2)
            keys << QStringLiteral("steno:") + third;
    } else if (first == QLatin1String("dictation")) {
        keys << QStringLiteral("section:steno");
        const QString board = boardOfPresetId(second, QStringLiteral("steno-cat-"));
        if (!board.isEmpty())
            keys << QStringLiteral("steno:") + board;
    } else if (first == QLatin1String("efficiency")) {
        keys << QStringLiteral("section:efficiency");
        // Any second segment other than "excel" gives a word key: "/efficiency/word/t1" gives
        // word:t1, and "/efficiency/excel" alone only the section key.
        if (parts.size() > 2)
            keys << (second == QLatin1String("excel") ? QStringLiteral("excel:") : QStringLiteral("word:")) + third;
    }
    return keys;
}

} // namespace lekhora::feed
