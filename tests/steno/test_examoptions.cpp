// Exam options of the board dictations, the voice remembered per language, and what the session
// does with them: the board's transcription time, play once, reading time, and a recording played
// at the rate that gives the chosen speed.

#include "support/dictationfakes.h"
#include "support/presets.h"

#include "steno/dictationsession.h"
#include "steno/examoptions.h"
#include "steno/voicechoice.h"
#include "storage/keyvaluestore.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::steno;

namespace {

// In-memory KeyValueStore over a QMap. getItem returns nullopt for a key never written, so readers
// can tell "absent" from a stored empty string. setItem and removeItem always report success, so
// these tests never exercise a failed write.
class MapStore : public storage::KeyValueStore {
public:
    // Public so a test can plant raw text under a key such as kExamOptionsKey and read back
    // exactly what a writer stored.
    QMap<QString, QString> values;
    std::optional<QString> getItem(const QString& key) override
    {
        // The contains check comes first because QMap::value on a missing key returns an empty
        // QString, which would look like a stored empty value.
        if (!values.contains(key))
            return std::nullopt;
        return values.value(key);
    }
    bool setItem(const QString& key, const QString& value) override
    {
        values.insert(key, value);
        return true;
    }
    bool removeItem(const QString& key) override
    {
        values.remove(key);
        return true;
    }
};

// One session built from a catalogue preset on the fake platform's clock, ticker, player and
// speech. Each attempt the session emits through submitted is appended to saved, so a test can
// count submissions and inspect them.
struct Rig {
    test::FakeDictationPlatform platform;
    std::unique_ptr<DictationSession> session;
    std::vector<storage::Attempt> saved;

