#include "feed/versioncompare.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <limits>

namespace lekhora::feed {

namespace {

// A part read as a number: surrounding white space allowed, an empty part is 0, anything else
// that is not a decimal number is not a number (NaN).
double partValue(const QString& part)
{
    const QString trimmed = part.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

bool isVersionNewer(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    const qsizetype length = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < length; ++i) {
        const double x = i < pa.size() ? partValue(pa.at(i)) : 0;
        const double y = i < pb.size() ? partValue(pb.at(i)) : 0;
        const double difference = x - y;
        if (std::isnan(difference))
            return false;
        if (difference != 0)
            return difference > 0;
    }
    return false;
}

} // namespace lekhora::feed
