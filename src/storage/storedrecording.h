#pragma once

#include <QByteArray>
#include <QString>

namespace lekhora::storage {

// A dictation recording read back from the results database.
struct StoredRecording {
    QString dataUrl;    // "data:" + mimeType + ";base64," + Base64 text, playable as it is
    QString mimeType;   // e.g. "audio/webm"
    QByteArray audio;   // the decoded bytes
};

} // namespace lekhora::storage
