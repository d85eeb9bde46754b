// The dictation without widgets: what can be dictated, the phases with their countdown and
// clock, playback and speech, the transcription rule and the scored attempt.

#include "support/dictationfakes.h"

#include "steno/dictationsession.h"
#include "typing/krutidev.h"
#include "typing/presetcatalogue.h"
#include "support/testsupport.h"
#include "support/presets.h"

#include <gtest/gtest.h>


using namespace lekhora;
using namespace lekhora::steno;

namespace {

storage::StoredRecording recording(const QString& mime = QStringLiteral("audio/webm"))
{
    // The data URL, the type and the raw bytes all describe the same payload, whatever type is
    // passed. The session takes these bytes as a playable recording, whereas plain text under an
    // audio type is set aside in a later test.
    const QByteArray audio("\x1a\x45\xdf\xa3 a webm take");
    return {QStringLiteral("data:") + mime + QStringLiteral(";base64,") + QString::fromLatin1(audio.toBase64()), mime,
            audio};
}

// platform is declared before session, so the session is destroyed first, while the clock, ticker,
// player and speech engine it was built from still exist; each attempt the session submits is
// collected in saved.
struct Rig {
    test::FakeDictationPlatform platform;
    std::unique_ptr<DictationSession> session;
    std::vector<storage::Attempt> saved;

    explicit Rig(const typing::Preset& preset)
    {
        session = std::make_unique<DictationSession>(preset, platform.clock(), platform.createTicker(),
                                                     platform.createPlayer(), platform.speech());
        QObject::connect(session.get(), &DictationSession::submitted,
                         [this](const storage::Attempt& a) { saved.push_back(a); });
    }
    // The preset id must be in the catalogue, since the pointer from findPreset is dereferenced.
    explicit Rig(const QString& presetId) : Rig(*lekhora::test::findPreset(presetId)) {}

    test::FakeMediaPlayer& player() { return *platform.player; }
    test::FakeSpeechEngine& speech() { return *platform.speechEngine; }

    // From the intro to the first second of transcription.
    void startTyping()
    {
        // startDictation needs an audio source, either a recording or a voice; readyToType then
        // begins a countdown of three one-second beats, and the third beat opens the
        // transcription.
        ASSERT_TRUE(session->startDictation());
        session->readyToType();
        for (int i = 0; i < 3; ++i)
            platform.second();
        ASSERT_EQ(session->phase(), DictationPhase::Transcription);
    }
};

} // namespace

TEST(DictationSession, WhatCanBeDictatedAndWhatTheIntroSays)
{
    Rig rig("steno-cat-cbi-steno-hindi");
    DictationSession& s = *rig.session;
    EXPECT_FALSE(s.canStart());
    // Before setVoice has been called, the voice search is still pending and the dictation cannot
    // start.
    EXPECT_EQ(s.statusLines(), QStringList({"Looking for a speech voice on this computer…"}));

    s.setVoice(std::nullopt);
    EXPECT_FALSE(s.canStart());
    EXPECT_EQ(s.statusLines(), QStringList({"No Hindi/English voice is available on this computer for automatic "
                                            "dictation. Record your own version to continue."}));
    s.setVoice(test::hindiVoice());
    EXPECT_TRUE(s.canStart());
    EXPECT_EQ(s.statusLines(), QStringList({"Using this computer's built-in voice to read the passage aloud."}));
    // A recording replaces the voice's status line, is loaded into the player with its type, and
    // its data URL becomes the audio address.
    s.setRecording(recording());
    EXPECT_EQ(s.statusLines(), QStringList({"✓ Using your own recorded dictation."}));
    EXPECT_EQ(rig.player().audio, recording().audio);
    EXPECT_EQ(rig.player().mimeType, "audio/webm");
    EXPECT_EQ(s.audioAddress(), recording().dataUrl);

    // Having no sound output adds a second status line, after the audio source line.
    s.setSoundOutput(false);
    EXPECT_EQ(s.statusLines().size(), 2);
    EXPECT_TRUE(s.statusLines().last().startsWith("No sound output was found"));
}

