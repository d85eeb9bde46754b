// Dictation paced in words a minute: phrases, the plan, and the pacer keeping a voice of unknown
// speed to the target time.

#include "support/dictationsim.h"

#include "steno/dictationpacer.h"
#include "steno/dictationplan.h"
#include "support/presets.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace lekhora;
using namespace lekhora::steno;

namespace {

// The first `count` words of the language's stenography passage, repeated as needed.
QString passageOfWords(const QString& presetId, int count)
{
    // The passage is split on runs of whitespace with empty pieces dropped, so leading, trailing
    // or doubled spaces and newlines never become words; the preset must exist and hold at least
    // one word, since the loop below indexes by i % words.size().
    const QStringList words = test::findPreset(presetId)->passage.split(QRegularExpression(QStringLiteral("\\s+")),
                                                                          Qt::SkipEmptyParts);
    QStringList out;
    // The index wraps around the passage, so for a 150-word passage and count 200 the words are 0
    // to 149 and then 0 to 49 again.
    for (int i = 0; i < count; ++i)
        out << words.at(i % words.size());
    return out.join(QLatin1Char(' '));
}

// Figures from one finished run: the pacer's elapsed seconds and computed WPM, the number of
// phrases in its plan, and the rate the simulated engine was given for each utterance it received.
struct PacedRun {
    double seconds = 0;
    double actualWpm = 0;
    int phrases = 0;
    QList<double> rates;
};

// The engine's real speed (letters a second), its response to the requested rate (the exponent)
// and its delay before each phrase can all differ from what the plan assumes; the pacer and its
// ticker share one simulated clock, so the run takes no real time.
PacedRun runPaced(const QString& passage, int wpm, double voiceLettersPerSecond, double rateExponent, int startMs)
{
    test::SimulatedTime time;
    test::TimedSpeechEngine speech(time, voiceLettersPerSecond, rateExponent, startMs);
    DictationPacer pacer(planDictation(passage, wpm), &speech, SpeechVoice{}, time.clock,
                         std::make_unique<test::SimulatedTicker>(time));
    bool done = false;
    // The signal is connected before start() because a pacer with no engine emits finished from
    // inside start() itself, as the engine-less test shows.
    QObject::connect(&pacer, &DictationPacer::finished, [&] { done = true; });
    pacer.start();
    // With no limit the simulation is expected to carry the dictation to its end, which the
    // finished flag and running() check below.
    time.run();
    EXPECT_TRUE(done);
    EXPECT_FALSE(pacer.running());
    return {pacer.elapsedSeconds(), pacer.actualWpm(), int(pacer.plan().phrases.size()), speech.rates};
}

} // namespace

TEST(DictationPlan, PhrasesBreakAtPunctuationAndAfterAFewWords)
{
    const QList<DictationPhrase> phrases = splitIntoPhrases(
        QStringLiteral("The committee met in the morning, and the secretary read the minutes of the last "
                       "meeting aloud before the members. \"Is that agreed?\" the chair asked."));
    QStringList texts;
    for (const DictationPhrase& p : phrases)
        texts << p.text;
    // "before the members." goes on to the full stop two words further rather than leave it alone.
    EXPECT_EQ(texts, QStringList({"The committee met in the morning,", "and the secretary read the minutes",
                                  "of the last meeting aloud before the members.", "\"Is that agreed?\"",
                                  "the chair asked."}));
    // "and" is word index 6 because the first phrase holds the six words before it.
    EXPECT_EQ(phrases.at(1).firstWord, 6);
    // Each pause weight follows from where its phrase ends: a comma gives 1.4, a break after a few
    // words with no mark gives 1.0, a sentence end gives 2.0, and the last phrase gets 0 since
    // nothing follows it.
    EXPECT_DOUBLE_EQ(phrases.at(0).pauseWeight, 1.4);
    EXPECT_DOUBLE_EQ(phrases.at(1).pauseWeight, 1.0);
    EXPECT_DOUBLE_EQ(phrases.at(2).pauseWeight, 2.0);
    EXPECT_DOUBLE_EQ(phrases.at(3).pauseWeight, 2.0) << "a closing quote does not hide the question mark";
    EXPECT_DOUBLE_EQ(phrases.last().pauseWeight, 0.0);

    // Hindi ends its sentences with the danda; a mark three words on is not waited for.
    const QList<DictationPhrase> hindi = splitIntoPhrases(
        QStringLiteral("समिति ने जनसेवा से संबंधित प्रतिवेदन पर विचार किया। सदस्य उपस्थित थे।"));
    // Three phrases: six words cut off before the danda, the three words up to the danda, and the
    // second sentence.
    ASSERT_EQ(hindi.size(), 3);
    EXPECT_EQ(hindi.at(0).words, 6);
    EXPECT_EQ(hindi.at(1).text, QStringLiteral("पर विचार किया।"));
    EXPECT_DOUBLE_EQ(hindi.at(1).pauseWeight, 2.0);
    EXPECT_EQ(hindi.at(2).text, QStringLiteral("सदस्य उपस्थित थे।"));
    // The six Devanagari words must count as more than 20 letters, so letters are counted in
    // Devanagari as well as in Latin text.
    EXPECT_GT(hindi.at(0).letters, 20);

    // Input of whitespace alone yields no phrases at all.
    EXPECT_TRUE(splitIntoPhrases(QStringLiteral(" \n\t ")).isEmpty());
}

