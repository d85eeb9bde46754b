#pragma once

// Media types as servers and the file system report them.

#include <QString>

namespace lekhora::host {

// The media type of a Content-Type header without its parameters, in lower case.
QString mediaTypeOf(const QString& contentType);
// Whether a media type is audio: "audio/…", or Ogg and WebM containers (which hold audio too).
bool isAudioMediaType(const QString& mediaType);

} // namespace lekhora::host
