/*
 * Writes and reads ZIP archives whose entries are stored without compression, using little-endian
 * helpers to lay out and parse every header field. Writing puts the local headers and their data
 * in one buffer and the central directory in another. Once every entry's offset is known, it
 * appends the directory and the end record. Reading finds the end record from the back of the
 * file, walks the central directory, and checks each entry's local header, bounds, name, sizes and
 * CRC against the directory before copying its data. Both directions share isSafeEntryName and
 * crc32Of.
 */
#include "owntests/storedzip.h"

#include <QSet>
#include <QStringList>

#include <array>

namespace lekhora::owntests {

namespace {

constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
// Fixed lengths of the three record kinds, not counting their variable name, extra and comment
// bytes.
constexpr int kLocalHeaderSize = 30;
constexpr int kCentralHeaderSize = 46;
constexpr int kEndSize = 22;
constexpr quint16 kVersion = 20;
constexpr quint16 kUtf8Flag = 0x0800;

// The table is built once, on first use, by the function-local static initializer, which C++ runs
// only once even when several threads call it.
const std::array<quint32, 256>& crcTable()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Integers are written least significant byte first, as ZIP stores them: put16(out, 0x1234)
// appends 0x34, then 0x12.
void put16(QByteArray& out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

void put32(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

// There is no bounds check here: each caller must already have proven that the two bytes at `at`
// (four for get32) lie inside the array.
quint16 get16(const QByteArray& in, qint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(in.constData() + at);
    return quint16(p[0] | (p[1] << 8));
}

quint32 get32(const QByteArray& in, qint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(in.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

quint32 crc32Of(const QByteArray& data)
{
    const auto& table = crcTable();
    // CRC starts with all bits set, passes each byte through the table and is inverted at the end;
    // an empty array gives 0.
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data)
        c = table[(c ^ uchar(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool isSafeEntryName(const QString& name)
{
    // Examples: "audio/1.webm" passes; "/a", "a//b" and "a/" fail on an empty part; "../x" fails
    // on a ".." part; backslashes and colons fail on their characters.
    if (name.isEmpty() || name.size() > 200)
        return false;
    for (QChar c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'
                        || u == '_' || u == '.' || u == '/';
        if (!ok)
            return false;
    }
    // split keeps empty parts, which is what lets leading, trailing and doubled slashes be caught.
    for (const QString& part : name.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

std::optional<QByteArray> writeStoredZip(const QList<ZipEntry>& entries)
{
    QByteArray out;
    QByteArray central;
    QSet<QString> names;
    for (const ZipEntry& e : entries) {
        // A repeated name is refused, just as readStoredZip refuses repeats.
        if (!isSafeEntryName(e.name) || names.contains(e.name))
            return std::nullopt;
        names.insert(e.name);
        const QByteArray name = e.name.toUtf8();
        const qint64 offset = out.size();
        // Offsets and sizes must fit the 32-bit header fields. Staying below 0xFFFFFFF0 keeps them
        // clear of 0xFFFFFFFF, which ZIP reserves to point at ZIP64 fields.
        if (offset > 0xFFFFFFF0LL || e.data.size() > 0xFFFFFFF0LL)
            return std::nullopt;
        const quint32 crc = crc32Of(e.data);
        put32(out, kLocalSignature);
        put16(out, kVersion);
        put16(out, kUtf8Flag);
        put16(out, 0);  // stored
        put16(out, 0);  // time
        put16(out, 0x21);  // date: 1980-01-01
        put32(out, crc);
        // The compressed and uncompressed sizes are equal because the data is stored as is.
        put32(out, quint32(e.data.size()));
        put32(out, quint32(e.data.size()));
        put16(out, quint16(name.size()));
        put16(out, 0);
        out.append(name);
        out.append(e.data);

        // The central record repeats the local fields and adds the offset of the local header,
        // through which a reader finds the entry.
        put32(central, kCentralSignature);
        put16(central, kVersion);
        put16(central, kVersion);
        put16(central, kUtf8Flag);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, quint32(e.data.size()));
        put32(central, quint32(e.data.size()));
        put16(central, quint16(name.size()));
        put16(central, 0);  // extra
        put16(central, 0);  // comment
        put16(central, 0);  // disk
        put16(central, 0);  // internal attributes
        put32(central, 0);  // external attributes
        put32(central, quint32(offset));
        central.append(name);
    }
    // The entry count must fit the end record's 16-bit fields, and the directory's size and offset
    // must fit its 32-bit ones.
    if (entries.size() > 0xFFFF || out.size() + central.size() > 0xFFFFFFF0LL)
        return std::nullopt;
    // All local headers and their data come first, so the directory starts right after the last
    // entry's data.
    const qint64 centralOffset = out.size();
    out.append(central);
    put32(out, kEndSignature);
    // Both disk numbers are zero and both entry counts are equal, which marks a single-file
    // archive; the final zero means no archive comment.
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, quint32(centralOffset));
    put16(out, 0);
    return out;
}

std::optional<QList<ZipEntry>> readStoredZip(const QByteArray& archive, const ZipLimits& limits, QString* error)
{
    const qint64 size = archive.size();
    const QString truncated = QStringLiteral("The pack is damaged or incomplete (it may have been cut short while copying).");
    if (size < kEndSize) {
        fail(error, truncated);
        return std::nullopt;
    }
    // The end record, possibly followed by a comment of at most 65535 bytes.
    qint64 end = -1;
    // Scans backward for the signature whose comment length ends exactly at the file's end. It
    // starts at the last place an end record can begin and goes back at most 65535 bytes more.
    // Example: a 100-byte archive with no comment is found only if the signature sits at 78.
    for (qint64 at = size - kEndSize; at >= 0 && at >= size - kEndSize - 0xFFFF; --at)
        if (get32(archive, at) == kEndSignature && at + kEndSize + get16(archive, at + 20) == size) {
            end = at;
            break;
        }
    if (end < 0) {
        fail(error, truncated);
        return std::nullopt;
    }
    const quint16 count = get16(archive, end + 10);
    const quint32 centralSize = get32(archive, end + 12);
    const quint32 centralOffset = get32(archive, end + 16);
    // The fields at +4 and +6 are disk numbers and +8 is the entry count on this disk. Any
    // non-zero disk, or a count differing from the total, means a split archive.
    if (get16(archive, end + 4) != 0 || get16(archive, end + 6) != 0 || get16(archive, end + 8) != count) {
        fail(error, QStringLiteral("The pack is split over several files, which is not supported."));
        return std::nullopt;
    }
    if (count > limits.maxEntries) {
        fail(error, QStringLiteral("The pack holds too many files (%1 at most).").arg(limits.maxEntries));
        return std::nullopt;
    }
    // The directory must end at or before the end record, and the end record ends inside the file.
    // So every later read bounded by the directory stays inside the array.
    if (qint64(centralOffset) + qint64(centralSize) > end) {
        fail(error, truncated);
        return std::nullopt;
    }

    QList<ZipEntry> entries;
    QSet<QString> names;
    qint64 total = 0;
    qint64 at = centralOffset;
    const qint64 centralEnd = qint64(centralOffset) + centralSize;
    for (int i = 0; i < count; ++i) {
        // Each record's fixed part is bounded by the directory's end before any of its fields are
        // read.
        if (at + kCentralHeaderSize > centralEnd || get32(archive, at) != kCentralSignature) {
            fail(error, truncated);
            return std::nullopt;
        }
        const quint16 flags = get16(archive, at + 8);
        const quint16 method = get16(archive, at + 10);
        const quint32 crc = get32(archive, at + 16);
        const quint32 packed = get32(archive, at + 20);
        const quint32 unpacked = get32(archive, at + 24);
        const quint16 nameLength = get16(archive, at + 28);
        const quint16 extraLength = get16(archive, at + 30);
        const quint16 commentLength = get16(archive, at + 32);
        const quint32 localOffset = get32(archive, at + 42);
        // The name, extra and comment bytes must also fit inside the directory before the name is
        // decoded.
        if (at + kCentralHeaderSize + nameLength + extraLength + commentLength > centralEnd) {
            fail(error, truncated);
            return std::nullopt;
        }
        const QString name = QString::fromUtf8(archive.constData() + at + kCentralHeaderSize, nameLength);
        at += kCentralHeaderSize + nameLength + extraLength + commentLength;

        if (!isSafeEntryName(name) || names.contains(name)) {
            fail(error, QStringLiteral("The pack holds a file with a name that is not allowed (it could point outside the "
                                       "import folder): ")
                            + name.left(80));
            return std::nullopt;
        }
        names.insert(name);
        // Bit 0 of the general-purpose flags marks an encrypted entry.
        if (flags & 0x0001) {
            fail(error, QStringLiteral("The pack is encrypted, which is not supported."));
            return std::nullopt;
        }
        // Only method 0 with equal sizes is accepted, the only kind writeStoredZip makes.
        if (method != 0 || packed != unpacked) {
            fail(error, QStringLiteral("The pack holds compressed files; only packs made by this program can be imported."));
            return std::nullopt;
        }
        // The sizes are summed in 64 bits and the total is checked before adding. So, with the
        // default limits, two entries of 150 MB are refused at the second.
        if (qint64(unpacked) > limits.maxEntryBytes || total + qint64(unpacked) > limits.maxTotalBytes) {
            fail(error, QStringLiteral("The pack is too large (%1 MB at most).").arg(limits.maxTotalBytes / (1024 * 1024)));
            return std::nullopt;
        }
        total += unpacked;

        // The local header must agree with the directory and the data must lie before it.
        const qint64 local = localOffset;
        // The local header's fixed part must lie wholly before the directory before any of its
        // fields are read.
        if (local + kLocalHeaderSize > qint64(centralOffset) || get32(archive, local) != kLocalSignature) {
            fail(error, truncated);
            return std::nullopt;
        }
        const quint16 localNameLength = get16(archive, local + 26);
        const quint16 localExtra = get16(archive, local + 28);
        const qint64 dataAt = local + kLocalHeaderSize + localNameLength + localExtra;
        // The local header's method, CRC, sizes and name bytes must equal the directory's, and the
        // data must end before the directory begins.
        if (get16(archive, local + 8) != method || get32(archive, local + 14) != crc
            || get32(archive, local + 18) != packed || get32(archive, local + 22) != unpacked
            || dataAt + qint64(packed) > qint64(centralOffset)
            || QByteArray::fromRawData(archive.constData() + local + kLocalHeaderSize, localNameLength) != name.toUtf8()) {
            fail(error, truncated);
            return std::nullopt;
        }
        QByteArray data = archive.mid(dataAt, packed);
        // The CRC is recomputed over the copied bytes, so damaged data is caught even when every
        // header agrees.
        if (crc32Of(data) != crc) {
            fail(error, QStringLiteral("The pack is damaged: a file in it does not match its checksum (") + name + QStringLiteral(")."));
            return std::nullopt;
        }
        entries.append({name, std::move(data)});
    }
    return entries;
}

} // namespace lekhora::owntests
