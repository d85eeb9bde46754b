#include "shell/audiocontent.h"

#include <QtEndian>

namespace lekhora::shell {
namespace {

bool startsWith(const QByteArray& bytes, qsizetype at, const char* magic, qsizetype length)
{
    return bytes.size() >= at + length && std::equal(magic, magic + length, bytes.constData() + at);
}

quint8 byteAt(const QByteArray& bytes, qsizetype at)
{
    return static_cast<quint8>(bytes.at(at));
}

// "RIFF" size "WAVE", then chunks up to "fmt ", whose format must be plausible: a known channel
// count, sample rate and sample size. Chunks are walked only within the bytes given.
bool isWave(const QByteArray& b)
{
    if (!startsWith(b, 0, "RIFF", 4) || !startsWith(b, 8, "WAVE", 4))
        return false;
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const quint32 size = qFromLittleEndian<quint32>(b.constData() + at + 4);
        if (startsWith(b, at, "fmt ", 4)) {
            if (size < 16 || at + 8 + 16 > b.size())
                return false;
            const char* fmt = b.constData() + at + 8;
            const quint16 channels = qFromLittleEndian<quint16>(fmt + 2);
            const quint32 rate = qFromLittleEndian<quint32>(fmt + 4);
            const quint16 bits = qFromLittleEndian<quint16>(fmt + 14);
            return channels >= 1 && channels <= 32 && rate >= 1000 && rate <= 768000 && bits <= 64;
        }
        // Chunks are padded to an even size.
        const qint64 next = qint64(at) + 8 + qint64(size) + (size & 1);
        if (next <= at || next > b.size())
            return false;
        at = qsizetype(next);
    }
    return false;
}

// An MPEG audio frame header (layer I–III): sync, a layer, and a bit rate and sample rate that
// are not the reserved values.
bool isMpegFrame(const QByteArray& b)
{
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || (byteAt(b, 1) & 0xE0) != 0xE0)
        return false;
    const int version = (byteAt(b, 1) >> 3) & 3;
    const int layer = (byteAt(b, 1) >> 1) & 3;
    const int bitrate = byteAt(b, 2) >> 4;
    const int rate = (byteAt(b, 2) >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

// An ADTS header (AAC in its own stream): sync, layer 0, and a known sampling frequency.
bool isAdts(const QByteArray& b)
{
    if (b.size() < 7 || byteAt(b, 0) != 0xFF || (byteAt(b, 1) & 0xF6) != 0xF0)
        return false;
    return ((byteAt(b, 2) >> 2) & 0xF) < 13;
}

} // namespace

QString audioTypeOfContent(const QByteArray& head)
{
    const QByteArray b = head.left(kAudioHeaderBytes);
    if (isWave(b))
        return QStringLiteral("audio/wav");
    if (startsWith(b, 0, "OggS", 4))
        return QStringLiteral("audio/ogg");
    if (startsWith(b, 0, "fLaC", 4))
        return QStringLiteral("audio/flac");
    if (startsWith(b, 0, "\x1A\x45\xDF\xA3", 4))
        return QStringLiteral("audio/webm");
    if (startsWith(b, 4, "ftyp", 4))
        return QStringLiteral("audio/mp4");
    if (startsWith(b, 0, "ID3", 3))
        return QStringLiteral("audio/mpeg");
    if (isAdts(b))
        return QStringLiteral("audio/aac");
    if (isMpegFrame(b))
        return QStringLiteral("audio/mpeg");
    return {};
}

} // namespace lekhora::shell
