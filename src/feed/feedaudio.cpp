/*
 * Reads the audio address document: a size check before any parsing, then the string member `url`,
 * trimmed, resolved against the document's own address and kept only when it is fetchable.
 */
#include "feed/feedaudio.h"
#include "storage/jsonreader.h"

#include "feed/feedserviceaddress.h"

#include <nlohmann/json.hpp>

namespace lekhora::feed {

std::optional<QUrl> audioAddressFromDocument(const QByteArray& body, const QUrl& documentUrl)
{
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
    const QUrl url = documentUrl.resolved(QUrl(text, QUrl::StrictMode));
    if (!isFetchableUrl(url))
        return std::nullopt;
    return url;
}

} // namespace lekhora::feed
