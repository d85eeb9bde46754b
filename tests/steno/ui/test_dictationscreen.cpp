// The dictation screen with fake playback, speech, microphone and clock, over the real results
// database: what the intro offers, the record panel, the phases to a saved attempt and back.

#include "support/dictationfakes.h"
#include "support/screenharness.h"

#include "steno/feedaudio.h"
#include "steno/ui/dictationscreen.h"
#include "steno/ui/recordpanel.h"
#include "steno/ui/stenoboardpagescreen.h"
#include "steno/ui/stenoexamoptions.h"
#include "steno/ui/stenoscreens.h"
#include "keyboard/ui/typingbox.h"
#include "typing/presetcatalogue.h"
#include "typing/ui/reportwidget.h"
#include "support/presets.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <optional>

using namespace lekhora;
using namespace lekhora::steno;
using namespace lekhora::steno::ui;

namespace {

// The application frame with the fake dictation platform among its services.
struct DictationRig {
    // Declared before the harness, so the platform is built first and destroyed after it; the
    // harness's services hold a pointer to it for the rig's whole life.
    test::FakeDictationPlatform platform;
    test::ScreenHarness h{registerScreens};

    // With the default empty list there is no speech voice, so only recorded or stored audio can
    // be dictated; voices are set and the platform provided before any screen is opened, so the
    // first screen already sees them.
    explicit DictationRig(QList<SpeechVoice> voices = {})
    {
        platform.speechEngine->setVoices(std::move(voices));
        h.services.provide<DictationPlatform>(&platform);
    }

    // Routes to "/dictation/<presetId>" and returns whatever DictationScreen is then shown; when
    // the route is redirected elsewhere, as for an unknown preset, this gives nullptr.
    DictationScreen* open(const QString& presetId)
    {
        h.show(QStringLiteral("/dictation/") + presetId);
        return h.screen<DictationScreen>();
    }

    // Runs the asynchronous listAttempts and spins the event loop until its callback has fired; a
    // failed result leaves the list empty, so callers that wait for a save poll this until it is
    // non-empty.
    QList<storage::Attempt> attempts()
    {
        QList<storage::Attempt> out;
        bool done = false;
        h.results.listAttempts(&h.router, [&](const host::Result<QList<storage::Attempt>>& r) {
            if (r.ok())
                out = r.value();
            done = true;
        });
        test::waitUntil([&] { return done; });
        return out;
    }

    // Same pattern for one stored recording keyed by preset id: both a failed load and an absent
    // recording give std::nullopt.
    std::optional<storage::StoredRecording> recording(const QString& key)
    {
        std::optional<storage::StoredRecording> out;
        bool done = false;
        h.results.loadRecording(key, &h.router, [&](const host::Result<std::optional<storage::StoredRecording>>& r) {
            if (r.ok())
                out = r.value();
            done = true;
        });
        test::waitUntil([&] { return done; });
        return out;
    }
};

// Searches the whole subtree under root by object name; nullptr when no such button exists.
QPushButton* button(QWidget* root, const char* objectName)
{
    return root->findChild<QPushButton*>(QLatin1String(objectName));
}

} // namespace

// No preset has this id, so no dictation screen is shown and the router lands on the home route
// "/".
TEST(DictationScreen, UnknownPresetGoesHome)
{
    DictationRig rig;
    EXPECT_EQ(rig.open(QStringLiteral("steno-cat-no-such-board-english")), nullptr);
    EXPECT_EQ(rig.h.router.current().toString(), QStringLiteral("/"));
}

