#pragma once

// Where the maker's web service is: its address (scheme, host, optional port and path prefix) is
// configuration. It comes from the command line (`--feed-url URL`), else from the settings file
// "service.json" in the data folder ({"feedUrl": "https://…"}). Without either, or with an
// address that is not http/https, the application is offline: nothing is ever requested.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace lekhora::feed {

inline const QString kServiceSettingsFile = QStringLiteral("service.json");

// The fixed paths of the three requests.
inline const QString kControlPath = QStringLiteral("/offline-app/control");
inline const QString kLatestPath = QStringLiteral("/offline-app/latest");
inline const QString kStenoAudioPath = QStringLiteral("/offline-app/steno-audio/");

// An http or https address with a host; empty otherwise. A trailing "/" is dropped, a query or
// fragment is refused.
QUrl serviceAddressFromText(const QString& text);

// The configured address (override, then settings file); an empty QUrl means offline.
QUrl feedServiceAddress();

// Sets (or with an empty text clears) the command-line override.
void setFeedServiceAddressOverride(const QString& address);
// Takes "--feed-url URL" / "--feed-url=URL" out of the arguments and applies it. False when the
// option is present without a value.
bool applyFeedUrlArgument(QStringList& arguments);

// base + path, e.g. https://example.org + /offline-app/control.
QUrl serviceRequestUrl(const QUrl& base, const QString& path);

// Whether a URL may be fetched at all: http or https with a host.
bool isFetchableUrl(const QUrl& url);

} // namespace lekhora::feed
