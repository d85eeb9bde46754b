/*
 * Normalises Content-Type strings and classifies them as audio or not.
 */
#include "host/mediatype.h"

namespace lekhora::host {

QString mediaTypeOf(const QString& contentType)
{
    // For example, "Audio/OGG; codecs=opus" becomes "audio/ogg".
    return contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

bool isAudioMediaType(const QString& mediaType)
{
    // The argument is normalised again, so a full Content-Type header is accepted too.
    const QString type = mediaTypeOf(mediaType);
    return type.startsWith(QLatin1String("audio/")) || type == QLatin1String("application/ogg")
           || type == QLatin1String("video/webm") || type == QLatin1String("video/ogg");
}

} // namespace lekhora::host
