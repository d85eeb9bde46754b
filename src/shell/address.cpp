/*
 * Turns typed screen addresses into a path and a query, splits the path into decoded parts, and
 * writes an address back out as text.
 */
#include "shell/address.h"

#include <QUrl>

namespace lekhora::shell {

Address Address::parse(const QString& text)
{
    Address a;
    QString rest = text.trimmed();
    // The fragment is cut first, so a "?" after "#" is not taken for a query: "/a#x?y" gives path
    // "/a" with no query.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype mark = rest.indexOf(QLatin1Char('?'));
    QString path = mark >= 0 ? rest.left(mark) : rest;
    if (mark >= 0)
        a.query = QUrlQuery(rest.mid(mark + 1));
    // An empty text also gets the slash here, and so becomes the home address "/".
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    a.path = path;
    return a;
}

QStringList Address::segments() const
{
    QStringList out;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        out += QUrl::fromPercentEncoding(part.toUtf8());
    return out;
}

QString Address::queryValue(const QString& key) const
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

QString Address::toString() const
{
    const QString q = query.toString(QUrl::FullyEncoded);
    return q.isEmpty() ? path : path + QLatin1Char('?') + q;
}

} // namespace lekhora::shell
