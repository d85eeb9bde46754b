/*
 * Resolves the service base address: the command-line override, held in two function-local
 * statics, wins for every later call; otherwise "feedUrl" is read from the settings file in the
 * data folder. Either text passes through serviceAddressFromText, so any unusable address becomes
 * the empty URL, which means offline. serviceRequestUrl then appends a fixed request path to that
 * base.
 */
#include "feed/feedserviceaddress.h"
#include "storage/jsonreader.h"

#include "host/datafolder.h"
#include "host/diagnosticlog.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace lekhora::feed {

namespace {

QString& overrideText()
{
    static QString text;
    return text;
}

bool& overrideSet()
{
    static bool set = false;
    return set;
}

} // namespace

bool isFetchableUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

QUrl serviceAddressFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed, QUrl::StrictMode);
    if (!isFetchableUrl(url) || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return {};
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    return url;
}

void setFeedServiceAddressOverride(const QString& address)
{
    overrideText() = address;
    // An empty address clears the override, so "--feed-url=" falls back to the settings file
    // rather than forcing offline.
    overrideSet() = !address.isEmpty();
}

bool applyFeedUrlArgument(QStringList& arguments)
{
    // Only the first occurrence is applied and removed; any later one stays in the arguments.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--feed-url")) {
            // A bare "--feed-url" as the last argument leaves the list and the override unchanged.
            if (i + 1 >= arguments.size())
                return false;
            setFeedServiceAddressOverride(arguments.at(i + 1));
            arguments.remove(i, 2);
            return true;
        }
        if (a.startsWith(QLatin1String("--feed-url="))) {
            setFeedServiceAddressOverride(a.mid(11));
            arguments.removeAt(i);
            return true;
        }
    }
    return true;
}

QUrl feedServiceAddress()
{
    QString text;
    if (overrideSet()) {
        text = overrideText();
    } else {
        QFile file(host::dataFilePath(kServiceSettingsFile));
        // A missing or unreadable file returns straight away, so it is never logged.
        if (!file.exists() || !file.open(QIODevice::ReadOnly))
            return {};
        // At most 64 KiB is read; a longer file is cut off, fails to parse and counts as having no
        // address.
        const QByteArray bytes = file.read(64 * 1024);
        const auto settings = storage::readSortedJsonText(std::string_view(bytes.constData(), size_t(bytes.size())))
                                  .value_or(nlohmann::json());
        if (settings.is_object()) {
            const auto it = settings.find("feedUrl");
            if (it != settings.end() && it->is_string())
                text = QString::fromStdString(it->get<std::string>());
        }
    }
    const QUrl url = serviceAddressFromText(text);
    // Only a non-blank text that fails validation is logged; no address at all is silent.
    if (url.isEmpty() && !text.trimmed().isEmpty())
        host::logDiagnostic(QStringLiteral("Feed address ignored (http or https with a host only)"), text);
    return url;
}

QUrl serviceRequestUrl(const QUrl& base, const QString& path)
{
    QUrl url = base;
    url.setPath(base.path() + path);
    return url;
}

} // namespace lekhora::feed