// Only an English voice is offered, so the Hindi preset cannot be spoken and Start stays disabled
// until the student keeps a take; the test walks a failing microphone, a good take, keeping it,
// and the stored copy.
TEST(DictationScreen, HindiWithoutVoiceRecordsItsOwnDictation)
{
    DictationRig rig({test::englishVoice()});  // no Hindi voice on this computer
    const QString id = QStringLiteral("steno-cat-ssc-steno-cd-hindi");
    DictationScreen* screen = rig.open(id);
    ASSERT_TRUE(screen);
    // The screen title is the preset's own title with " — Dictation" appended.
    EXPECT_EQ(screen->title(), lekhora::test::findPreset(id)->title + QStringLiteral(" — Dictation"));
    EXPECT_EQ(screen->figures(),
              QStringList({"Dictation speed: 80 WPM", "Typing time: 65 min", "Accuracy: 90%"}))
        << "the board's transcription time for Hindi";
    EXPECT_EQ(screen->statusLines(),
              QStringList({"No Hindi/English voice is available on this computer for automatic dictation. "
                           "Record your own version to continue."}));
    EXPECT_FALSE(screen->startButton()->isEnabled());
    // Before the student touches the slider the playback speed reads 0.85x.
    EXPECT_EQ(screen->speedText(), QStringLiteral("0.85x"));
    EXPECT_EQ(screen->recordToggle()->text(), QStringLiteral("Record My Own Version"));

    // The panel: the passage to read (in Unicode, to be read aloud), a take, its preview.
    screen->recordToggle()->click();
    RecordPanel* panel = screen->recordPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(screen->recordToggle()->text(), QStringLiteral("Hide Recording Panel"));
    EXPECT_EQ(panel->passageText(), lekhora::test::findPreset(id)->passage);
    // With the fake microphone off, startRecording fails and the panel shows the message;
    // switching it back on and retrying clears the message.
    rig.platform.recorder->microphone = false;
    button(panel, "startRecording")->click();
    EXPECT_EQ(panel->message(),
              QStringLiteral("Couldn't use the microphone. Check that one is connected and that this computer's sound settings allow recording, then try again."));
    rig.platform.recorder->microphone = true;
    button(panel, "startRecording")->click();
    EXPECT_TRUE(panel->message().isEmpty());
    EXPECT_FALSE(screen->startButton()->isEnabled()) << "no dictation while the microphone is on";
    button(panel, "stopRecording")->click();
    EXPECT_FALSE(rig.platform.recorder->on);
    ASSERT_TRUE(button(panel, "saveRecording")->isVisible());
    EXPECT_TRUE(button(panel, "discardRecording")->isVisible());
    EXPECT_EQ(rig.platform.player->audio, rig.platform.recorder->take) << "the preview player has the take";

    // Saving goes through the results store asynchronously: the session gains audio only once the
    // store answers, so the test waits for hasAudio and then settles pending UI work before
    // checking that the panel has closed.
    button(panel, "saveRecording")->click();
    ASSERT_TRUE(test::waitUntil([&] { return screen->session().hasAudio(); }));
    rig.h.settle();
    EXPECT_EQ(screen->recordPanel(), nullptr) << "the panel closes once the take is kept";
    EXPECT_EQ(screen->statusLines(), QStringList({"✓ Using your own recorded dictation."}));
    EXPECT_TRUE(screen->startButton()->isEnabled());
    EXPECT_EQ(screen->recordToggle()->text(), QStringLiteral("Re-record My Own Version"));
    // The kept recording is stored under the preset id and is the fake recorder's take byte for
    // byte.
    const std::optional<storage::StoredRecording> kept = rig.recording(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->audio, rig.platform.recorder->take);
    EXPECT_EQ(kept->mimeType, QStringLiteral("audio/ogg"));

    // A Hindi dictation is transcribed in Kruti Dev 010.
    EXPECT_EQ(screen->session().inputSystem().id, QStringLiteral("hindi-krutidev-010"));
    EXPECT_TRUE(screen->typingBox()->font().families().contains(QStringLiteral("Kruti Dev 010")));
}

