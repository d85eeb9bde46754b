// Choosing the speech voice (with the wait for a platform that is still starting) and the record
// panel's take.

#include "support/dictationfakes.h"

#include "steno/recordingtake.h"
#include "steno/voicecheck.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace lekhora;
using namespace lekhora::steno;

namespace {

// given tells an answer of "no voice" (voice empty) apart from no answer at all.
struct Answer {
    bool given = false;
    std::optional<SpeechVoice> voice;
};

// The callback writes through a reference, so the Answer must outlive the check; a second call
// fails the test, since a check must answer at most once.
VoiceCheck::Done into(Answer& a)
{
    return [&a](const std::optional<SpeechVoice>& v) {
        EXPECT_FALSE(a.given) << "answered twice";
        a.given = true;
        a.voice = v;
    };
}

} // namespace

TEST(SpeechVoices, ChoiceByLanguageTag)
{
    // The tags differ in case and separator: "HI_in" is taken as Hindi, and since it comes before
    // "hi-IN" its voice wins.
    const QList<SpeechVoice> voices = {{"Alan", "en-GB", "flite"},
                                       {"Lekha", "HI_in", "speechd"},
                                       {"Anika", "hi-IN", "speechd"},
                                       {"Hindi variant", "hif", "speechd"}};
    EXPECT_EQ(speechLanguageCode("Hindi"), "hi");
    EXPECT_EQ(speechLanguageCode("English"), "en");
    EXPECT_EQ(chooseVoice(voices, "hi")->name, "Lekha");  // the first in the platform's order
    EXPECT_EQ(chooseVoice(voices, "en")->name, "Alan");
    // No match, or an empty list, gives an empty optional.
    EXPECT_FALSE(chooseVoice(voices, "mr"));
    EXPECT_FALSE(chooseVoice({}, "en"));
}

TEST(SpeechVoices, CheckAnswersAtOnceWhenTheVoicesAreKnown)
{
    test::FakeSpeechEngine engine;
    engine.voiceList = {test::englishVoice(), test::hindiVoice()};
    Answer a;
    // The voices are already known, so the answer arrives before start() returns, even with no
    // owner.
    VoiceCheck::start(&engine, "hi", nullptr, into(a));
    ASSERT_TRUE(a.given);
    EXPECT_EQ(a.voice, test::hindiVoice());

    Answer none;
    // With no engine the check answers at once with no voice.
    VoiceCheck::start(nullptr, "hi", nullptr, into(none));  // no speech synthesis at all
    ASSERT_TRUE(none.given);
    EXPECT_FALSE(none.voice);
}

TEST(SpeechVoices, CheckWaitsForAPlatformThatIsStarting)
{
    test::FakeSpeechEngine engine;
    engine.settled = false;
    Answer a;
    QObject owner;
    // While the engine has not settled, the short 50 ms wait does not end the check: no answer
    // comes within 100 ms, and one comes only once the voices arrive.
    VoiceCheck::start(&engine, "hi", &owner, into(a), 50, 5000);
    // The predicate is never true, so this just runs the event loop for 100 ms.
    test::waitUntil([] { return false; }, 100);
    EXPECT_FALSE(a.given);  // still starting: no answer yet, whatever the short wait
    // Filling the voice list answers the waiting check synchronously.
    engine.setVoices({test::englishVoice(), test::hindiVoice()});
    ASSERT_TRUE(a.given);
    EXPECT_EQ(a.voice, test::hindiVoice());
}

TEST(SpeechVoices, EmptyListGetsOneMoreChance)
{
    // The list fills while the check waits: it asks again at once.
    test::FakeSpeechEngine filling;
    Answer a;
    QObject owner;
    // The engine is settled but its list is empty, so the check waits up to 5000 ms and answers as
    // soon as the list fills.
    VoiceCheck::start(&filling, "en", &owner, into(a), 5000);
    EXPECT_FALSE(a.given);
    filling.setVoices({test::englishVoice()});
    ASSERT_TRUE(a.given);
    EXPECT_EQ(a.voice, test::englishVoice());

    // Nothing comes: the answer is "no voice" once the wait is over.
    test::FakeSpeechEngine silent;
    Answer b;
    QElapsedTimer timer;
    timer.start();
    // Nothing arrives, so the answer is "no voice", and it comes no sooner than the 150 ms wait,
    // less 10 ms of slack for the timer.
    VoiceCheck::start(&silent, "en", &owner, into(b), 150);
    EXPECT_TRUE(test::waitUntil([&b] { return b.given; }, 3000));
    EXPECT_GE(timer.elapsed(), 140);
    EXPECT_FALSE(b.voice);

    // The owner goes first: no answer at all.
    test::FakeSpeechEngine later;
    later.settled = false;
    Answer c;
    {
        // The check is tied to its owner's life: once the owner is destroyed, voices arriving
        // later produce no answer.
        QObject shortLived;
        VoiceCheck::start(&later, "en", &shortLived, into(c), 10, 10);
    }
    later.setVoices({test::englishVoice()});
    test::waitUntil([] { return false; }, 50);
    EXPECT_FALSE(c.given);
}

