#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace lekhora::keyboard {

// Finger names as stored in a key record.
namespace finger {
inline const QString leftPinky = QStringLiteral("l-pinky");
inline const QString leftRing = QStringLiteral("l-ring");
inline const QString leftMiddle = QStringLiteral("l-middle");
inline const QString leftIndex = QStringLiteral("l-index");
inline const QString rightIndex = QStringLiteral("r-index");
inline const QString rightMiddle = QStringLiteral("r-middle");
inline const QString rightRing = QStringLiteral("r-ring");
inline const QString rightPinky = QStringLiteral("r-pinky");
inline const QString thumb = QStringLiteral("thumb");
} // namespace finger

// One key of the on-screen keyboard. Character keys have a one-character `key` (the unshifted
// character); the others are named: "Backspace", "Tab", "Caps", "Enter", "Shift" (left),
// "Shift " (right, trailing space) and "Space".
struct KeyRecord {
    QString key;
    QString normal;
    QString shift;
    QString finger;
    double width = 1.0;
    bool home = false;

    bool isCharacterKey() const { return key.size() == 1; }
};

using KeyboardRow = std::vector<KeyRecord>;
using KeyboardRows = std::vector<KeyboardRow>;

inline const QString englishQwerty = QStringLiteral("english-qwerty");
inline const QString hindiKrutiDev = QStringLiteral("hindi-krutidev-010");

// The five rows of the input system's keyboard, or none for an input system without one.
// The returned rows live for the whole run.
const KeyboardRows* keyboardLayout(const QString& inputSystemId);

struct KeyMatch {
    QString key;    // the key's `key` field
    bool shift = false;
    QString finger;
};

// The key that types `character` (one character) and whether Shift is needed; none when the
// layout cannot produce it directly (a line break, a Latin-1 sign of the legacy encoding, ...).
std::optional<KeyMatch> findKey(const KeyboardRows& rows, const QString& character);

// "#rrggbb" of a finger; grey for an unknown name.
QString fingerColour(const QString& fingerName);

} // namespace lekhora::keyboard