// A recording already in the results database is picked up when the screen opens; the test then
// walks speed, playback, stop and replay, the countdown, transcription, submitting, the saved
// attempt and Try Again.
TEST(DictationScreen, RecordingToASavedAttemptAndBack)
{
    DictationRig rig;
    const QString id = QStringLiteral("steno-cat-ssc-steno-cd-english");
    // The screen must hand exactly these stored bytes to the player, whatever they are.
    const QByteArray audio("\x1a\x45\xdf\xa3 a stored dictation");
    bool stored = false;
    // Stored before the screen opens so that its first load finds it; waitUntil makes sure the
    // write has finished.
    rig.h.results.saveRecording(id, audio, QStringLiteral("audio/webm"), &rig.h.router,
                                [&](const host::Result<void>& r) { stored = r.ok(); });
    ASSERT_TRUE(test::waitUntil([&] { return stored; }));

    DictationScreen* screen = rig.open(id);
    ASSERT_TRUE(screen);
    test::FakeMediaPlayer* player = rig.platform.player;
    // The stored audio arrives asynchronously, so Start is enabled only after the load completes.
    ASSERT_TRUE(test::waitUntil([&] { return screen->startButton()->isEnabled(); }));
    EXPECT_EQ(player->audio, audio);

    // The slider's ends, then back to a slower pace.
    screen->speedSlider()->setValue(screen->speedSlider()->minimum());
    EXPECT_EQ(screen->speedText(), QStringLiteral("0.50x"));
    screen->speedSlider()->setValue(screen->speedSlider()->maximum());
    EXPECT_EQ(screen->speedText(), QStringLiteral("1.30x"));
    // A slider value of 16 reads as 0.80x, and Start then sets the player's rate to 0.8.
    screen->speedSlider()->setValue(16);
    EXPECT_EQ(screen->speedText(), QStringLiteral("0.80x"));

    // Start moves the session into the Dictation phase and plays at the chosen rate; while audio
    // sounds, Play is disabled and the back link is hidden so the student cannot leave
    // mid-dictation.
    screen->startButton()->click();
    EXPECT_EQ(screen->session().phase(), DictationPhase::Dictation);
    EXPECT_TRUE(player->sounding);
    EXPECT_DOUBLE_EQ(player->rate, 0.8);
    EXPECT_EQ(screen->playStatus(), QStringLiteral("Playing…"));
    EXPECT_EQ(screen->playButton()->text(), QStringLiteral("Playing…"));
    EXPECT_FALSE(screen->playButton()->isEnabled());
    EXPECT_FALSE(screen->findChild<QPushButton*>(QStringLiteral("backLink"))->isVisible());

    // Stopped halfway, the play button carries on from there; at the end it offers a replay.
    player->advance(8000);
    screen->stopButton()->click();
    EXPECT_FALSE(player->sounding);
    EXPECT_EQ(screen->playStatus(), QStringLiteral("Stopped."));
    // The controls say what is so: nothing plays, Play goes on.
    EXPECT_EQ(screen->playButton()->text(), QStringLiteral("▶ Play"));
    EXPECT_TRUE(screen->playButton()->isEnabled());
    EXPECT_FALSE(screen->stopButton()->isVisible());
    screen->playButton()->click();
    EXPECT_EQ(player->playedFrom.last(), 8000);
    // A further 20000 runs past the end of the audio, so the status becomes "Finished playing."
    // and Play turns into Replay.
    player->advance(20000);
    EXPECT_EQ(screen->playStatus(), QStringLiteral("Finished playing."));
    EXPECT_EQ(screen->playButton()->text(), QStringLiteral("Replay"));
    EXPECT_TRUE(screen->playButton()->isEnabled());
    player->advance(0);
    // Replay restarts from position 0, not from where playback ended.
    screen->playButton()->click();
    EXPECT_EQ(player->playedFrom.last(), 0);

    // Ready: playback stops, 3 – 2 – 1, then the box.
    screen->readyButton()->click();
    EXPECT_FALSE(player->sounding);
    EXPECT_EQ(screen->countdownText(), QStringLiteral("3"));
    rig.platform.second();
    EXPECT_EQ(screen->countdownText(), QStringLiteral("2"));
    rig.platform.second();
    EXPECT_EQ(screen->countdownText(), QStringLiteral("1"));
    rig.platform.second();
    ASSERT_EQ(screen->session().phase(), DictationPhase::Transcription);
    EXPECT_TRUE(screen->typingBox()->isVisible());
    EXPECT_TRUE(screen->typingBox()->hasFocus());
    // 50:00 is 3000 seconds, the same figure the saved attempt records below.
    EXPECT_EQ(screen->timeLeftText(), QStringLiteral("50:00")) << "the board's transcription time";

    // Full screen follows the window.
    screen->fullScreenButton()->click();
    // The button drives the harness window's full-screen state, and its label follows that state
    // in both directions.
    EXPECT_TRUE(rig.h.window.fullscreen);
    EXPECT_EQ(screen->fullScreenButton()->text(), QStringLiteral("Exit Full Screen"));
    screen->fullScreenButton()->click();
    EXPECT_EQ(screen->fullScreenButton()->text(), QStringLiteral("Full Screen"));

    // Sections 0 to 9 are the first ten space-separated words; " xx" and one Backspace then make
    // the session count exactly one backspace.
    const QString passage = lekhora::test::findPreset(id)->passage;
    const QString firstWords = passage.section(QLatin1Char(' '), 0, 9);
    QTest::keyClicks(screen->typingBox(), firstWords + QStringLiteral(" xx"));
    QTest::keyClick(screen->typingBox(), Qt::Key_Backspace);
    EXPECT_EQ(screen->session().backspaces(), 1);
    // Thirty fake seconds take the clock from 50:00 to 49:30, and the live WPM is no longer 0
    // because words have been typed.
    for (int i = 0; i < 30; ++i)
        rig.platform.second();
    EXPECT_EQ(screen->timeLeftText(), QStringLiteral("49:30"));
    EXPECT_NE(screen->wpmText(), QStringLiteral("0"));

    // Submitting shows the report; the session used 30 seconds, while the saved attempt records
    // the full 3000 seconds.
    screen->submitButton()->click();
    rig.h.settle();
    typing::ui::ResultReport* report = screen->report();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(screen->session().secondsUsed(), 30);
    // The attempt is written asynchronously after submit, so the list is polled until it appears.
    ASSERT_TRUE(test::waitUntil([&] { return !rig.attempts().isEmpty(); }));
    const storage::Attempt saved = rig.attempts().first();
    EXPECT_EQ(saved.presetId, id);
    // The stored attempt title ends in " (Dictation)", unlike the screen title's " — Dictation".
    EXPECT_EQ(saved.presetTitle, lekhora::test::findPreset(id)->title + QStringLiteral(" (Dictation)"));
    EXPECT_EQ(saved.durationSeconds, 3000) << "the full time, not the time used";
    EXPECT_EQ(saved.language, QStringLiteral("English"));
    EXPECT_GT(saved.grossWpm, 0);

    // Try Again: the intro, with the audio and the chosen speed kept.
    QPushButton* again = report->findChild<QPushButton*>(QStringLiteral("tryAgain"));
    ASSERT_TRUE(again);
    // Try Again returns to Intro: the report is gone, the audio and the 0.80x speed are kept, the
    // box is cleared and the clock is back at 50:00.
    again->click();
    rig.h.settle();
    EXPECT_EQ(screen->session().phase(), DictationPhase::Intro);
    EXPECT_EQ(screen->report(), nullptr);
    EXPECT_TRUE(screen->startButton()->isVisible());
    EXPECT_TRUE(screen->startButton()->isEnabled());
    EXPECT_EQ(screen->speedText(), QStringLiteral("0.80x"));
    EXPECT_TRUE(screen->typingBox()->currentText().isEmpty());
    EXPECT_EQ(screen->timeLeftText(), QStringLiteral("50:00"));
}

