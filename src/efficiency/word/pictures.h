#pragma once

// Pictures put into a word document: the type read from the bytes themselves (PNG, JPEG, WebP or
// GIF), the size limits of one picture and of the whole document, and the data address a picture
// block stores. Reading the pixel dimensions needs an image reader and lives with the views.

#include <QByteArray>
#include <QString>

namespace lekhora::word {

struct EditorContent;

inline const char* const kPictureTypeMessage = "Use a PNG, JPEG, WebP, or GIF image no larger than 512 KB.";

// "image/png", "image/jpeg", "image/webp", "image/gif", or "" when the bytes are none of these.
QString pictureMediaType(const QByteArray& bytes);

// "" when the bytes are an allowed picture of at most 512 KB, else the message.
QString pictureProblem(const QByteArray& bytes);

QString pictureDataAddress(const QByteArray& bytes);

struct PictureBytes {
    bool ok = false;
    qint64 bytes = 0;   // decoded size
};
// Reads a picture block's data address (allowed type, standard base64, at most 512 KB decoded).
PictureBytes decodePictureAddress(const QString& src);

// Whether one more picture of `bytes` fits the document's totals (20 pictures, 1 MB in all); "" when
// it does, else the message.
QString pictureTotalsProblem(const EditorContent& content, qint64 bytes);

} // namespace lekhora::word
