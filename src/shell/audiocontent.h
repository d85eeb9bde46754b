#pragma once

// What a file's first bytes say about it being a recording: the container is recognised from
// its header (a WAV header is read as far as its format chunk), never from the file's name, so a
// text file named ".wav" is not taken for audio.

#include <QByteArray>
#include <QString>

namespace lekhora::shell {

// How many leading bytes `audioTypeOfContent` looks at; giving it more changes nothing.
inline constexpr int kAudioHeaderBytes = 4096;

// The media type of the recording whose file starts with `head` — "audio/wav", "audio/ogg",
// "audio/mpeg", "audio/aac", "audio/mp4", "audio/flac" or "audio/webm" — or an empty text when
// the bytes are not the start of a recording this program can play.
QString audioTypeOfContent(const QByteArray& head);

} // namespace lekhora::shell
