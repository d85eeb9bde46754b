/*
 * Turns the service's version document into an optional UpdateOffer. The body is size-checked,
 * parsed with storage::readJsonText, and its string members are read through textMember.
 * isVersionNewer decides whether anything is offered, and downloadAddressFor adjusts the address
 * using the text systemIdentification() builds.
 */
#include "feed/updatecheck.h"
#include "storage/jsonreader.h"

#include "feed/versioncompare.h"

#include <QSysInfo>

#include <nlohmann/json.hpp>

namespace lekhora::feed {

using nlohmann::ordered_json;

namespace {

// A missing member or one that is not a string reads as empty, which the caller treats as absent.
QString textMember(const ordered_json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

QString downloadAddressFor(const QString& downloadUrl, const QString& systemIdentification)
{
    // "Windows NT 6.1" turns "d" into "d?edition=win7" and "d?x=1" into "d?x=1&edition=win7";
    // "Windows NT 10.0" leaves it unchanged.
    if (!systemIdentification.contains(QLatin1String("Windows NT 6.")))
        return downloadUrl;
    return downloadUrl + (downloadUrl.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'))
           + QStringLiteral("edition=win7");
}

std::optional<UpdateOffer> updateOfferFromDocument(const QByteArray& body, const QString& current,
                                                   const QString& systemIdentification)
{
    // The size is checked before any parsing.
    if (body.size() > kMaxVersionDocumentBytes)
        return std::nullopt;
    // A parse failure becomes a null JSON value, which fails the object check below.
    const ordered_json document = storage::readJsonText(body).value_or(ordered_json());
    if (!document.is_object())
        return std::nullopt;
    const QString latest = textMember(document, "version");
    const QString downloadUrl = textMember(document, "downloadUrl");
    // An equal version is not newer, so it gives no offer.
    if (latest.isEmpty() || downloadUrl.isEmpty() || !isVersionNewer(latest, current))
        return std::nullopt;
    return UpdateOffer{current, latest, textMember(document, "notes"), downloadAddressFor(downloadUrl, systemIdentification)};
}

QString systemIdentification()
{
    // On Windows the result is only the kernel version, e.g. "Windows NT 6.1", the form
    // downloadAddressFor looks for.
    if (QSysInfo::kernelType() == QLatin1String("winnt"))
        return QStringLiteral("Windows NT ") + QSysInfo::kernelVersion();
    return QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelType() + QLatin1Char(' ')
           + QSysInfo::kernelVersion();
}

} // namespace lekhora::feed