// With voices installed, the built-in voice reads the passage phrase by phrase through the fake
// speech engine and a manual pause ticker; the test runs speech to its end, replays, lets the
// transcription time run out, then leaves mid-dictation.
TEST(DictationScreen, VoiceDictationRunsOutOnItsOwnAndLeavingSilencesIt)
{
    // The Hindi voice is listed first, so hearing the English voice on this English preset shows
    // that the voice is picked by language, not by list position.
    DictationRig rig({test::hindiVoice(), test::englishVoice()});
    const QString id = QStringLiteral("english-stenography");
    ASSERT_TRUE(lekhora::test::findPreset(id));
    DictationScreen* screen = rig.open(id);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->startButton()->isEnabled(); }));
    EXPECT_EQ(screen->statusLines(),
              QStringList({"Using this computer's built-in voice to read the passage aloud."}));

    EXPECT_EQ(screen->wpmChoice()->currentText(), QStringLiteral("80 WPM")) << "the test's own speed";
    EXPECT_EQ(screen->paceText(), QStringLiteral("Target 80 WPM"));
    // In voice mode the speed slider is hidden, since the pacing targets the chosen WPM itself.
    EXPECT_FALSE(screen->speedSlider()->isVisibleTo(screen)) << "the voice keeps the chosen WPM itself";
    screen->startButton()->click();
    test::FakeSpeechEngine& speech = *rig.platform.speechEngine;
    // Phrase by phrase: each said, then a pause on the pause timer, until the passage is done.
    test::ManualTicker* pause = rig.platform.tickers.first();
    QStringList phrases;
    // The guard of 100 rounds keeps a dictation that never ends from hanging the test; each round
    // records the phrase, moves the manual clock 2500, finishes the speech, and, if playing
    // continues, requires the pause timer to be active and fires it after its interval.
    for (int guard = 0; guard < 100 && screen->session().playing(); ++guard) {
        ASSERT_TRUE(speech.sounding);
        phrases << speech.spoken.last().text;
        EXPECT_EQ(speech.spoken.last().voice, test::englishVoice()) << "the first voice of the language";
        rig.platform.manualClock.advanceMs(2500);
        speech.finish();
        if (screen->session().playing()) {
            ASSERT_TRUE(pause->isActive());
            rig.platform.manualClock.advanceMs(pause->intervalMs);
            pause->fire();
        }
    }
    EXPECT_GT(phrases.size(), 5);
    // Joining the phrases gives back the whitespace-simplified passage, so the phrases cover it in
    // order with nothing dropped or repeated.
    EXPECT_EQ(phrases.join(QLatin1Char(' ')), lekhora::test::findPreset(id)->passage.simplified());
    // Once speech has run, the pace line adds a measured "now" figure after the target.
    EXPECT_TRUE(screen->paceText().startsWith(QStringLiteral("Target 80 WPM · now "))) << screen->paceText().toStdString();
    EXPECT_EQ(screen->playButton()->text(), QStringLiteral("Replay"));
    const qsizetype said = speech.spoken.size();
    screen->playButton()->click();
    // Replay speaks exactly one new utterance, the passage's first phrase again.
    EXPECT_EQ(speech.spoken.size(), said + 1);
    EXPECT_EQ(speech.spoken.last().text, phrases.first()) << "speech starts the passage again";

    // Ready cancels speech at once; three fake seconds then pass the countdown.
    screen->readyButton()->click();
    EXPECT_FALSE(speech.sounding);
    for (int i = 0; i < 3; ++i)
        rig.platform.second();
    QTest::keyClicks(screen->typingBox(), lekhora::test::findPreset(id)->passage.section(QLatin1Char(' '), 0, 4));
    const int seconds = lekhora::test::findPreset(id)->durationSeconds;
    // Letting the preset's full duration pass ends the session on its own at 00:00, and the saved
    // attempt records that full duration.
    for (int i = 0; i < seconds; ++i)
        rig.platform.second();
    EXPECT_EQ(screen->session().phase(), DictationPhase::Finished);
    EXPECT_EQ(screen->timeLeftText(), QStringLiteral("00:00"));
    ASSERT_TRUE(test::waitUntil([&] { return !rig.attempts().isEmpty(); }));
    EXPECT_EQ(rig.attempts().first().durationSeconds, seconds);
    EXPECT_TRUE(rig.attempts().first().presetTitle.endsWith(QStringLiteral(" (Dictation)")));

    // A new dictation, then the student leaves mid-sentence: the clock and speech stop.
    screen->report()->findChild<QPushButton*>(QStringLiteral("tryAgain"))->click();
    rig.h.settle();
    screen->startButton()->click();
    ASSERT_TRUE(speech.sounding);
    rig.h.show(QStringLiteral("/stenography"));
    EXPECT_FALSE(speech.sounding);
}

