#pragma once

// The rules of the feed audio download that need no network: how the audio address document is
// read and how large the audio may be. What the dictation screen is told is steno::FeedAudioResult.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace lekhora::feed {

// Dictation audio is refused beyond this size (checked while it streams in).
inline constexpr qint64 kMaxFeedAudioBytes = 60LL * 1024 * 1024;
// The audio address document is a one-member object.
inline constexpr qint64 kMaxAudioAddressDocumentBytes = 64 * 1024;

// The `url` of an audio address document, resolved against the address it came from; nothing
// when the body is not a JSON object, `url` is missing, empty or not a text, or the address is
// not http or https.
std::optional<QUrl> audioAddressFromDocument(const QByteArray& body, const QUrl& documentUrl);

} // namespace lekhora::feed
