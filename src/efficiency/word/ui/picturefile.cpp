/*
 * Checks picture bytes in stages: the shared pictureProblem check, then the pixel size read from
 * the image header, then whether a reader can decode them. On success it fills in the data address
 * and a display size. Each failure returns at once with only error set.
 */
#include "efficiency/word/ui/picturefile.h"

#include "efficiency/word/documentformat.h"
#include "efficiency/word/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace lekhora::word {

PictureFile readPictureBytes(const QByteArray& bytes)
{
    PictureFile out;
    if (const QString problem = pictureProblem(bytes); !problem.isEmpty()) {
        out.error = problem;
        return out;
    }
    // QBuffer needs a non-const array, so the reader works on a copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();   // from the header, nothing decoded yet
    if (!size.isValid() || size.width() < 1 || size.height() < 1) {
        out.error = QStringLiteral("The image dimensions are invalid.");
        return out;
    }
    if (size.width() > 6000 || size.height() > 6000) {
        out.error = QStringLiteral("The picture is larger than 6000 × 6000 pixels.");
        return out;
    }
    if (!reader.canRead()) {
        out.error = QStringLiteral("The picture could not be decoded.");
        return out;
    }
    out.natural = size;
    // Fits within 320 × 320 but never enlarges: 640 × 480 becomes 320 × 240, while 100 × 50 stays
    // as it is.
    out.shown = size.scaled(QSize(320, 320).boundedTo(size), Qt::KeepAspectRatio);
    out.src = pictureDataAddress(bytes);
    return out;
}

PictureFile readPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PictureFile out;
        out.error = QStringLiteral("The picture file could not be read.");
        return out;
    }
    // Oversized files are refused before reading, and the read below takes at most one byte past
    // the limit.
    if (file.size() > kMaxImageBytes) {
        PictureFile out;
        out.error = QString::fromUtf8(kPictureTypeMessage);
        return out;
    }
    return readPictureBytes(file.read(kMaxImageBytes + 1));
}

} // namespace lekhora::word
