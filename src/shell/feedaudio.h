#pragma once

// The rules of the feed audio download that need no network: what the dictation screen is told,
// how the audio address document is read, and which answers count as audio.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace lekhora::shell {

// What the dictation screen learns about a feed test's audio.
enum class FeedAudioStatus {
    Missing,  // not a feed test with audio
    Ready,    // stored under the Preset id (now or before)
    Offline,  // could not be fetched
};
QString feedAudioStatusName(FeedAudioStatus status);  // "missing", "ready", "offline"

// Dictation audio is refused beyond this size (checked while it streams in).
inline constexpr qint64 kMaxFeedAudioBytes = 60LL * 1024 * 1024;
// The audio address document is a one-member object.
inline constexpr qint64 kMaxAudioAddressDocumentBytes = 64 * 1024;

// The `url` of an audio address document, resolved against the address it came from; nothing
// when the body is not a JSON object, `url` is missing, empty or not a text, or the address is
// not http or https.
std::optional<QUrl> audioAddressFromDocument(const QByteArray& body, const QUrl& documentUrl);

// The media type of a Content-Type header without its parameters, in lower case.
QString mediaTypeOf(const QString& contentType);
// Whether a media type is audio: "audio/…", or Ogg and WebM containers (which hold audio too).
bool isAudioMediaType(const QString& mediaType);

} // namespace lekhora::shell
