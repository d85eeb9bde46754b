/*
 * Tests KeySoundMixer as a pull-mode QIODevice: after setFormat and open, read fills the whole
 * request with the started sounds converted to the device format, and with zeros once they have
 * ended. Expected samples come from renderKeyClick and renderMistakeSound at the same rate, so the
 * tests pin the mixing and conversion rather than the sounds themselves. AudioKeySoundPlayer is
 * only checked for speed.
 */
#include "keyboard/ui/keysoundplayer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace lekhora::keyboard;
using namespace lekhora::keyboard::ui;

namespace {

QAudioFormat monoInt16()
{
    QAudioFormat f;
    f.setSampleRate(48000);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

std::vector<qint16> readSamples(KeySoundMixer& mixer, int count)
{
    std::vector<qint16> out(static_cast<size_t>(count));
    // Each mono Int16 sample takes two bytes, and read must return the full request even when
    // nothing is playing.
    const qint64 got = mixer.read(reinterpret_cast<char*>(out.data()), count * 2);
    EXPECT_EQ(got, count * 2);
    return out;
}

} // namespace

TEST(KeySoundMixer, PlaysTheRenderedSoundThenSilence)
{
    KeySoundMixer mixer;
    mixer.setFormat(monoInt16());
    mixer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    EXPECT_TRUE(mixer.idle());
    for (qint16 s : readSamples(mixer, 256))
        ASSERT_EQ(s, 0);

    mixer.start(KeySound::Click);
    EXPECT_FALSE(mixer.idle());
    const SoundBuffer click = renderKeyClick(48000);
    const std::vector<qint16> played = readSamples(mixer, int(click.samples.size()) + 100);
    // Float samples are scaled by 32767 and rounded to the nearest integer. For example, 0.5 gives
    // 16383.5, which lround makes 16384.
    for (size_t i = 0; i < click.samples.size(); ++i)
        ASSERT_EQ(played[i], qint16(std::lround(click.samples[i] * 32767.0f))) << i;
    for (size_t i = click.samples.size(); i < played.size(); ++i)
        ASSERT_EQ(played[i], 0);
    EXPECT_TRUE(mixer.idle());
}

TEST(KeySoundMixer, OverlappingSoundsAreMixedIntoStereo)
{
    KeySoundMixer mixer;
    QAudioFormat stereoFloat;
    stereoFloat.setSampleRate(44100);
    stereoFloat.setChannelCount(2);
    stereoFloat.setSampleFormat(QAudioFormat::Float);
    mixer.setFormat(stereoFloat);
    mixer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    mixer.start(KeySound::Click);
    // Starting a second sound while the first still plays adds it to the mix instead of replacing
    // it.
    mixer.start(KeySound::Mistake);
    std::vector<float> frames(200 * 2);
    ASSERT_EQ(mixer.read(reinterpret_cast<char*>(frames.data()), qint64(frames.size() * 4)), qint64(frames.size() * 4));
    const SoundBuffer click = renderKeyClick(44100);
    const SoundBuffer tone = renderMistakeSound(44100);
    for (size_t i = 0; i < 200; ++i) {
        // Each left sample is the plain sum of the two renders, and the right channel repeats it.
        ASSERT_FLOAT_EQ(frames[2 * i], click.samples[i] + tone.samples[i]);
        ASSERT_FLOAT_EQ(frames[2 * i + 1], frames[2 * i]);
    }
}

TEST(AudioKeySoundPlayer, IsQuietAndQuickWithOrWithoutAnAudioDevice)
{
    AudioKeySoundPlayer player;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20; ++i) {
        player.keyClickSound();
        player.mistakeSound();
    }
    // Either a real output took the sounds or there is none and they were skipped; neither may
    // hold up typing.
    EXPECT_LT(timer.elapsed(), 2000);
}
