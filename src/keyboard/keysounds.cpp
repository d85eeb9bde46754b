/*
 * Synthesises the two keyboard feedback sounds as float sample buffers and encodes them for
 * playback. Each render function sizes its buffer from the sample rate and a fixed length. It then
 * shapes a source signal (filtered noise for the click, a sliding band-limited square for the
 * mistake) and multiplies it by a falling gain from exponentialRamp. pcm16 turns samples into
 * 16-bit integers, and wavFile puts a 44-byte RIFF/WAVE header in front of that data.
 */
#include "keyboard/keysounds.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace lekhora::keyboard {
namespace {

constexpr double clickSeconds = 0.03;
constexpr double mistakeSeconds = 0.12;

// Value of an exponential ramp from `from` to `to` over `duration`, at time t.
double exponentialRamp(double from, double to, double duration, double t)
{
    // `from` and `to` must be non-zero and of the same sign, and past `duration` the value holds
    // at `to`. For example, the click's gain at 15 ms is 0.22 * (0.001 / 0.22)^0.5, about 0.0148.
    return from * std::pow(to / from, std::clamp(t / duration, 0.0, 1.0));
}

// Second-order band-pass section with 0 dB gain at the centre frequency.
class BandPass {
public:
    BandPass(double centre, double q, double sampleRate)
    {
        // The coefficients are divided by a0 so the recursion in process needs no division; this
        // band-pass has no b1 term, so no field holds one.
        const double w0 = 2.0 * std::numbers::pi * centre / sampleRate;
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w0) / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    // Keeps the last two inputs and outputs, so one instance must filter a single stream, sample
    // by sample and in order.
    double process(double x)
    {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace

SoundBuffer renderKeyClick(int sampleRate, unsigned seed)
{
    SoundBuffer out{sampleRate, {}};
    if (sampleRate <= 0)
        return out;
    // 30 ms at 48000 Hz gives 1440 samples; a rate too low for one whole sample gives an empty
    // buffer.
    const auto n = static_cast<size_t>(std::floor(sampleRate * clickSeconds));
    // A seeded Mersenne Twister yields the same noise sequence for the same seed.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    BandPass filter(2200.0, 0.7, sampleRate);
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // The linear fade reaches 1/n at the last sample, not zero; the exponential gain then
        // takes it much further down.
        const double noise = uniform(rng) * (1.0 - double(i) / double(n));
        const double t = double(i) / sampleRate;
        out.samples[i] = static_cast<float>(filter.process(noise) * exponentialRamp(0.22, 0.001, clickSeconds, t));
    }
    return out;
}

SoundBuffer renderMistakeSound(int sampleRate)
{
    SoundBuffer out{sampleRate, {}};
    if (sampleRate <= 0)
        return out;
    // 120 ms at 48000 Hz gives 5760 samples.
    const auto n = static_cast<size_t>(std::floor(sampleRate * mistakeSeconds));
    const double nyquist = sampleRate / 2.0;
    std::vector<double> wave(n);
    double phase = 0.0;
    double peak = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / sampleRate;
        const double frequency = exponentialRamp(320.0, 140.0, mistakeSeconds, t);
        // Odd harmonics below the Nyquist frequency: a square wave without aliasing.
        double v = 0.0;
        // At 48000 Hz the limit is 24000 Hz, so the sum runs to the 73rd harmonic at 320 Hz and to
        // the 171st at 140 Hz.
        for (int k = 1; k * frequency < nyquist; k += 2)
            v += std::sin(k * phase) / k;
        v *= 4.0 / std::numbers::pi;
        wave[i] = v;
        peak = std::max(peak, std::abs(v));
        // The phase advances by the current frequency every sample, which keeps the slide
        // continuous. Wrapping it to one turn keeps sin accurate as time grows.
        phase = std::fmod(phase + 2.0 * std::numbers::pi * frequency / sampleRate, 2.0 * std::numbers::pi);
    }
    // The band-limited square overshoots at its edges; scale it back to a peak of 1.
    const double scale = peak > 1.0 ? 1.0 / peak : 1.0;
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / sampleRate;
        out.samples[i] = static_cast<float>(wave[i] * scale * exponentialRamp(0.15, 0.001, mistakeSeconds, t));
    }
    return out;
}

SoundBuffer renderKeySound(KeySound sound, int sampleRate)
{
    // Any value other than Click renders the mistake sound.
    return sound == KeySound::Click ? renderKeyClick(sampleRate) : renderMistakeSound(sampleRate);
}

std::optional<KeySound> keySoundFromName(const QString& name)
{
    // Names are matched exactly, including case.
    if (name == QLatin1String("click"))
        return KeySound::Click;
    if (name == QLatin1String("mistake"))
        return KeySound::Mistake;
    return std::nullopt;
}

QByteArray pcm16(const SoundBuffer& sound)
{
    QByteArray bytes(static_cast<qsizetype>(sound.samples.size() * 2), Qt::Uninitialized);
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double clamped = std::clamp(double(sound.samples[i]), -1.0, 1.0);
        // Scaling by 32767 keeps both ends symmetric: 1.0 becomes 32767 and -1.0 becomes -32767.
        const auto value = static_cast<qint16>(std::lround(clamped * 32767.0));
        qToLittleEndian<qint16>(value, out + 2 * i);
    }
    return bytes;
}

QByteArray wavFile(const SoundBuffer& sound)
{
    const QByteArray data = pcm16(sound);
    QByteArray out;
    out.reserve(44 + data.size());
    auto put32 = [&out](quint32 v) {
        uchar b[4];
        qToLittleEndian<quint32>(v, b);
        out.append(reinterpret_cast<const char*>(b), 4);
    };
    auto put16 = [&out](quint16 v) {
        uchar b[2];
        qToLittleEndian<quint16>(v, b);
        out.append(reinterpret_cast<const char*>(b), 2);
    };
    const quint16 channels = 1;
    const quint16 bits = 16;
    out.append("RIFF");
    // The RIFF size counts everything after these first eight bytes: the 36 header bytes that
    // follow plus the data.
    put32(static_cast<quint32>(36 + data.size()));
    out.append("WAVE");
    out.append("fmt ");
    put32(16);
    put16(1); // PCM
    put16(channels);
    put32(static_cast<quint32>(sound.sampleRate));
    // These are the byte rate and block align for mono 16-bit audio. At 48000 Hz that is 96000
    // bytes per second and 2 bytes per frame.
    put32(static_cast<quint32>(sound.sampleRate * channels * bits / 8));
    put16(channels * bits / 8);
    put16(bits);
    out.append("data");
    put32(static_cast<quint32>(data.size()));
    out.append(data);
    return out;
}

} // namespace lekhora::keyboard
