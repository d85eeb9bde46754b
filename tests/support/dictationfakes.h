#pragma once

// Fakes of the dictation's platform seams: a player that moves only when told, a speech engine
// that records what it was asked to say, a microphone with a ready take, hand-fired beats and a
// manual clock.

#include "steno/dictationplatform.h"

#include <QStringList>

#include <memory>

namespace lekhora::test {

class FakeMediaPlayer : public steno::MediaPlayer {
public:
    QByteArray audio;
    QString mimeType;
    double rate = 1;
    int lengthMs = 20000;
    int positionMs = 0;
    bool sounding = false;
    int plays = 0;
    QList<int> playedFrom;  // position of every play()

    void setAudio(const QByteArray& a, const QString& m) override
    {
        audio = a;
        mimeType = m;
        positionMs = 0;
        sounding = false;
    }
    void setPlaybackRate(double r) override { rate = r; }
    void play() override
    {
        if (positionMs >= lengthMs)
            positionMs = 0;
        sounding = true;
        ++plays;
        playedFrom << positionMs;
    }
    void pause() override { sounding = false; }
    void stop() override
    {
        sounding = false;
        positionMs = 0;
    }

    // Plays on for `ms` of recording time; reaching the end sends `ended`.
    void advance(int ms)
    {
        if (!sounding)
            return;
        positionMs = std::min(lengthMs, positionMs + ms);
        if (positionMs >= lengthMs) {
            sounding = false;
            Q_EMIT ended();
        }
    }
    void fail(const QString& message)
    {
        sounding = false;
        Q_EMIT failed(message);
    }
};

class FakeSpeechEngine : public steno::SpeechEngine {
public:
    struct Utterance {
        QString text;
        steno::SpeechVoice voice;
        double rate = 1;
    };

    QList<steno::SpeechVoice> voiceList;
    bool settled = true;
    QList<Utterance> spoken;
    bool sounding = false;
    int cancels = 0;

    QList<steno::SpeechVoice> voices() const override { return voiceList; }
    bool voicesSettled() const override { return settled; }
    void speak(const QString& text, const steno::SpeechVoice& voice, double rate) override
    {
        sounding = true;
        spoken.append({text, voice, rate});
    }
    void cancel() override
    {
        sounding = false;
        ++cancels;
    }
    bool speaking() const override { return sounding; }

    void setVoices(QList<steno::SpeechVoice> list, bool isSettled = true)
    {
        voiceList = std::move(list);
        settled = isSettled;
        Q_EMIT voicesChanged();
    }
    // The utterance has been spoken to its end.
    void finish()
    {
        sounding = false;
        Q_EMIT finished();
    }
};

class FakeRecorder : public steno::Recorder {
public:
    bool microphone = true;
    bool on = false;
    QByteArray take = QByteArray("OggS fake take");
    QString takeType = QStringLiteral("audio/ogg");
    int cancels = 0;

    bool start() override
    {
        if (!microphone) {
            Q_EMIT failed(QStringLiteral("no microphone"));
            return false;
        }
        on = true;
        return true;
    }
    void stop() override
    {
        if (!on)
            return;
        on = false;
        Q_EMIT recorded(take, takeType);
    }
    void cancel() override
    {
        on = false;
        ++cancels;
    }
    bool recording() const override { return on; }
};

class ManualTicker : public steno::Ticker {
public:
    bool active = false;
    int intervalMs = 0;

    void start(int interval) override
    {
        active = true;
        intervalMs = interval;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void fire()
    {
        if (active)
            Q_EMIT ticked();
    }
};

// The platform of a test: a manual clock; the latest player, beat and recorder it made are kept
// for the test to drive (they belong to the screen that asked for them).
class FakeDictationPlatform : public steno::DictationPlatform {
public:
    typing::ManualClock manualClock{1000000};
    std::unique_ptr<FakeSpeechEngine> speechEngine = std::make_unique<FakeSpeechEngine>();
    bool withSpeech = true;
    bool audioOutput = true;
    bool microphone = true;
    FakeMediaPlayer* player = nullptr;
    ManualTicker* ticker = nullptr;
    QList<ManualTicker*> tickers;  // every one made, in order (the screen's pause timer is first)
    FakeRecorder* recorder = nullptr;

    const typing::Clock& clock() const override { return manualClock; }
    std::unique_ptr<steno::Ticker> createTicker() override
    {
        auto t = std::make_unique<ManualTicker>();
        ticker = t.get();
        tickers << t.get();
        return t;
    }
    std::unique_ptr<steno::MediaPlayer> createPlayer() override
    {
        auto p = std::make_unique<FakeMediaPlayer>();
        player = p.get();
        return p;
    }
    std::unique_ptr<steno::Recorder> createRecorder() override
    {
        auto r = std::make_unique<FakeRecorder>();
        r->microphone = microphone;
        recorder = r.get();
        return r;
    }
    steno::SpeechEngine* speech() override { return withSpeech ? speechEngine.get() : nullptr; }
    bool hasAudioOutput() const override { return audioOutput; }

    // One beat of the screen's clock, one second later.
    void second()
    {
        manualClock.advanceMs(1000);
        if (ticker)
            ticker->fire();
    }
};

inline steno::SpeechVoice hindiVoice()
{
    return {QStringLiteral("Hindi"), QStringLiteral("hi-IN"), QStringLiteral("speechd")};
}
inline steno::SpeechVoice englishVoice()
{
    return {QStringLiteral("English (Great Britain)"), QStringLiteral("en-GB"), QStringLiteral("speechd")};
}

} // namespace lekhora::test