// A feed-backed preset with no voice: the screen asks the FeedAudio service for the audio and
// waits; the test covers a first download, a later offline run with the stored copy, and an
// offline run with nothing stored.
TEST(DictationScreen, FeedTestWaitsForItsAudioAndKeepsItForOfflineRuns)
{
    const QString id = QStringLiteral("remote-123e4567-e89b-12d3-a456-426614174000--cbi-steno");
    DictationRig rig;  // no voice: only the feed's audio can be dictated
    // The id resolves only through this Feed lookup, which returns a copy of the CBI English
    // preset carrying the feed id.
    rig.h.presets.registerLookup(typing::PresetLookupForm::Feed, [id](const QString& key) -> std::optional<typing::Preset> {
        if (key != id)
            return std::nullopt;
        typing::Preset p = *lekhora::test::findPreset(QStringLiteral("steno-cat-cbi-steno-english"));
        p.id = id;
        return p;
    });
    // A feed that answers when told; "ready" stores the audio first, as the real one does.
    std::function<void(FeedAudioResult)> answer;
    QByteArray feedAudio("OggS the maker's dictation");
    // The fake feed only keeps the screen's completion callback in answer, so the test decides
    // when and how the feed replies.
    FeedAudio feed{[&](const QString& presetId, QObject*, std::function<void(FeedAudioResult)> done) {
        EXPECT_EQ(presetId, id);
        answer = std::move(done);
    }};
    rig.h.services.provide<FeedAudio>(&feed);

    DictationScreen* screen = rig.open(id);
    ASSERT_TRUE(screen);
    // Opening the screen calls the feed once; until it answers, the status says the audio is
    // downloading and Start is disabled.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(screen->statusLines().contains("Downloading the dictation audio (one time, about 5 MB)…"));
    EXPECT_FALSE(screen->startButton()->isEnabled());
    // As with the real feed, the audio is stored before Ready is sent; the screen then loads it
    // from storage, so the player gets exactly these bytes.
    bool stored = false;
    rig.h.results.saveRecording(id, feedAudio, QStringLiteral("audio/ogg"), &rig.h.router,
                                [&](const host::Result<void>& r) { stored = r.ok(); });
    ASSERT_TRUE(test::waitUntil([&] { return stored; }));
    answer(FeedAudioResult::Ready);
    ASSERT_TRUE(test::waitUntil([&] { return screen->startButton()->isEnabled(); }));
    EXPECT_EQ(screen->statusLines(), QStringList({"✓ Dictation audio ready."}));
    EXPECT_EQ(rig.platform.player->audio, feedAudio);

    // Later, without a network: the stored audio still serves.
    answer = nullptr;
    rig.h.show(QStringLiteral("/stenography"));
    screen = rig.open(id);
    ASSERT_TRUE(screen && answer);
    // Offline, yet the earlier stored recording is found, so the dictation is still ready.
    answer(FeedAudioResult::Offline);
    ASSERT_TRUE(test::waitUntil([&] { return screen->startButton()->isEnabled(); }));
    EXPECT_EQ(screen->statusLines(), QStringList({"✓ Dictation audio ready."}));

    // A test never fetched, offline: the line says so, and with no voice nothing can start.
    rig.h.show(QStringLiteral("/stenography"));
    // With the stored recording deleted, an offline answer leaves no audio and, with no voice,
    // Start stays disabled.
    bool deleted = false;
    rig.h.results.deleteRecording(id, &rig.h.router, [&](const host::Result<void>&) { deleted = true; });
    ASSERT_TRUE(test::waitUntil([&] { return deleted; }));
    screen = rig.open(id);
    answer(FeedAudioResult::Offline);
    rig.h.settle();
    EXPECT_TRUE(screen->statusLines().contains(
        "Could not download this dictation's audio. Connect to the internet once and open this test again."));
    EXPECT_FALSE(screen->startButton()->isEnabled());
}