TEST(DictationPlan, ThePlanLastsWordsOverWpmMinutes)
{
    for (int wpm : {40, 80, 100, 120, 160}) {
        const DictationPlan plan = planDictation(passageOfWords(QStringLiteral("english-stenography"), 200), wpm);
        EXPECT_EQ(plan.words, 200);
        // The plan lasts words × 60 ÷ WPM seconds; for example 200 words at 80 WPM is 150 s, and
        // at 160 WPM it is 75 s.
        EXPECT_DOUBLE_EQ(plan.plannedSeconds, 200 * 60.0 / wpm);
        const DictationPhrase& last = plan.phrases.last();
        // The last phrase's start plus its speaking time must land within 0.01 s of the planned
        // total, so any slack goes into the pauses and none is left at the end.
        EXPECT_NEAR(last.startSeconds + last.speakSeconds, plan.plannedSeconds, 0.01) << wpm;
        EXPECT_TRUE(plan.reachable) << wpm;
        // Each phrase starts at least 0.1 s after the one before it.
        for (int i = 1; i < plan.phrases.size(); ++i)
            EXPECT_GE(plan.phrases.at(i).startSeconds, plan.phrases.at(i - 1).startSeconds + 0.1);
    }
    // A voice cannot say 200 words in 20 seconds: the plan says so instead of pretending.
    EXPECT_FALSE(planDictation(passageOfWords(QStringLiteral("english-stenography"), 200), 600).reachable);
    // An empty passage gives a plan with no phrases.
    EXPECT_EQ(planDictation(QString(), 80).phrases.size(), 0);
}

TEST(DictationPlan, SpeedChoices)
{
    // The default list holds 13 speeds from 40 to 160 WPM.
    EXPECT_EQ(dictationSpeedChoices().size(), 13);
    EXPECT_EQ(dictationSpeedChoices().front(), 40);
    EXPECT_EQ(dictationSpeedChoices().back(), 160);
    // A speed already in the list adds nothing, and neither does 0.
    EXPECT_EQ(dictationSpeedChoices(70).size(), 13) << "70 is already a choice";
    // A speed that is not listed is inserted in order: 85 at index 5 means five listed choices lie
    // below it.
    EXPECT_EQ(dictationSpeedChoices(85).at(5), 85);
    EXPECT_EQ(dictationSpeedChoices(0).size(), 13);
    // NaN falls back to 40 WPM, and very large values are clamped to 300.
    EXPECT_EQ(sanitisedDictationWpm(std::nan("")), 40);
    EXPECT_EQ(sanitisedDictationWpm(1e9), 300);
}