TEST(DictationSession, FeedAudioStatus)
{
    typing::Preset feed = *lekhora::test::findPreset("steno-cat-cbi-steno-english");
    // An id of this form marks the preset as a feed preset, so its audio is downloaded and the
    // status lines talk about the download.
    feed.id = feed.slug = "remote-123e4567-e89b-12d3-a456-426614174000--cbi-steno";
    Rig rig(feed);
    DictationSession& s = *rig.session;
    s.setVoice(test::englishVoice());
    // While the audio is downloading the dictation cannot start, even though a voice is set.
    s.setAudioStatus(AudioStatus::Loading);
    EXPECT_FALSE(s.canStart());
    EXPECT_EQ(s.statusLines().first(), "Downloading the dictation audio (one time, about 5 MB)…");
    s.setAudioStatus(AudioStatus::Offline);
    // If the download fails, the voice reads the passage instead, and both lines are shown.
    EXPECT_TRUE(s.canStart());  // the voice reads it
    EXPECT_EQ(s.statusLines(),
              QStringList({"Could not download this dictation's audio. Connect to the internet once and open this test "
                           "again.",
                           "Using this computer's built-in voice to read the passage aloud."}));
    // Downloaded once before: stored, so ready even without a network.
    s.setRecording(recording());
    EXPECT_EQ(s.statusLines(), QStringList({"✓ Dictation audio ready."}));
}

TEST(DictationSession, PlaybackSpeedSteps)
{
    Rig rig("english-stenography");
    DictationSession& s = *rig.session;
    // The default speed is 0.85x.
    EXPECT_EQ(s.playbackSpeedText(), "0.85x");
    // Speeds are clamped to 0.50x–1.30x, and the cases fit rounding to the nearest 0.05: 0.873
    // lies below the 0.875 midpoint and shows 0.85x, and 1.124 lies below 1.125 and shows 1.10x.
    const std::pair<double, const char*> cases[] = {{0.5, "0.50x"}, {0.1, "0.50x"}, {1.3, "1.30x"}, {4, "1.30x"},
                                                    {1.0, "1.00x"}, {0.873, "0.85x"}, {1.124, "1.10x"}};
    for (const auto& [speed, text] : cases) {
        s.setPlaybackSpeed(speed);
        EXPECT_EQ(s.playbackSpeedText(), text) << speed;
    }
}

TEST(DictationSession, RecordingPlaysPausesResumesAndReplays)
{
    Rig rig("english-stenography");
    DictationSession& s = *rig.session;
    s.setRecording(recording());
    s.setPlaybackSpeed(1.1);
    ASSERT_TRUE(s.startDictation());
    EXPECT_EQ(s.phase(), DictationPhase::Dictation);
    EXPECT_TRUE(s.playing());
    EXPECT_EQ(s.playStatusText(), "Playing…");
    // The playback speed set before starting becomes the player's rate.
    EXPECT_DOUBLE_EQ(rig.player().rate, 1.1);

    rig.player().advance(8000);
    s.stop();
    EXPECT_FALSE(s.playing());
    EXPECT_FALSE(s.finishedPlaying());
    EXPECT_EQ(s.playStatusText(), "Stopped.");
    s.play();  // continues where it stopped
    // playedFrom records each start position in ms: first 0, then the 8000 where the stop left
    // off.
    EXPECT_EQ(rig.player().playedFrom, QList<int>({0, 8000}));
    EXPECT_EQ(s.playStatusText(), "Playing…");
    // Advancing 60 s is meant to run past the end of the fake take, which marks playback finished.
    rig.player().advance(60000);
    EXPECT_FALSE(s.playing());
    EXPECT_TRUE(s.finishedPlaying());
    EXPECT_EQ(s.playStatusText(), "Finished playing.");
    s.play();  // the replay starts from the beginning
    EXPECT_EQ(rig.player().playedFrom.last(), 0);
    EXPECT_FALSE(s.finishedPlaying());
    // No speech is produced while the recording is the audio source.
    EXPECT_TRUE(rig.speech().spoken.isEmpty());
}