// With no sound output, stored audio still enables Start, but playing shows the cannot-be-heard
// message without sounding; once output returns, Play plays, and a player failure is shown with
// Play offered again.
TEST(DictationScreen, WithoutSoundOutputTheDictationSaysItCannotBeHeard)
{
    DictationRig rig;
    // Set before the screen opens, so the first status lines already carry the no-sound warning.
    rig.platform.audioOutput = false;
    const QString id = QStringLiteral("steno-cat-ssc-steno-cd-english");
    bool stored = false;
    rig.h.results.saveRecording(id, QByteArray("\x1a\x45\xdf\xa3 a stored dictation"), QStringLiteral("audio/webm"),
                                &rig.h.router, [&](const host::Result<void>& r) { stored = r.ok(); });
    ASSERT_TRUE(test::waitUntil([&] { return stored; }));
    DictationScreen* screen = rig.open(id);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->startButton()->isEnabled(); }));
    EXPECT_TRUE(screen->statusLines().contains(kNoSoundOutputMessage));

    screen->startButton()->click();
    EXPECT_EQ(screen->session().phase(), DictationPhase::Dictation);
    EXPECT_FALSE(rig.platform.player->sounding);
    EXPECT_EQ(screen->playStatus(), kCannotBeHeardMessage);
    EXPECT_EQ(screen->playButton()->text(), QStringLiteral("▶ Play"));
    EXPECT_TRUE(screen->playButton()->isEnabled());

    // Headphones plugged in: Play plays.
    rig.platform.audioOutput = true;
    screen->playButton()->click();
    EXPECT_TRUE(rig.platform.player->sounding);
    EXPECT_EQ(screen->playStatus(), QStringLiteral("Playing…"));

    // A playback error is shown on the screen, and the controls follow.
    rig.platform.player->fail(QStringLiteral("This recording could not be played on this computer."));
    EXPECT_EQ(screen->playStatus(), QStringLiteral("This recording could not be played on this computer."));
    EXPECT_EQ(screen->playButton()->text(), QStringLiteral("▶ Play"));
}