    explicit Rig(const QString& presetId)
    {
        // findPreset's result is dereferenced, so presetId must name a preset that exists in the
        // test catalogue.
        session = std::make_unique<DictationSession>(*test::findPreset(presetId), platform.clock(),
                                                     platform.createTicker(), platform.createPlayer(), platform.speech());
        // The lambda captures this, and the session it listens to is owned by the same Rig, so
        // both go away together.
        QObject::connect(session.get(), &DictationSession::submitted,
                         [this](const storage::Attempt& a) { saved.push_back(a); });
    }
};

// Builds an in-memory RIFF/WAVE byte array, made of header fields followed by 400 zero bytes of
// audio, and wraps it with a data-URL prefix and the audio/wav MIME type. The session does not
// learn the length from these bytes; the test gives it through the player's lengthKnown signal.
storage::StoredRecording wavRecording()
{
    // Writes v as the given number of bytes, lowest byte first (little-endian). For example,
    // le(16, 2) gives 0x10 0x00.
    const auto le = [](quint32 v, int bytes) {
        QByteArray b;
        for (int i = 0; i < bytes; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    const QByteArray audio = "RIFF" + le(436, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4)
                             + le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(400, 4) + QByteArray(400, '\0');
    return {QStringLiteral("data:audio/wav;base64,"), QStringLiteral("audio/wav"), audio};
}

} // namespace

// Reads board rules from the catalogue. Transcription minutes can differ by language, some boards
// default to play once, and some add reading time. A board with no known rules gives default
// options, and its rule text reports a 10-minute fallback.
TEST(ExamOptions, TheBoardsRulesWhereTheCatalogueKnowsThem)
{
    const StenoBoard& ssc = *stenoBoard(QStringLiteral("ssc-steno-cd"));
    EXPECT_EQ(boardTranscriptionMinutes(ssc, QStringLiteral("English")), 50);
    EXPECT_EQ(boardTranscriptionMinutes(ssc, QStringLiteral("Hindi")), 65);
    const StenoBoard& rsmssb = *stenoBoard(QStringLiteral("rsmssb-steno"));
    EXPECT_TRUE(defaultExamChoices(rsmssb).playOnce);
    // The first field is in seconds: 70 * 60 = 4200. The reading time is 0 because this board has
    // none.
    EXPECT_EQ(dictationExamOptions(rsmssb, QStringLiteral("Hindi"), defaultExamChoices(rsmssb)),
              (DictationExamOptions{70 * 60, true, 0}));
    const StenoBoard& rajasthan = *stenoBoard(QStringLiteral("rajasthan-hc-steno"));
    EXPECT_EQ(dictationExamOptions(rajasthan, QStringLiteral("English"), defaultExamChoices(rajasthan)),
              (DictationExamOptions{50 * 60, false, 5 * 60}));
    const StenoBoard& cbi = *stenoBoard(QStringLiteral("cbi-steno"));
    // The catalogue knows no transcription time for this board, so the options equal a
    // default-constructed DictationExamOptions.
    EXPECT_EQ(dictationExamOptions(cbi, QStringLiteral("English"), defaultExamChoices(cbi)), DictationExamOptions{});
    EXPECT_EQ(examRuleLines(cbi, QStringLiteral("English"), defaultExamChoices(cbi)).first(),
              QStringLiteral("Transcription time: 10 minutes (the board's own time is not known)."));
    EXPECT_EQ(examRuleLines(ssc, QStringLiteral("Hindi"), defaultExamChoices(ssc)),
              QStringList({"Transcription time: 65 minutes in Hindi, as the board allows.",
                           "The dictation can be paused and replayed.",
                           "No reading time: the transcription follows the dictation."}));

    // Maps a "steno-cat-<slug>-<language>" preset id back to its board. Both an unknown slug and a
    // general-practice id give nullptr.
    EXPECT_EQ(boardOfStenoPresetId(QStringLiteral("steno-cat-ssc-steno-cd-hindi")), &ssc);
    EXPECT_EQ(boardOfStenoPresetId(QStringLiteral("steno-cat-nowhere-hindi")), nullptr);
    EXPECT_EQ(boardOfStenoPresetId(QStringLiteral("hindi-stenography")), nullptr);
}

TEST(ExamOptions, ChoicesAreKeptPerBoardAndBadValuesFallBack)
{
    MapStore store;
    const StenoBoard& ssc = *stenoBoard(QStringLiteral("ssc-steno-cd"));
    const StenoBoard& rsmssb = *stenoBoard(QStringLiteral("rsmssb-steno"));
    // With nothing stored, reading returns the board's defaults instead of failing.
    EXPECT_EQ(readExamChoices(store, rsmssb), defaultExamChoices(rsmssb));
    // Both boards are written under one key. The second write must keep the first board's entry,
    // as the two reads that follow confirm.
    ASSERT_TRUE(writeExamChoices(store, ssc, {false, true, true}));
    ASSERT_TRUE(writeExamChoices(store, rsmssb, {true, false, false}));
    EXPECT_EQ(readExamChoices(store, ssc), (ExamChoices{false, true, true}));
    EXPECT_EQ(readExamChoices(store, rsmssb), (ExamChoices{true, false, false}));
    // Four kinds of bad data are tried: text that is not JSON, JSON that is not an object, a board
    // entry that is not an object, and a field of the wrong type. Each one falls back to the
    // board's defaults.
    for (const char* bad : {"not json", "[1,2]", "{\"ssc-steno-cd\": 5}", "{\"ssc-steno-cd\": {\"playOnce\": \"yes\"}}"}) {
        store.values[kExamOptionsKey] = QString::fromLatin1(bad);
        EXPECT_EQ(readExamChoices(store, ssc), defaultExamChoices(ssc)) << bad;
    }
    // Unknown boards are not carried along.
    store.values[kExamOptionsKey] = QStringLiteral("{\"no-such-board\": {\"playOnce\": true}}");
    // Writing rebuilds the stored object from known boards only, so the planted entry for an
    // unknown board disappears.
    ASSERT_TRUE(writeExamChoices(store, ssc, {}));
    EXPECT_FALSE(store.values[kExamOptionsKey].contains("no-such-board"));
}

TEST(ExamOptions, PlayOnceReadingTimeAndTheBoardsTranscriptionTime)
{
    Rig rig(QStringLiteral("steno-cat-rajasthan-hc-steno-english"));
    DictationSession& s = *rig.session;
    // The options are 3000 s of transcription, play once, and 2 s of reading time.
    s.setExamOptions({50 * 60, true, 2});
    // timeLeft follows the configured transcription time as soon as the options are set, before
    // any dictation has started.
    EXPECT_EQ(s.timeLeft(), 3000);
    s.setVoice(test::englishVoice());
    ASSERT_TRUE(s.startDictation());
    // With play once set, stop() has no effect, so the dictation is still playing afterwards.
    s.stop();
    EXPECT_TRUE(s.playing()) << "no pause when played once";
    // finish() ends the fake utterance, and only then does the session count the dictation as
    // played.
    rig.platform.speechEngine->finish();
    EXPECT_TRUE(s.playedOnce());
    // A second play() is refused after playing once, so the speech engine still holds just one
    // spoken entry.
    s.play();
    EXPECT_EQ(rig.platform.speechEngine->spoken.size(), 1) << "no replay";

    // Once the user is ready to type, the session passes through Reading for 2 ticks, then a
    // 3-tick Countdown, and only then reaches Transcription.
    s.readyToType();
    EXPECT_EQ(s.phase(), DictationPhase::Reading);
    EXPECT_EQ(s.readingLeft(), 2);
    rig.platform.second();
    EXPECT_EQ(s.readingLeft(), 1);
    rig.platform.second();
    EXPECT_EQ(s.phase(), DictationPhase::Countdown);
    for (int i = 0; i < 3; ++i)
        rig.platform.second();
    ASSERT_EQ(s.phase(), DictationPhase::Transcription);
    // The clock still shows the full 3000 s as "50:00", so the reading and countdown seconds are
    // not taken from the transcription time.
    EXPECT_EQ(s.timeLeftText(), QStringLiteral("50:00"));
    s.propose(QStringLiteral("The committee"), false);
    rig.platform.second();
    // The attempt is submitted after one elapsed second, yet it records durationSeconds as 3000,
    // the configured transcription time.
    s.submit();
    ASSERT_EQ(rig.saved.size(), 1u);
    EXPECT_EQ(rig.saved[0].durationSeconds, 3000);

    // Once the dictation has begun the options stay as they are; trying again plays again.
    s.tryAgain();
    // tryAgain clears the played-once flag, so a fresh dictation may start.
    EXPECT_FALSE(s.playedOnce());
    EXPECT_TRUE(s.startDictation());
}

TEST(ExamOptions, ARecordingPlaysAtTheRateOfTheChosenSpeed)
{
    Rig rig(QStringLiteral("english-stenography"));
    DictationSession& s = *rig.session;
    // The general English passage has 45 words, and the pace arithmetic below depends on that
    // count.
    ASSERT_EQ(s.passageWords(), 45);
    s.setRecording(wavRecording());
    // Until the player reports a length there is no recorded WPM, and the rate is just the plain
    // playback speed.
    EXPECT_FALSE(s.recordingWpm()) << "the length is not known yet";
    EXPECT_DOUBLE_EQ(s.recordingRate(), s.playbackSpeed());
    // lengthKnown is given in milliseconds: 45 words in 0.5 min gives 90 WPM.
    Q_EMIT rig.platform.player->lengthKnown(30000);  // 45 words in 30 s: 90 WPM as recorded
    EXPECT_DOUBLE_EQ(*s.recordingWpm(), 90.0);
    EXPECT_EQ(s.targetWpm(), 80);
    // rate = target / recorded = 80 / 90 ≈ 0.889, which the text rounds to 0.89x.
    EXPECT_NEAR(s.recordingRate(), 80.0 / 90.0, 1e-9);
    EXPECT_EQ(s.paceText(), QStringLiteral("Recording: 90 WPM as recorded · played at 0.89x = 80 WPM"));
    ASSERT_TRUE(s.startDictation());
    EXPECT_NEAR(rig.platform.player->rate, 80.0 / 90.0, 1e-9);
    // Changing the target while playing updates the player's rate at once, here to 160 / 90 ≈
    // 1.78.
    s.setTargetWpm(160);
    EXPECT_NEAR(rig.platform.player->rate, 160.0 / 90.0, 1e-9) << "changed while playing";
    // 40 / 90 ≈ 0.44 is below the player's floor of 0.5. The rate is clamped to 0.5, and the text
    // reports the effective 90 × 0.5 = 45 WPM.
    s.setTargetWpm(40);
    EXPECT_DOUBLE_EQ(rig.platform.player->rate, 0.5) << "the slowest the player allows";
    EXPECT_EQ(s.paceText(),
              QStringLiteral("Recording: 90 WPM as recorded · played at 0.50x = 45 WPM (the nearest the player allows to 40 WPM)"));
}

TEST(VoiceChoice, TheVoiceIsRememberedPerLanguage)
{
    MapStore store;
    const steno::SpeechVoice female{QStringLiteral("Lekha"), QStringLiteral("hi-IN"), QStringLiteral("speechd"),
                                    QStringLiteral("female")};
    const QList<SpeechVoice> voices = {test::englishVoice(), test::hindiVoice(), female};
    // Matching "hi" picks both voices with the hi-IN locale and leaves the English voice out.
    EXPECT_EQ(voicesForLanguage(voices, QStringLiteral("hi")).size(), 2);
    // With nothing remembered, the first voice of the language, in list order, is preferred.
    EXPECT_EQ(preferredVoice(&store, QStringLiteral("hi"), voices), test::hindiVoice()) << "the first at first";
    // Choices are kept per language key, so remembering the English voice leaves the Hindi choice
    // in place.
    ASSERT_TRUE(rememberVoice(store, QStringLiteral("hi"), female));
    ASSERT_TRUE(rememberVoice(store, QStringLiteral("en"), test::englishVoice()));
    EXPECT_EQ(preferredVoice(&store, QStringLiteral("hi"), voices), female);
    EXPECT_EQ(preferredVoice(&store, QStringLiteral("en"), voices), test::englishVoice());
    // Uninstalled since: the first voice of the language again.
    EXPECT_EQ(preferredVoice(&store, QStringLiteral("hi"), {test::hindiVoice()}), test::hindiVoice());
    // With no voice of the language installed, the result is nullopt even though a choice is
    // remembered.
    EXPECT_EQ(preferredVoice(&store, QStringLiteral("hi"), {test::englishVoice()}), std::nullopt);
    // The label joins the voice's name and gender with a middle dot.
    EXPECT_EQ(voiceLabel(female, voices), QStringLiteral("Lekha · female"));
    // A stored entry of the wrong shape is ignored, and the choice falls back to the first Hindi
    // voice.
    store.values[kDictationVoicesKey] = QStringLiteral("{\"hi\": [\"broken\"]}");
    EXPECT_EQ(preferredVoice(&store, QStringLiteral("hi"), voices), test::hindiVoice());
}
