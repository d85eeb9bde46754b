/*
 * Two helpers turn request values into what printing uses: a style-sheet font list and the path of
 * a compiled-in resource.
 */
#include "print/printrequest.h"

#include <QFile>

#include <algorithm>

namespace lekhora::print {

QString fontListText(const QStringList& families)
{
    QStringList parts;
    for (QString f : families) {
        f.replace(QLatin1Char('"'), QLatin1Char('\''));
        // Generic family names stay unquoted, as do names already in single quotes and names
        // without spaces; Kruti Dev 010 becomes 'Kruti Dev 010'.
        const bool generic = f == QLatin1String("serif") || f == QLatin1String("sans-serif")
                          || f == QLatin1String("monospace") || f == QLatin1String("cursive");
        parts << (generic || f.startsWith(QLatin1Char('\'')) || !f.contains(QLatin1Char(' '))
                      ? f
                      : QLatin1Char('\'') + f + QLatin1Char('\''));
    }
    return parts.join(QStringLiteral(", "));
}

QString resourcePath(const QString& url)
{
    // Only addresses starting with "/" are looked up: "/logo-256.png" tries ":/logo-256.png"
    // first, then ":/images/logo-256.png".
    if (!url.startsWith(QLatin1Char('/')))
        return {};
    for (const QString& candidate : QStringList{QStringLiteral(":") + url, QStringLiteral(":/images") + url}) {
        if (QFile::exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace lekhora::print