// Exam options chosen on the board page carry over into the dictation screen: play-once hides
// Stop, and reading time adds a Reading phase of 05:00 before the countdown.
TEST(DictationScreen, TheBoardPagesExamOptionsRuleTheDictation)
{
    DictationRig rig({test::hindiVoice()});
    auto* page = qobject_cast<StenoBoardPageScreen*>(rig.h.show(QStringLiteral("/stenography/exams/rsmssb-steno")));
    ASSERT_TRUE(page);
    StenoExamOptionsPanel* options = page->examOptions();
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->playOnceBox()->isChecked()) << "the board plays its audio once";
    EXPECT_EQ(options->ruleLines().first(), QStringLiteral("Transcription time: 60 minutes in English, as the board allows."));
    // Switching to Hindi changes the board's transcription time from 60 to 70 minutes in the rule
    // line.
    page->setLanguage(QStringLiteral("Hindi"));
    EXPECT_EQ(options->ruleLines().first(), QStringLiteral("Transcription time: 70 minutes in Hindi, as the board allows."));
    // Clicking the reading-time box adds a "Reading time: 5 minutes" rule as the last line.
    options->readingTimeBox()->click();
    EXPECT_TRUE(options->ruleLines().last().startsWith(QStringLiteral("Reading time: 5 minutes")));

    // The options set on the page apply to the Hindi dictation opened afterwards in the same
    // harness.
    DictationScreen* screen = rig.open(QStringLiteral("steno-cat-rsmssb-steno-hindi"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->figures().at(1), QStringLiteral("Typing time: 70 min"));
    EXPECT_EQ(screen->examLine(), QStringLiteral("Exam rules: the board's transcription time; the dictation is played once "
                                                 "(no replay, no pause); 5 minutes of reading time before typing."));
    ASSERT_TRUE(test::waitUntil([&] { return screen->startButton()->isEnabled(); }));
    // This board's dictation defaults to 100 WPM; choosing the item whose data is 80 sets the
    // session's target to 80.
    EXPECT_EQ(screen->wpmChoice()->currentText(), QStringLiteral("100 WPM"));
    screen->wpmChoice()->setCurrentIndex(screen->wpmChoice()->findData(80));
    EXPECT_EQ(screen->session().targetWpm(), 80);
    screen->startButton()->click();
    EXPECT_FALSE(screen->stopButton()->isVisibleTo(screen)) << "no pause when played once";
    // Ready enters Reading at 05:00, one fake second takes it to 04:59, and ending reading early
    // goes straight to Countdown.
    screen->readyButton()->click();
    EXPECT_EQ(screen->session().phase(), DictationPhase::Reading);
    EXPECT_EQ(screen->readingText(), QStringLiteral("05:00"));
    rig.platform.second();
    EXPECT_EQ(screen->readingText(), QStringLiteral("04:59"));
    screen->endReadingButton()->click();
    EXPECT_EQ(screen->session().phase(), DictationPhase::Countdown);
}
