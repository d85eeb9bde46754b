/*
 * Checks that audioTypeOfContent names an audio type from a file's first bytes, and gives an empty
 * string for anything else. le32 and le16 write little-endian integers, and wave builds a RIFF
 * header from them. Extra chunks can be placed before the format chunk, so the detector has to
 * walk the chunk list.
 */
#include "shell/audiocontent.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace lekhora::shell;

namespace {

QByteArray le32(quint32 v)
{
    QByteArray out(4, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

QByteArray le16(quint16 v)
{
    QByteArray out(2, '\0');
    qToLittleEndian(v, out.data());
    return out;
}

// A WAV header: optional chunks before "fmt ", then a PCM format of the given values.
QByteArray wave(quint16 channels, quint32 rate, const QByteArray& before = {})
{
    // PCM format chunk: tag 1, channels, rate, byte rate, block size and 16 bits. At 16000 Hz mono
    // that gives a byte rate of 32000 and a block of 2.
    QByteArray fmt = le16(1) + le16(channels) + le32(rate) + le32(rate * channels * 2) + le16(channels * 2) + le16(16);
    // The RIFF size is a fixed 1000 and the data chunk is empty, since only the header is
    // inspected.
    return "RIFF" + le32(1000) + "WAVE" + before + "fmt " + le32(16) + fmt + "data" + le32(0);
}

} // namespace

TEST(AudioContent, RecordingsAreKnownByTheirHeaderNotTheirName)
{
    const struct {
        const char* what;
        QByteArray head;
        const char* type;
    } cases[] = {
        {"PCM WAV", wave(1, 16000), "audio/wav"},
        {"WAV with a LIST chunk (odd size, padded) first", wave(2, 44100, "LIST" + le32(5) + "abcde" + '\0'), "audio/wav"},
        {"Ogg", QByteArray("OggS\0\x02", 6) + QByteArray(40, '\0'), "audio/ogg"},
        {"FLAC", "fLaC" + QByteArray(30, '\0'), "audio/flac"},
        {"WebM", QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81", 8), "audio/webm"},
        {"M4A", QByteArray("\0\0\0\x20", 4) + "ftypM4A " + QByteArray(20, '\0'), "audio/mp4"},
        {"MP3 with a tag", "ID3\x04" + QByteArray(40, '\0'), "audio/mpeg"},
        {"MP3 frame", QByteArray("\xFF\xFB\x90\x64", 4) + QByteArray(40, '\0'), "audio/mpeg"},
        {"AAC stream", QByteArray("\xFF\xF1\x50\x80\x02\x1F\xFC", 7), "audio/aac"},
        // Not recordings.
        {"text named .wav", "This is a note about the passage, saved as dictation.wav\n", ""},
        {"RIFF that is not WAVE", "RIFF" + le32(100) + "AVI LIST" + le32(4) + "hdrl", ""},
        {"WAV with impossible format", wave(0, 16000), ""},
        {"WAV whose chunk runs past the end", "RIFF" + le32(100) + "WAVE" + "LIST" + le32(0xFFFFFFF0u), ""},
        {"truncated WAV", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), ""},
        {"HTML page", "<!DOCTYPE html><html><body>Not found</body></html>", ""},
        {"PNG picture", QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(20, '\0'), ""},
        {"reserved MPEG values", QByteArray("\xFF\xFF\xFF\xFF", 4), ""},
        {"empty", QByteArray(), ""},
    };
    // The odd-size chunk must be skipped together with its pad byte. Zero channels, a chunk
    // running past the end, or a truncated header give an empty type.
    for (const auto& c : cases)
        EXPECT_EQ(audioTypeOfContent(c.head), QString::fromLatin1(c.type)) << c.what;
}