TEST(RecordingTakes, RecordPreviewSave)
{
    auto recorder = std::make_unique<test::FakeRecorder>();
    // The raw pointer is taken before ownership moves into the take, so the test can still drive
    // the fake microphone.
    test::FakeRecorder* mic = recorder.get();
    RecordingTake take(std::move(recorder));
    QList<QByteArray> saveAsked;
    QObject::connect(&take, &RecordingTake::saveRequested,
                     [&saveAsked](const QByteArray& audio, const QString&) { saveAsked << audio; });

    ASSERT_TRUE(take.startRecording());
    EXPECT_EQ(take.state(), RecordingTake::State::Recording);
    EXPECT_TRUE(mic->on);
    take.stopRecording();
    EXPECT_FALSE(mic->on);  // the microphone is released
    EXPECT_EQ(take.state(), RecordingTake::State::Preview);
    EXPECT_EQ(take.audio(), mic->take);
    // The type comes from the recorder; when the recorder reports none, the take uses
    // "audio/webm", as the next test shows.
    EXPECT_EQ(take.mimeType(), "audio/ogg");

    // Saving only emits saveRequested with the audio and enters Saving; the take waits for saved()
    // or saveFailed() to learn the outcome.
    take.save();
    EXPECT_EQ(take.state(), RecordingTake::State::Saving);
    ASSERT_EQ(saveAsked.size(), 1);
    EXPECT_EQ(saveAsked[0], mic->take);
    take.saveFailed();  // the panel stays on its take
    EXPECT_EQ(take.state(), RecordingTake::State::Preview);
    EXPECT_EQ(take.audio(), mic->take);
    take.save();
    // A confirmed save returns the take to Ready and drops the audio.
    take.saved();
    EXPECT_EQ(take.state(), RecordingTake::State::Ready);
    EXPECT_TRUE(take.audio().isEmpty());
}

TEST(RecordingTakes, DiscardAndMicrophoneTrouble)
{
    auto recorder = std::make_unique<test::FakeRecorder>();
    test::FakeRecorder* mic = recorder.get();
    mic->takeType.clear();  // the platform names no type
    RecordingTake take(std::move(recorder));
    take.startRecording();
    take.stopRecording();
    EXPECT_EQ(take.mimeType(), "audio/webm");
    // Discarding also returns to Ready with the audio cleared.
    take.discard();
    EXPECT_EQ(take.state(), RecordingTake::State::Ready);
    EXPECT_TRUE(take.audio().isEmpty());

    mic->microphone = false;
    // With no microphone, startRecording returns false, sets the microphone message and leaves the
    // state at Ready.
    EXPECT_FALSE(take.startRecording());
    EXPECT_EQ(take.message(),
              "Couldn't use the microphone. Check that one is connected and that this computer's sound settings allow recording, then try again.");
    EXPECT_EQ(take.state(), RecordingTake::State::Ready);
    mic->microphone = true;
    ASSERT_TRUE(take.startRecording());
    EXPECT_TRUE(take.message().isEmpty());  // a new try clears the message
    // A failure while recording ends the take, returns it to Ready and shows the standard
    // microphone message.
    Q_EMIT mic->failed("unplugged");
    EXPECT_EQ(take.state(), RecordingTake::State::Ready);
    EXPECT_EQ(take.message(), RecordingTake::microphoneMessage());

    // With no recorder at all, every start fails with the same message.
    RecordingTake none(nullptr);  // no way to record on this computer
    EXPECT_FALSE(none.startRecording());
    EXPECT_EQ(none.message(), RecordingTake::microphoneMessage());
}
