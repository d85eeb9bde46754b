#pragma once

// A ZIP archive whose entries are stored uncompressed: enough for a test pack (passages are small
// and recordings are already compressed), readable by any archive tool, and simple enough to
// check completely. Writing makes a plain ZIP (no ZIP64, no data descriptors). Reading accepts
// only such archives and checks everything an outside file can get wrong: the end record and the
// central directory inside the file, every entry's local header agreeing with the directory and
// lying inside the file, no compression or encryption, the CRC of every entry, safe names
// (relative, "/"-separated, no "..", no empty or dot parts, no backslashes or drive letters, no
// repeats), and limits on the number of entries and their sizes.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace lekhora::owntests {

struct ZipEntry {
    QString name;     // e.g. "manifest.json", "audio/1.webm"
    QByteArray data;
};

struct ZipLimits {
    int maxEntries = 2000;
    qint64 maxTotalBytes = 200LL * 1024 * 1024;
    qint64 maxEntryBytes = 200LL * 1024 * 1024;
};

// The archive of the entries; nothing when a name is not safe or the archive would need ZIP64.
std::optional<QByteArray> writeStoredZip(const QList<ZipEntry>& entries);

// The entries in archive order, or nothing with the reason in `error`.
std::optional<QList<ZipEntry>> readStoredZip(const QByteArray& archive, const ZipLimits& limits, QString* error);

// True for a name an archive may hold: 1 to 200 characters of letters, digits, "-", "_", "." and
// "/" between parts, relative, without empty, "." or ".." parts.
bool isSafeEntryName(const QString& name);

quint32 crc32Of(const QByteArray& data);

} // namespace lekhora::owntests
