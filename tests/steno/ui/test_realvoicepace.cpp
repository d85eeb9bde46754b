// A measurement with the computer's real voice, not a check: a 200-word dictation paced at 80 and
// 120 WPM through the installed speech engine, timed on the monotonic clock. It needs a speech
// engine and a sound output (a null sink will do) and takes minutes, so it runs only when
// LEKHORA_MEASURE_VOICE is set (to "en" or "hi" for the language); otherwise it is skipped.

#include "steno/dictationpacer.h"
#include "steno/ui/qtspeechengine.h"
#include "steno/voicechoice.h"
#include "support/presets.h"
#include "support/testsupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>

using namespace lekhora;
using namespace lekhora::steno;

namespace {

QString languageToMeasure()
{
    return qEnvironmentVariable("LEKHORA_MEASURE_VOICE");
}

void measure(int wpm)
{
    const QString code = languageToMeasure();
    if (code.isEmpty())
        GTEST_SKIP() << "set LEKHORA_MEASURE_VOICE=en or hi to measure the real voice";
    if (!ui::QtSpeechEngine::anyEngineInstalled())
        GTEST_SKIP() << "no speech engine installed";
    ui::QtSpeechEngine engine;
    engine.startEngines();
    ASSERT_TRUE(test::waitUntil([&] { return engine.voicesSettled(); }, 30000));
    const std::optional<SpeechVoice> voice = preferredVoice(nullptr, code, engine.voices());
    if (!voice)
        GTEST_SKIP() << "no voice for " << code.toStdString();
    const QString presetId = code == QLatin1String("hi") ? QStringLiteral("hindi-stenography")
                                                         : QStringLiteral("english-stenography");
    const QStringList words =
        test::findPreset(presetId)->passage.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList passage;
    for (int i = 0; i < 200; ++i)
        passage << words.at(i % words.size());

    typing::SteadyClock clock;
    DictationPacer pacer(planDictation(passage.join(QLatin1Char(' ')), wpm), &engine, *voice, clock,
                         std::make_unique<TimerTicker>());
    bool done = false;
    QObject::connect(&pacer, &DictationPacer::finished, [&] { done = true; });
    pacer.start();
    const double target = 200 * 60.0 / wpm;
    ASSERT_TRUE(test::waitUntil([&] { return done; }, int(target * 1000 * 1.6)));
    std::printf("real voice %s (%s, %s) at %d WPM: %.1f s for 200 words (target %.1f s, %+.2f %%), "
                "actual %.1f WPM, learnt %.1f letters/s at rate 1, last rate %.2f\n",
                qPrintable(voice->name), qPrintable(voice->languageTag), qPrintable(voice->engine), wpm,
                pacer.elapsedSeconds(), target, (pacer.elapsedSeconds() / target - 1) * 100, pacer.actualWpm(),
                pacer.pace().lettersPerSecond, pacer.lastRate());
    EXPECT_NEAR(pacer.elapsedSeconds(), target, target * 0.03);
}

} // namespace

TEST(RealVoicePace, TwoHundredWordsAt80Wpm) { measure(80); }
TEST(RealVoicePace, TwoHundredWordsAt120Wpm) { measure(120); }
