#pragma once

// The "Add a test" form of the own-tests screen as plain values: what the student entered, the
// checks made on "＋ Save test" with their messages, and the own test built from it.

#include "owntests/testrecord.h"

#include <QString>

#include <optional>

class QRandomGenerator;

namespace lekhora::owntests {

// Which tests the screen shows and adds: stenography tests (`mode` "steno") or typing tests.
enum class OwnTestKind { Typing, Steno };

// "steno" → Steno; anything else (or nothing) → Typing.
OwnTestKind ownTestKindFromQuery(const QString& kind);
bool isOfKind(const TestRecord& test, OwnTestKind kind);

inline constexpr int kMaxNameLength = 80;
inline constexpr int kMinPassageWords = 10;
inline constexpr int kMinMinutes = 1;
inline constexpr int kMaxMinutes = 120;
inline constexpr qint64 kMaxAudioBytes = 60LL * 1024 * 1024;

inline const QString kNameMissingMessage = QStringLiteral("Give your test a name.");
inline const QString kPassageTooShortMessage = QStringLiteral("Paste a passage of at least 10 words.");
inline const QString kPassageTooLongMessage = QStringLiteral("The passage is too long (50,000 characters at most).");
inline const QString kTimeOutOfRangeMessage = QStringLiteral("Time must be 1 to 120 minutes.");
inline const QString kAudioTooBigMessage = QStringLiteral("The audio file is too big (60 MB at most).");

struct OwnTestForm {
    QString name;
    QString language = kEnglish;         // "English" or "Hindi"
    QString minutes = QStringLiteral("10");
    QString speed;                       // "Dictation speed" / "Target speed", may be empty
    QString encoding = kEncodingKrutiDev; // used for Hindi only
    QString passage;
    std::optional<qint64> audioBytes;    // size of the attached audio file, when one is attached
};

// The minutes as entered, read as a number and rounded to the nearest whole number; nothing when
// the text is not a finite number. An empty text reads as 0.
std::optional<long long> minutesFromText(const QString& text);
// The speed as entered; nothing when empty, 0, not a number, negative or beyond any real exam.
std::optional<double> speedFromText(const QString& text);

// The first failed check's message, or an empty text when the form can be saved. Checked in this
// order: name, passage of at least 10 words (and not beyond the length limit), time 1 to 120
// minutes, audio of at most 60 MB.
QString validateOwnTest(const OwnTestForm& form);

// "own:" + the time in milliseconds in base 36 + four random base-36 characters.
QString newOwnTestId(qint64 nowMilliseconds, QRandomGenerator& random);

// The own test of a form that passed validation.
TestRecord buildOwnTest(const OwnTestForm& form, OwnTestKind kind, const QString& id);

} // namespace lekhora::owntests
