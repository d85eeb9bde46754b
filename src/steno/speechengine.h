#pragma once

// The computer's speech voices, as the dictation needs them: the installed voices with their
// language tags, speaking one text with a chosen voice and speed, a notice when it has been
// spoken, and cancelling. The application speaks through the platform's speech synthesis;
// tests use a fake.

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace lekhora::steno {

struct SpeechVoice {
    QString name;
    QString languageTag;  // BCP 47, e.g. "hi-IN", "en-GB"
    QString engine;       // the synthesis engine that owns the voice, when there are several
    QString gender = {};  // "male", "female" or empty when the engine does not tell

    bool operator==(const SpeechVoice&) const = default;
};

class SpeechEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SpeechEngine() override = default;

    // The voices known so far, in the platform's order. May be empty while the platform is
    // still starting; `voicesChanged` follows when the list is known.
    virtual QList<SpeechVoice> voices() const = 0;
    // True once the platform has answered (with voices or with none).
    virtual bool voicesSettled() const = 0;
    // Speaks the text in one utterance. `rate` is a speed factor: 1 is the voice's normal pace.
    // Any speech in progress is cancelled first. `finished` follows when it has been spoken.
    virtual void speak(const QString& text, const SpeechVoice& voice, double rate) = 0;
    // Cancels the speech in progress, if any (no `finished` for it).
    virtual void cancel() = 0;
    virtual bool speaking() const = 0;

Q_SIGNALS:
    void voicesChanged();
    // The utterance ended (spoken to its end, or given up by the platform).
    void finished();
};

// "hi" for Hindi, "en" for anything else.
QString speechLanguageCode(const QString& language);
// The first voice whose language tag, in lower case, begins with the code.
std::optional<SpeechVoice> chooseVoice(const QList<SpeechVoice>& voices, const QString& languageCode);

} // namespace lekhora::steno
