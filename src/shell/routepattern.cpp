/*
 * Splits a route pattern into path parts once, then matches a path's parts against them,
 * collecting ":name" parts as parameters. specificity ranks patterns by their literal parts,
 * giving earlier ones more weight.
 */
#include "shell/routepattern.h"

namespace lekhora::shell {

RoutePattern::RoutePattern(const QString& pattern)
    : text_(pattern), parts_(pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts))
{
    // A literal part at index i sets bit 15−i. For example, "/stenography/exams" scores 0xC000 and
    // "/stenography/:x" scores 0x8000. Parts from the sixteenth onward all share bit 0.
    for (qsizetype i = 0; i < parts_.size(); ++i)
        if (!parts_[i].startsWith(QLatin1Char(':')))
            specificity_ |= 1 << (15 - std::min<qsizetype>(i, 15));
}

std::optional<QHash<QString, QString>> RoutePattern::match(const QStringList& segments) const
{
    if (segments.size() != parts_.size())
        return std::nullopt;
    QHash<QString, QString> params;
    for (qsizetype i = 0; i < parts_.size(); ++i) {
        const QString& part = parts_[i];
        if (part.startsWith(QLatin1Char(':'))) {
            // A parameter never captures an empty part, so the match fails instead.
            if (segments[i].isEmpty())
                return std::nullopt;
            params.insert(part.mid(1), segments[i]);
        } else if (part != segments[i]) {
            return std::nullopt;
        }
    }
    return params;
}

} // namespace lekhora::shell
