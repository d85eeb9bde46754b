/*
 * Checks picture bytes and data addresses against the allowed types and size limits.
 * pictureMediaType reads the type from the leading bytes, and pictureProblem, pictureDataAddress
 * and decodePictureAddress all rely on it. pictureTotalsProblem estimates what the document's
 * pictures already take before one more is added.
 */
#include "efficiency/word/pictures.h"

#include "efficiency/word/documentformat.h"
#include "efficiency/word/editorcontent.h"

#include <QRegularExpression>

namespace lekhora::word {

using efficiency::jsonString;

QString pictureMediaType(const QByteArray& b)
{
    // Anything under 8 bytes is treated as no picture.
    if (b.size() < 8)
        return {};
    if (b.startsWith(QByteArray::fromHex("89504e470d0a1a0a")))
        return QStringLiteral("image/png");
    // A JPEG is accepted only when both its opening and its closing bytes match.
    if (b.startsWith(QByteArray::fromHex("ffd8ff")) && b.endsWith(QByteArray::fromHex("ffd9")))
        return QStringLiteral("image/jpeg");
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return QStringLiteral("image/gif");
    if (b.size() >= 12 && b.startsWith("RIFF") && b.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    return {};
}

QString pictureProblem(const QByteArray& bytes)
{
    if (bytes.size() > kMaxImageBytes || pictureMediaType(bytes).isEmpty())
        return QString::fromUtf8(kPictureTypeMessage);
    return {};
}

QString pictureDataAddress(const QByteArray& bytes)
{
    // The type is not checked here, so unknown bytes give "data:;base64,…".
    return QStringLiteral("data:") + pictureMediaType(bytes) + QStringLiteral(";base64,")
           + QString::fromLatin1(bytes.toBase64());
}

PictureBytes decodePictureAddress(const QString& src)
{
    static const QRegularExpression address(
        QStringLiteral("^data:image/(png|jpeg|webp|gif);base64,([A-Za-z0-9+/]+={0,2})$"));
    // Overlong addresses are refused before the pattern runs or anything is decoded.
    if (src.size() > 750000)
        return {};
    const QRegularExpressionMatch m = address.match(src);
    if (!m.hasMatch())
        return {};
    const QByteArray bytes = QByteArray::fromBase64(m.captured(2).toLatin1());
    // The type named in the address must match the bytes, so a PNG labelled image/gif is refused.
    if (bytes.isEmpty() || bytes.size() > kMaxImageBytes
        || pictureMediaType(bytes) != QStringLiteral("image/") + m.captured(1))
        return {};
    return {true, bytes.size()};
}

QString pictureTotalsProblem(const EditorContent& content, qint64 bytes)
{
    int count = 0;
    qint64 total = 0;
    for (const BlockPtr& b : content.blocks) {
        if (b->type != QLatin1String("image"))
            continue;
        ++count;
        const QString src = jsonString(b->attrs.value("src", Json("")));
        const int comma = int(src.indexOf(QLatin1Char(',')));
        if (src.startsWith(QLatin1String("data:")) && comma > 0) {
            // The decoded size is estimated from the base64 length: 8 characters ending in "=="
            // count as 8/4*3-2 = 4 bytes. An image whose src is not a data address adds to the
            // count but not to the total.
            const qint64 length = src.size() - comma - 1;
            total += length / 4 * 3 - (src.endsWith(QLatin1String("==")) ? 2 : src.endsWith(QLatin1Char('=')) ? 1 : 0);
        }
    }
    // The +1 counts the picture about to be inserted.
    if (count + 1 > kMaxImages)
        return QStringLiteral("A document can hold at most 20 pictures; this one was not inserted.");
    if (total + bytes > kMaxTotalImageBytes)
        return QStringLiteral("The pictures of a document can be at most 1 MB together; this one was not inserted.");
    return {};
}

} // namespace lekhora::word