// A 200-word dictation takes words ÷ WPM minutes within 3 %, whatever the voice's real speed: a
// voice much slower or faster than assumed, responding to the rate less than linearly, with a
// start-up delay on every phrase.
TEST(DictationPacer, TwoHundredWordsTakeTheirTimeAtEveryVoiceSpeed)
{
    struct Voice {
        double lettersPerSecond;
        double rateExponent;
        int startMs;
    };
    // A baseline voice at 13 letters a second, responding linearly with no delay, then a slow, a
    // fast and a slowish voice with nonlinear rate response and 150 to 400 ms of delay before each
    // phrase.
    const Voice voices[] = {{13.0, 1.0, 0}, {9.0, 0.8, 150}, {18.0, 1.2, 300}, {11.0, 0.7, 400}};
    for (const QString& presetId : {QStringLiteral("english-stenography"), QStringLiteral("hindi-stenography")}) {
        const QString passage = passageOfWords(presetId, 200);
        for (int wpm : {80, 120}) {
            for (const Voice& v : voices) {
                const PacedRun run = runPaced(passage, wpm, v.lettersPerSecond, v.rateExponent, v.startMs);
                // At 80 WPM the target is 150 s with 4.5 s of tolerance; at 120 WPM it is 100 s
                // with 3 s.
                const double target = 200 * 60.0 / wpm;
                EXPECT_NEAR(run.seconds, target, target * 0.03)
                    << presetId.toStdString() << " at " << wpm << " WPM, voice " << v.lettersPerSecond;
                EXPECT_NEAR(run.actualWpm, wpm, wpm * 0.03);
                EXPECT_EQ(run.rates.size(), run.phrases) << "one utterance per phrase";
            }
        }
    }
}

TEST(DictationPacer, CancelStopsTheSpeechAndTheClockAndStartBeginsAgain)
{
    test::SimulatedTime time;
    test::TimedSpeechEngine speech(time, 13.0);
    DictationPacer pacer(planDictation(passageOfWords(QStringLiteral("english-stenography"), 60), 80), &speech,
                         SpeechVoice{}, time.clock, std::make_unique<test::SimulatedTicker>(time));
    int finished = 0;
    QObject::connect(&pacer, &DictationPacer::finished, [&] { ++finished; });
    pacer.start();
    // Only 10 000 ms of simulated time are run, well short of the 45 s plan, so the pacer is
    // caught mid-dictation.
    time.run(10000);
    EXPECT_TRUE(pacer.running());
    const int said = pacer.wordsSpoken();
    EXPECT_GT(said, 0);
    const double stoppedAt = pacer.elapsedSeconds();
    EXPECT_LE(stoppedAt, 10.0);
    // Cancelling silences the engine at once, and nothing more happens afterwards: no finished
    // signal, no further words, and the elapsed time stays frozen.
    pacer.cancel();
    EXPECT_FALSE(speech.speaking());
    time.run();
    EXPECT_TRUE(time.idle());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(pacer.wordsSpoken(), said);
    EXPECT_DOUBLE_EQ(pacer.elapsedSeconds(), stoppedAt) << "the clock stopped with the dictation";

    // Starting again begins at phrase 0 with the word count reset, not where the cancelled run
    // stopped.
    pacer.start();
    EXPECT_EQ(pacer.phraseIndex(), 0);
    EXPECT_EQ(pacer.wordsSpoken(), 0);
    time.run();
    EXPECT_EQ(finished, 1);
    // 60 words at 80 WPM plan 60 × 60 ÷ 80 = 45 s.
    EXPECT_NEAR(pacer.elapsedSeconds(), 45.0, 45 * 0.03);
}

TEST(DictationPacer, ASpeechEngineThatIsGoneEndsTheDictation)
{
    test::SimulatedTime time;
    DictationPacer pacer(planDictation(QStringLiteral("one two three four five six seven eight"), 80), nullptr,
                         SpeechVoice{}, time.clock, std::make_unique<test::SimulatedTicker>(time));
    int finished = 0;
    QObject::connect(&pacer, &DictationPacer::finished, [&] { ++finished; });
    // With no engine, start() emits finished synchronously and leaves the pacer stopped.
    pacer.start();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(pacer.running());
}
