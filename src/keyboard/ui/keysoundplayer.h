#pragma once

#include "keyboard/keysounds.h"

#include <QAudioFormat>
#include <QIODevice>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class QAudioSink;

namespace lekhora::shell {
class Services;
}

namespace lekhora::keyboard::ui {

// Plays the two short key sounds. Screens reach the application's player through
// keySoundPlayer(services); tests provide a fake in its place.
class KeySoundPlayer {
public:
    virtual ~KeySoundPlayer() = default;
    virtual void play(KeySound sound) = 0;

    void keyClickSound() { play(KeySound::Click); }
    void mistakeSound() { play(KeySound::Mistake); }
};

// Mixes the sounds that are playing into one endless stream; silence when nothing plays.
class KeySoundMixer : public QIODevice {
public:
    explicit KeySoundMixer(QObject* parent = nullptr);

    // The sounds are rendered once for the output's format.
    void setFormat(const QAudioFormat& format);
    void start(KeySound sound);
    bool idle() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    struct Voice {
        const std::vector<float>* samples;
        size_t position;
    };

    mutable QMutex mutex_;
    QAudioFormat format_;
    std::vector<float> click_;
    std::vector<float> mistake_;
    std::vector<Voice> voices_;
};

// The real player: one audio output for the whole run, created at the first sound and kept
// open, fed from the mixer with a short buffer so a click follows its key press closely. It goes
// quiet (suspended) after a few idle seconds and resumes at the next sound. Where the platform
// has no audio output, or the output fails, sounds are silently skipped.
class AudioKeySoundPlayer : public QObject, public KeySoundPlayer {
    Q_OBJECT
public:
    explicit AudioKeySoundPlayer(QObject* parent = nullptr);
    ~AudioKeySoundPlayer() override;

    void play(KeySound sound) override;

    // True once an output has been opened and has not failed.
    bool hasOutput() const;

private:
    bool ensureOutput();
    void suspendWhenIdle();

    std::unique_ptr<QAudioSink> sink_;
    KeySoundMixer mixer_;
    QTimer idleTimer_;
    bool unavailable_ = false;
    qint64 lastAttemptMs_ = -1;
};

// The application's player, created on first use and kept among the services; tests put a fake
// there first.
KeySoundPlayer& keySoundPlayer(shell::Services& services);

} // namespace lekhora::keyboard::ui
