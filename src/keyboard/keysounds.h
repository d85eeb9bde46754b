#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace lekhora::keyboard {

// A mono sound as floating-point samples in [-1, 1].
struct SoundBuffer {
    int sampleRate = 0;
    std::vector<float> samples;

    double durationSeconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

enum class KeySound { Click, Mistake };

inline constexpr int keySoundSampleRate = 48000;

// The key click: 30 ms of white noise fading linearly to silence, through a band-pass filter
// (centre 2200 Hz, Q 0.7) and a gain falling exponentially from 0.22 to 0.001. The noise comes
// from a fixed seed so that the sound is the same on every run.
SoundBuffer renderKeyClick(int sampleRate = keySoundSampleRate, unsigned seed = 0x6b6579u);

// The mistake sound: 120 ms of a band-limited square wave sliding exponentially from 320 Hz to
// 140 Hz, through a gain falling exponentially from 0.15 to 0.001.
SoundBuffer renderMistakeSound(int sampleRate = keySoundSampleRate);

SoundBuffer renderKeySound(KeySound sound, int sampleRate = keySoundSampleRate);
std::optional<KeySound> keySoundFromName(const QString& name); // "click" or "mistake"

// Signed 16-bit little-endian PCM of the samples, and the same wrapped in a RIFF/WAVE file.
QByteArray pcm16(const SoundBuffer& sound);
QByteArray wavFile(const SoundBuffer& sound);

} // namespace lekhora::keyboard