TEST(DictationSession, VoiceSpeaksThePassageFromItsBeginning)
{
    Rig rig("hindi-stenography");
    DictationSession& s = *rig.session;
    s.setVoice(test::hindiVoice());
    ASSERT_TRUE(s.startDictation());
    // The voice speaks the whole passage as one utterance, using the chosen voice and the current
    // playback speed as its rate.
    ASSERT_EQ(rig.speech().spoken.size(), 1);
    EXPECT_EQ(rig.speech().spoken[0].text, s.preset().passage);  // Unicode, not Kruti Dev
    EXPECT_EQ(rig.speech().spoken[0].voice, test::hindiVoice());
    EXPECT_DOUBLE_EQ(rig.speech().spoken[0].rate, 0.85);
    s.stop();
    EXPECT_FALSE(rig.speech().sounding);
    EXPECT_FALSE(s.playing());
    s.play();
    // After a stop, play speaks the passage again from its beginning, as a second utterance.
    EXPECT_EQ(rig.speech().spoken.size(), 2);
    rig.speech().finish();
    EXPECT_TRUE(s.finishedPlaying());
    // The speech engine's end marks playback finished, and the media player is never used.
    EXPECT_EQ(rig.player().plays, 0);
}

TEST(DictationSession, CountdownThenTranscriptionClock)
{
    Rig rig("steno-cat-rajasthan-hc-steno-english");
    DictationSession& s = *rig.session;
    s.setRecording(recording());
    ASSERT_TRUE(s.startDictation());
    // Being ready to type stops playback and starts a 1000 ms ticker for the countdown.
    s.readyToType();
    EXPECT_FALSE(s.playing());
    EXPECT_FALSE(rig.player().sounding);
    EXPECT_EQ(s.phase(), DictationPhase::Countdown);
    EXPECT_EQ(rig.platform.ticker->intervalMs, 1000);
    QStringList shown{s.countdownText()};
    for (int i = 0; i < 2; ++i) {
        rig.platform.second();
        shown << s.countdownText();
    }
    EXPECT_EQ(shown, QStringList({"3", "2", "1"}));
    EXPECT_EQ(s.phase(), DictationPhase::Countdown);
    rig.platform.second();
    EXPECT_EQ(s.phase(), DictationPhase::Transcription);
    // This preset gives six minutes for transcription.
    EXPECT_EQ(s.timeLeftText(), "06:00");
    rig.platform.second();
    EXPECT_EQ(s.timeLeftText(), "05:59");
    // A beat that comes late catches up with the clock.
    rig.platform.manualClock.advanceMs(4000);
    rig.platform.second();
    // Time left comes from the clock, not from the number of beats: 05:59 less the 4 s jump and
    // the beat's own second gives 05:54.
    EXPECT_EQ(s.timeLeftText(), "05:54");
}

TEST(DictationSession, RunsOutAndSubmitsItselfWithTheFullTime)
{
    Rig rig("english-stenography");
    DictationSession& s = *rig.session;
    s.setVoice(test::englishVoice());
    rig.startTyping();
    ASSERT_TRUE(s.propose("The committee met", false).accepted);
    for (int i = 0; i < 599; ++i)
        rig.platform.second();
    EXPECT_EQ(s.timeLeftText(), "00:01");
    EXPECT_TRUE(rig.saved.empty());
    // The last second ends the transcription and submits the attempt by itself, exactly once, with
    // the full 600 s.
    rig.platform.second();
    EXPECT_EQ(s.timeLeft(), 0);
    EXPECT_EQ(s.phase(), DictationPhase::Finished);
    ASSERT_EQ(rig.saved.size(), 1u);
    const storage::Attempt& a = rig.saved[0];
    EXPECT_EQ(a.presetId, "english-stenography");
    EXPECT_EQ(a.presetTitle, "English Stenography (Dictation)");
    EXPECT_EQ(a.durationSeconds, 600);
    EXPECT_EQ(a.language, "English");
    EXPECT_EQ(a.inputSystemLabel, "English — QWERTY");
    EXPECT_EQ(s.secondsUsed(), 600);
    ASSERT_TRUE(s.result());
    EXPECT_DOUBLE_EQ(s.result()->elapsedSeconds, 600);
    EXPECT_FALSE(rig.platform.ticker->active);
    // The ticker was stopped at the end; even if it fires again, the finished session ignores the
    // beat, and submit returns nothing.
    rig.platform.ticker->active = true;  // a stray beat after the end changes nothing
    rig.platform.second();
    EXPECT_EQ(rig.saved.size(), 1u);
    EXPECT_FALSE(s.submit());
}

