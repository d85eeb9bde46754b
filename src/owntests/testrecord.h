#pragma once

// The Test record: one passage-based test that is not built in — a test the student wrote on
// this computer (an own test) or an extra test of the online content feed. Both become Presets
// through `presetFromTest`.
//
// The JSON form uses the field names below; it is the stored form of own tests
// ("lekhora-own-tests") and the form the content feed's tests are normalised to.

#include "typing/language.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::owntests {

using typing::kEnglish;
using typing::kHindi;

inline const QString kModeExam = QStringLiteral("exam");
inline const QString kModePractice = QStringLiteral("practice");
inline const QString kModeSteno = QStringLiteral("steno");

inline const QString kEncodingKrutiDev = QStringLiteral("krutidev");
inline const QString kEncodingUnicode = QStringLiteral("unicode");

// Test length used when a record gives none, zero, or one that makes no sense.
inline constexpr int kDefaultDurationSeconds = 600;
// The longest test accepted from outside (own tests stop at 120 minutes; feed tests at this).
inline constexpr int kMaxDurationSeconds = 4 * 60 * 60;
// Speeds above this are not a real requirement of any exam and are ignored.
inline constexpr double kMaxSpeedWpm = 300;
// Longest passage accepted from outside: word alignment grows with the product of the passage's
// and the typed text's words, so a huge passage could exhaust memory when the attempt is scored.
inline constexpr int kMaxPassageCharacters = 50000;

struct TestRecord {
    QString id;
    QString title;
    QString language = kEnglish;            // "English" or "Hindi"
    QString mode = kModeExam;               // "exam", "practice" or "steno"
    std::optional<QString> board;           // exam board slug the test belongs to
    int durationSeconds = kDefaultDurationSeconds;
    std::optional<double> wpm;              // none = the base Preset's speed
    std::optional<double> accuracy;         // none = the base Preset's accuracy
    QString backspace = QStringLiteral("full");  // "full", "word" or "disabled"
    QString encoding = kEncodingUnicode;    // how a Hindi passage is written
    QString passage;
    bool hasAudio = false;

    bool isOwnTest() const { return id.startsWith(QLatin1String("own:")); }
    bool operator==(const TestRecord&) const = default;
};

// Field values as read from outside (a feed document, the stored own tests), each falling back as
// the record's defaults: a duration that is missing, zero, negative, not finite or longer than
// kMaxDurationSeconds is 600 seconds; a speed or accuracy that is missing, not a number, not
// finite or out of range (speed above 0 and at most kMaxSpeedWpm, accuracy 0 to 100) is none.
int durationFromJson(const nlohmann::ordered_json* value);
std::optional<double> speedFromJson(const nlohmann::ordered_json* value);
std::optional<double> accuracyFromJson(const nlohmann::ordered_json* value);
// The same checks on numbers already read.
int sanitisedDuration(double seconds);
std::optional<double> sanitisedSpeed(double wpm);
std::optional<double> sanitisedAccuracy(double percent);

// Reads a test object leniently: `id` and `passage` must be texts, everything else falls back to
// the defaults above ("exam", "full", "unicode", no board). Nothing when `id` or `passage` is
// missing or not a text. Used for the stored own tests.
std::optional<TestRecord> testRecordFromStoredJson(const nlohmann::ordered_json& value);

// The JSON object with every field in the order of the record; none as null.
nlohmann::ordered_json testRecordToJson(const TestRecord& record);

} // namespace lekhora::owntests
