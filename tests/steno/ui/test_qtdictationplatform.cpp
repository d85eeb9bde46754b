// The real playback, recording and speech of the dictation on this computer's sound server.
// Skipped where the computer has no sound devices; the test runner provides a silent one (a
// null sink with its monitor as the microphone).

#include "steno/ui/qtdictationplatform.h"
#include "steno/ui/qtmediaplayer.h"
#include "steno/ui/qtrecorder.h"
#include "steno/ui/qtspeechengine.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTest>

using namespace lekhora;
using namespace lekhora::steno;
using namespace lekhora::steno::ui;

namespace {

bool soundDevices()
{
    return !QMediaDevices::audioOutputs().isEmpty() && !QMediaDevices::audioInputs().isEmpty();
}

// A take of about `ms` from the default microphone.
QByteArray recordTake(int ms, QString* mimeType)
{
    QtRecorder recorder;
    QByteArray audio;
    QString failure;
    QObject::connect(&recorder, &Recorder::recorded, [&](const QByteArray& a, const QString& m) {
        audio = a;
        *mimeType = m;
    });
    QObject::connect(&recorder, &Recorder::failed, [&](const QString& m) { failure = m; });
    if (!recorder.start())
        return {};
    QTest::qWait(ms);
    recorder.stop();
    test::waitUntil([&] { return !audio.isEmpty() || !failure.isEmpty(); }, 10000);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    return audio;
}

// What the platform wrote to the diagnostic log, to explain a failure.
std::string diagnostics(const test::TempDataFolder& folder)
{
    QFile log(folder.file(QStringLiteral("lekhora.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string("(no diagnostic log)");
}

} // namespace

TEST(QtDictationPlatform, RecordsATakeAndPlaysItFasterToItsEnd)
{
    if (!soundDevices())
        GTEST_SKIP() << "no sound devices on this computer";
    test::TempDataFolder folder;
    QString mimeType;
    // Long enough that the start-up of the media pipeline on a busy machine cannot hide the rate.
    const QByteArray take = recordTake(4000, &mimeType);
    ASSERT_FALSE(take.isEmpty());
    EXPECT_EQ(mimeType, QStringLiteral("audio/webm"));

    QtMediaPlayer player;
    bool ended = false;
    QString failure;
    QObject::connect(&player, &MediaPlayer::ended, [&] { ended = true; });
    QObject::connect(&player, &MediaPlayer::failed, [&](const QString& m) { failure = m; });
    player.setAudio(take, mimeType);
    player.setPlaybackRate(1.3);
    QElapsedTimer clock;
    clock.start();
    player.play();
    ASSERT_TRUE(test::waitUntil([&] { return ended || !failure.isEmpty(); }, 15000));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString() << "\n" << diagnostics(folder);
    EXPECT_TRUE(ended);
    // At 1.3 times the speed the 4-second take ends in about 3.1 seconds: before it could at its
    // own speed, start-up of the media pipeline included.
    EXPECT_LT(clock.elapsed(), 4000);

    // After the end, playing again starts from the beginning and ends again.
    ended = false;
    player.play();
    EXPECT_TRUE(test::waitUntil([&] { return ended; }, 15000));
}

TEST(QtDictationPlatform, UnplayableAudioFailsWithoutCrashing)
{
    if (!soundDevices())
        GTEST_SKIP() << "no sound devices on this computer";
    QtMediaPlayer player;
    QString failure;
    QObject::connect(&player, &MediaPlayer::failed, [&](const QString& m) { failure = m; });
    player.setAudio(QByteArray(4096, 'x'), QStringLiteral("audio/webm"));
    player.play();
    EXPECT_TRUE(test::waitUntil([&] { return !failure.isEmpty(); }, 10000));
    EXPECT_EQ(failure, QtMediaPlayer::playbackFailedMessage());
}

TEST(QtDictationPlatform, SpeechVoicesSpeakAndEnd)
{
    if (!soundDevices())
        GTEST_SKIP() << "no sound devices on this computer";
    if (!QtSpeechEngine::anyEngineInstalled())
        GTEST_SKIP() << "no speech engine installed";
    QtSpeechEngine speech;
    speech.startEngines();
    ASSERT_TRUE(test::waitUntil([&] { return speech.voicesSettled(); }, 20000));
    const std::optional<SpeechVoice> english = chooseVoice(speech.voices(), QStringLiteral("en"));
    ASSERT_TRUE(english) << "an English voice comes with every installed engine";
    bool finished = false;
    QObject::connect(&speech, &SpeechEngine::finished, [&] { finished = true; });
    speech.speak(QStringLiteral("The committee met in the morning."), *english, 1.3);
    EXPECT_TRUE(speech.speaking());
    EXPECT_TRUE(test::waitUntil([&] { return finished; }, 20000));
    EXPECT_FALSE(speech.speaking());

    // Cancelled speech ends quietly: no end notice for it.
    finished = false;
    speech.speak(QStringLiteral("A longer sentence that will not be heard to its end, because it is cancelled."),
                 *english, 0.85);
    QTest::qWait(300);
    speech.cancel();
    EXPECT_FALSE(speech.speaking());
    QTest::qWait(1500);
    EXPECT_FALSE(finished);
}

TEST(QtDictationPlatform, RateFactorsMapOntoTheEngineScale)
{
    EXPECT_DOUBLE_EQ(QtSpeechEngine::qtRateFor(1.0), 0.0);
    EXPECT_LT(QtSpeechEngine::qtRateFor(0.5), QtSpeechEngine::qtRateFor(0.85));
    EXPECT_LT(QtSpeechEngine::qtRateFor(0.85), 0.0);
    EXPECT_GT(QtSpeechEngine::qtRateFor(1.3), 0.0);
    EXPECT_GE(QtSpeechEngine::qtRateFor(0.5), -1.0);
    EXPECT_LE(QtSpeechEngine::qtRateFor(1.3), 1.0);
    EXPECT_EQ(QtMediaPlayer::fileNameFor(QStringLiteral("audio/webm;codecs=opus")), QStringLiteral("dictation.webm"));
    EXPECT_EQ(QtMediaPlayer::fileNameFor(QStringLiteral("audio/mpeg")), QStringLiteral("dictation.mp3"));
    EXPECT_EQ(QtMediaPlayer::fileNameFor(QString()), QStringLiteral("dictation.webm"));
}