TEST(DictationSession, EarlySubmitScoresTheTimeUsed)
{
    Rig rig("steno-cat-ssc-steno-cd-english");
    DictationSession& s = *rig.session;
    s.setRecording(recording());
    rig.startTyping();
    const QString passage = s.passageShown();
    // Only the first 70 characters of the passage are typed.
    ASSERT_TRUE(s.propose(passage.left(70), false).accepted);
    for (int i = 0; i < 30; ++i)
        rig.platform.second();
    const std::optional<storage::Attempt> attempt = s.submit();
    ASSERT_TRUE(attempt);
    EXPECT_EQ(s.secondsUsed(), 30);
    EXPECT_DOUBLE_EQ(s.result()->elapsedSeconds, 30);
    // The result's elapsed time is the 30 s actually used, while the attempt keeps the preset's
    // full 600 s duration.
    EXPECT_EQ(attempt->durationSeconds, 600);
    EXPECT_EQ(attempt->presetTitle, "SSC Steno C&D — English Stenography (Dictation)");
    EXPECT_EQ(attempt->grossWpm, s.result()->grossWpm);
    EXPECT_EQ(attempt->netWpm, s.result()->netWpm);
    EXPECT_EQ(attempt->fullMistakes, s.result()->analysis.fullErrors);
    EXPECT_EQ(attempt->halfMistakes, s.result()->analysis.halfErrors);
    // The whole passage was dictated: the words never transcribed are omissions, not remaining words.
    EXPECT_EQ(s.result()->analysis.remainingWords, 0);
    EXPECT_GT(s.result()->analysis.counts.missing, 0);
    EXPECT_FALSE(attempt->passed);
    ASSERT_EQ(rig.saved.size(), 1u);
    EXPECT_EQ(rig.saved[0], *attempt);
}

TEST(DictationSession, TypingRuleAndLimit)
{
    Rig rig("english-stenography");
    DictationSession& s = *rig.session;
    s.setRecording(recording());
    // Text proposed before the transcription phase is rejected.
    EXPECT_FALSE(s.propose("early", false).accepted);  // not before the transcription
    rig.startTyping();
    const DictationSession::TypingOutcome first = s.propose("Th", true);
    EXPECT_TRUE(first.accepted);
    EXPECT_TRUE(first.click);
    EXPECT_FALSE(s.propose("The", false).click);
    // A proposal shorter than the current text counts as a backspace and is added to backspaces().
    const DictationSession::TypingOutcome back = s.propose("Th", true);
    EXPECT_TRUE(back.backspace);
    EXPECT_FALSE(back.click);
    EXPECT_EQ(s.backspaces(), 1);

    const int limit = s.maximumLength();
    // Typed text may be up to twice as long as the passage shown: exactly that length is accepted,
    // one character more is rejected, and the typed text stays as it was.
    EXPECT_EQ(limit, 2 * s.passageShown().size());
    const QString full(limit, QLatin1Char('a'));
    EXPECT_TRUE(s.propose(full, false).accepted);
    EXPECT_FALSE(s.propose(full + "a", false).accepted);
    EXPECT_EQ(s.typed(), full);
    EXPECT_GE(s.liveWpm(), 0);
}

