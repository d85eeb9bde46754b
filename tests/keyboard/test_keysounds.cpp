#include "keyboard/keysounds.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace lekhora::keyboard;

namespace {

double peak(const std::vector<float>& s, size_t from, size_t to)
{
    double p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        p = std::max(p, double(std::abs(s[i])));
    return p;
}

// Energy of the samples at one frequency (a single-bin Fourier transform).
double energyAt(const std::vector<float>& s, int rate, double frequency)
{
    double re = 0, im = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double a = 2 * std::numbers::pi * frequency * double(i) / rate;
        re += s[i] * std::cos(a);
        im += s[i] * std::sin(a);
    }
    return re * re + im * im;
}

// Number of upward zero crossings in a slice: the wave's frequency over that slice.
int upwardCrossings(const std::vector<float>& s, size_t from, size_t to)
{
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0)
            ++n;
    return n;
}

} // namespace

TEST(KeySounds, ClickIsThirtyMillisecondsOfBandPassedFadingNoise)
{
    for (int rate : {44100, 48000}) {
        const SoundBuffer click = renderKeyClick(rate);
        EXPECT_EQ(click.samples.size(), static_cast<size_t>(std::floor(rate * 0.03)));
        const double p = peak(click.samples, 0, click.samples.size());
        EXPECT_GT(p, 0.01);
        EXPECT_LE(p, 0.25); // the gain starts at 0.22 and the filter has unit peak gain
        // Fades: the last fifth is far quieter than the first.
        const size_t n = click.samples.size();
        EXPECT_LT(peak(click.samples, n * 4 / 5, n), peak(click.samples, 0, n / 5) / 10);
        // Band-passed around 2200 Hz: far more energy there than near 100 Hz or 15 kHz.
        const double centre = energyAt(click.samples, rate, 2200);
        EXPECT_GT(centre, 4 * energyAt(click.samples, rate, 100));
        EXPECT_GT(centre, 4 * energyAt(click.samples, rate, 15000));
    }
    // Rendered from a fixed seed: the same sound every time.
    EXPECT_EQ(renderKeyClick().samples, renderKeyClick().samples);
}

TEST(KeySounds, MistakeIsAFallingSquareToneOf120Milliseconds)
{
    const int rate = 48000;
    const SoundBuffer tone = renderMistakeSound(rate);
    ASSERT_EQ(tone.samples.size(), 5760u);
    EXPECT_LE(peak(tone.samples, 0, tone.samples.size()), 0.1501);
    EXPECT_GT(peak(tone.samples, 0, 480), 0.1);
    // Pitch falls from about 320 Hz toward 140 Hz: count cycles in the first and last 20 ms.
    const int early = upwardCrossings(tone.samples, 0, 960);
    const int late = upwardCrossings(tone.samples, 4800, 5760);
    EXPECT_GE(early, 5); // ~6 cycles at ~310 Hz
    EXPECT_LE(early, 7);
    EXPECT_GE(late, 2);  // ~3 cycles at ~145 Hz
    EXPECT_LE(late, 4);
    // Ends near silence (gain 0.001 at 120 ms).
    EXPECT_LT(peak(tone.samples, 5700, 5760), 0.002);
}

TEST(KeySounds, WavFileHasAPcmHeaderAndTheSamples)
{
    const SoundBuffer click = renderKeyClick(44100);
    const QByteArray wav = wavFile(click);
    ASSERT_EQ(wav.size(), 44 + 2 * static_cast<qsizetype>(click.samples.size()));
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    const auto* b = reinterpret_cast<const uchar*>(wav.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(b + 20), 1);     // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(b + 22), 1);     // mono
    EXPECT_EQ(qFromLittleEndian<quint32>(b + 24), 44100u);
    EXPECT_EQ(qFromLittleEndian<quint16>(b + 34), 16);    // bits
    EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(qFromLittleEndian<qint16>(b + 44 + 2 * 10), static_cast<qint16>(std::lround(click.samples[10] * 32767.0)));

    EXPECT_EQ(keySoundFromName(QStringLiteral("click")), KeySound::Click);
    EXPECT_EQ(keySoundFromName(QStringLiteral("mistake")), KeySound::Mistake);
    EXPECT_FALSE(keySoundFromName(QStringLiteral("beep")));
}
