#pragma once

// A local picture file read for the Insert tab's Pictures command: at most 512 KB, a PNG, JPEG,
// WebP or GIF by its own bytes, and its pixel size read from the header (QImageReader) before any
// decoding, at most 6000 × 6000. The picture block shows it at most 320 by 320 pixels.

#include <QSize>
#include <QString>

namespace lekhora::word {

struct PictureFile {
    QString error;     // "" when the picture can be inserted
    QString src;       // the data address
    QSize natural;     // pixel size of the picture
    QSize shown;       // within 320 × 320
};

PictureFile readPictureFile(const QString& path);
PictureFile readPictureBytes(const QByteArray& bytes);

} // namespace lekhora::word