TEST(DictationSession, HindiTranscribesInKrutiDevWhateverTheListSays)
{
    typing::Preset preset = *lekhora::test::findPreset("steno-cat-bombay-hc-steno-hindi");
    // Rotating around the second element moves the old first input system to the end, so [Kruti
    // Dev, Mangal] becomes [Mangal, Kruti Dev], which the next assertion confirms.
    std::rotate(preset.inputSystems.begin(), preset.inputSystems.begin() + 1, preset.inputSystems.end());
    ASSERT_EQ(preset.inputSystems.front().id, "hindi-unicode-mangal");
    EXPECT_EQ(dictationInputSystem(preset).id, "hindi-krutidev-010");

    typing::Preset unicodeOnly = preset;
    unicodeOnly.inputSystems = {preset.inputSystems.front()};
    // With only the Unicode system available, a Kruti Dev system is made, whose passage override
    // converts back to the Unicode passage.
    const typing::InputSystem made = dictationInputSystem(unicodeOnly);
    EXPECT_EQ(made.id, "hindi-krutidev-010");
    ASSERT_TRUE(made.passageOverride);
    EXPECT_EQ(typing::krutiDevToUnicode(*made.passageOverride), preset.passage);

    // Typing the Kruti Dev passage exactly is a perfect transcription.
    Rig rig(unicodeOnly);
    DictationSession& s = *rig.session;
    s.setVoice(test::hindiVoice());
    rig.startTyping();
    EXPECT_EQ(s.passageShown(), *made.passageOverride);
    // The passage shown and typed is the Kruti Dev text, so typing it exactly scores no errors and
    // 100 % accuracy.
    ASSERT_TRUE(s.propose(s.passageShown(), false).accepted);
    for (int i = 0; i < 120; ++i)
        rig.platform.second();
    ASSERT_TRUE(s.submit());
    EXPECT_EQ(s.result()->analysis.fullErrors, 0);
    EXPECT_EQ(s.result()->analysis.halfErrors, 0);
    EXPECT_DOUBLE_EQ(s.result()->accuracy, 100);
    EXPECT_EQ(rig.saved[0].inputSystemLabel, "Kruti Dev 010 — legacy encoding");
    EXPECT_EQ(rig.saved[0].language, "Hindi");
}

TEST(DictationSession, TryAgainKeepsTheAudioAndSpeed)
{
    Rig rig("english-stenography");
    DictationSession& s = *rig.session;
    s.setRecording(recording());
    s.setPlaybackSpeed(0.6);
    rig.startTyping();
    s.propose("The", false);
    s.propose("Th", false);
    rig.platform.second();
    ASSERT_TRUE(s.submit());
    // Trying again resets the phase, the typed text, the backspaces, the clock, the result, the
    // finished flag and the countdown, but keeps the audio and the speed.
    s.tryAgain();
    EXPECT_EQ(s.phase(), DictationPhase::Intro);
    EXPECT_TRUE(s.typed().isEmpty());
    EXPECT_EQ(s.backspaces(), 0);
    EXPECT_EQ(s.timeLeft(), 600);
    EXPECT_FALSE(s.result());
    EXPECT_FALSE(s.finishedPlaying());
    EXPECT_EQ(s.countdown(), 3);
    EXPECT_TRUE(s.hasAudio());
    EXPECT_EQ(s.playbackSpeedText(), "0.60x");
    ASSERT_TRUE(s.startDictation());
    // The new dictation plays from the beginning, not from where the last one stopped.
    EXPECT_EQ(rig.player().playedFrom.last(), 0);
}

TEST(DictationSession, LeavingSilencesEverything)
{
    Rig speaking("english-stenography");
    speaking.session->setVoice(test::englishVoice());
    ASSERT_TRUE(speaking.session->startDictation());
    ASSERT_TRUE(speaking.speech().sounding);
    // Leaving cuts off speech that is still sounding.
    speaking.session->leave();
    EXPECT_FALSE(speaking.speech().sounding);

    Rig playing("english-stenography");
    playing.session->setRecording(recording());
    ASSERT_TRUE(playing.session->startDictation());
    playing.player().advance(5000);
    playing.session->leave();
    EXPECT_FALSE(playing.player().sounding);
    // Leaving also stops the player and rewinds it to 0.
    EXPECT_EQ(playing.player().positionMs, 0);
}

