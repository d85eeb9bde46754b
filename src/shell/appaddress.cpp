/*
 * Maps a return target to an address the application can open. Web paths go to the matching screen
 * and lose their query. Known application paths pass through whole, query included. Anything else
 * falls back to home.
 */
#include "shell/appaddress.h"

#include <QStringList>

namespace lekhora::shell {

QString toAppAddress(const QString& target)
{
    // Only the part before "?" is matched; the query is kept only when the whole target is
    // returned.
    const qsizetype mark = target.indexOf(QLatin1Char('?'));
    const QString path = mark >= 0 ? target.left(mark) : target;

    static const QString category = QStringLiteral("/typing/exams/category/");
    if (path.startsWith(category)) {
        // "/typing/exams/category/ssc-cgl/x" gives "ssc-cgl"; an empty name falls through to the
        // general "/exams" rule below.
        const QString name = path.mid(category.size()).section(QLatin1Char('/'), 0, 0);
        if (!name.isEmpty())
            return QStringLiteral("/exams/") + name;
    }
    if (path.startsWith(QLatin1String("/typing/exams")))
        return QStringLiteral("/exams");
    if (path.startsWith(QLatin1String("/typing/practice/stenography")))
        return QStringLiteral("/stenography");
    if (path.startsWith(QLatin1String("/typing/learn")))
        return QStringLiteral("/learn");
    if (path.startsWith(QLatin1String("/typing/word-efficiency")) || path.startsWith(QLatin1String("/typing/excel-efficiency")))
        return QStringLiteral("/efficiency");

    static const QStringList appRoots = {QStringLiteral("/exams"),   QStringLiteral("/stenography"),
                                         QStringLiteral("/learn"),   QStringLiteral("/efficiency"),
                                         QStringLiteral("/results"), QStringLiteral("/run"),
                                         QStringLiteral("/dictation"), QStringLiteral("/own-tests")};
    // Matching root plus "/" keeps "/examsX" from passing as "/exams", while "/exams/abc" passes.
    for (const QString& root : appRoots)
        if (path == root || path.startsWith(root + QLatin1Char('/')))
            return target;
    return QStringLiteral("/");
}

bool isExternalTarget(const QString& target)
{
    // Case-insensitive, so "HTTPS:" also counts as external.
    return target.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || target.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

} // namespace lekhora::shell
