/*
 * Reads the feed's audio address document and judges Content-Type values, all without network
 * access.
 */
#include "shell/feedaudio.h"
#include "storage/jsonreader.h"

#include "shell/feedserviceaddress.h"

#include <nlohmann/json.hpp>

namespace lekhora::shell {

QString feedAudioStatusName(FeedAudioStatus status)
{
    switch (status) {
    case FeedAudioStatus::Missing:
        return QStringLiteral("missing");
    case FeedAudioStatus::Ready:
        return QStringLiteral("ready");
    case FeedAudioStatus::Offline:
        // Offline shares the fallback return, so any value outside the enum also reads as
        // "offline".
        break;
    }
    return QStringLiteral("offline");
}

std::optional<QUrl> audioAddressFromDocument(const QByteArray& body, const QUrl& documentUrl)
{
    // The size is checked before parsing, so an oversized body is never parsed at all.
    if (body.size() > kMaxAudioAddressDocumentBytes)
        return std::nullopt;
    const auto parsed = storage::readSortedJsonText(std::string_view(body.constData(), size_t(body.size())));
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const nlohmann::json& document = *parsed;
    const auto it = document.find("url");
    if (it == document.end() || !it->is_string())
        return std::nullopt;
    const QString text = QString::fromStdString(it->get<std::string>()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A relative url such as "../a.mp3" resolves against the document's own address, and the
    // result must still pass isFetchableUrl.
    const QUrl url = documentUrl.resolved(QUrl(text, QUrl::StrictMode));
    if (!isFetchableUrl(url))
        return std::nullopt;
    return url;
}

QString mediaTypeOf(const QString& contentType)
{
    // "audio/MPEG; charset=x" gives "audio/mpeg"; a value with no ";" is just trimmed and lowered.
    return contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

bool isAudioMediaType(const QString& mediaType)
{
    // Parameters are cut here too, so a whole header value can be passed in.
    const QString type = mediaTypeOf(mediaType);
    return type.startsWith(QLatin1String("audio/")) || type == QLatin1String("application/ogg")
           || type == QLatin1String("video/webm") || type == QLatin1String("video/ogg");
}

} // namespace lekhora::shell