TEST(DictationSession, PlaybackThatFailsStopsAndSaysWhy)
{
    Rig rig("english-stenography");
    DictationSession& s = *rig.session;
    s.setRecording(recording());
    ASSERT_TRUE(s.startDictation());
    // A player failure stops playback without marking it finished and shows the player's own
    // message.
    rig.player().fail("This recording could not be played on this computer.");
    EXPECT_FALSE(s.playing());
    EXPECT_FALSE(s.finishedPlaying());
    EXPECT_EQ(s.playbackError(), "This recording could not be played on this computer.");
    // The failure does not block the student: readyToType still begins the countdown.
    s.readyToType();  // the student may still go on
    EXPECT_EQ(s.phase(), DictationPhase::Countdown);
}

TEST(DictationSession, WithNoSoundOutputPlayingSaysItCannotBeHeard)
{
    for (const bool withRecording : {true, false}) {
        Rig rig("english-stenography");
        DictationSession& s = *rig.session;
        if (withRecording)
            s.setRecording(recording());
        else
            s.setVoice(test::hindiVoice());
        s.setSoundOutput(false);
        // Without sound output the dictation phase still begins, but neither the player nor the
        // speech engine is used, and the error says the dictation cannot be heard.
        ASSERT_TRUE(s.startDictation());
        EXPECT_EQ(s.phase(), DictationPhase::Dictation);
        EXPECT_FALSE(s.playing());
        EXPECT_FALSE(rig.player().sounding);
        EXPECT_TRUE(rig.speech().spoken.isEmpty());
        EXPECT_EQ(s.playbackError(), kCannotBeHeardMessage);
        // Speakers plugged in: Play works.
        s.setSoundOutput(true);
        // Once output is back, Play works with either source and the error clears.
        s.play();
        EXPECT_TRUE(s.playing()) << withRecording;
        EXPECT_EQ(s.playbackError(), "");
        EXPECT_EQ(s.playStatusText(), "Playing…");
    }
}

TEST(DictationSession, AStoredFileThatIsNotARecordingIsSetAside)
{
    Rig rig("english-stenography");
    DictationSession& s = *rig.session;
    s.setVoice(std::nullopt);
    const QByteArray text("This is a note about the passage, saved as dictation.wav\n");
    s.setRecording(storage::StoredRecording{QStringLiteral("data:audio/wav;base64,") + QString::fromLatin1(text.toBase64()),
                                            QStringLiteral("audio/wav"), text});
    EXPECT_FALSE(s.hasAudio());
    EXPECT_TRUE(s.recordingUnreadable());
    EXPECT_FALSE(s.canStart());
    EXPECT_EQ(s.statusLines().first(), kUnreadableRecordingMessage);
    EXPECT_TRUE(rig.player().audio.isEmpty());
    // A real recording made afterwards replaces it.
    s.setRecording(recording());
    EXPECT_FALSE(s.recordingUnreadable());
    EXPECT_TRUE(s.canStart());
}

TEST(DictationSession, AFewWordsTranscribedNeverPass)
{
    // The filed case: 4 words of a 45-word dictation, transcribed in 3 seconds.
    typing::Preset preset = *lekhora::test::findPreset(QStringLiteral("steno-cat-ssc-steno-cd-english"));
    // A passage of 45 distinct words, of which only the first four are typed, correctly.
    QStringList words;
    for (int i = 0; i < 45; ++i)
        words << QStringLiteral("word%1").arg(i);
    preset.passage = words.join(QLatin1Char(' '));
    Rig rig(preset);
    DictationSession& s = *rig.session;
    s.setRecording(recording());
    rig.startTyping();
    ASSERT_TRUE(s.propose(words.mid(0, 4).join(QLatin1Char(' ')), false).accepted);
    for (int i = 0; i < 3; ++i)
        rig.platform.second();
    const std::optional<storage::Attempt> attempt = s.submit();
    ASSERT_TRUE(attempt);
    const typing::Analysis& a = s.result()->analysis;
    EXPECT_EQ(a.counts.correct, 4);
    EXPECT_EQ(a.counts.missing, 41);
    EXPECT_EQ(a.remainingWords, 0);
    // The 41 words never transcribed count as missing, each one a full mistake, and none is left
    // as a remaining word, so the attempt fails.
    EXPECT_DOUBLE_EQ(attempt->fullMistakes, 41);
    EXPECT_FALSE(attempt->passed);
    EXPECT_FALSE(s.result()->passed);
}
