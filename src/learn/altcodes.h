#pragma once

#include "keyboard/keyboardlayout.h"

#include <QString>

#include <optional>

namespace lekhora::learn {

// Alt codes: holding Alt and typing a number on the numeric pad types one character. A number with
// a leading zero ("0216") is read in the Windows Latin code page (1252), which is how a Kruti Dev
// typist types the signs that have no key of their own (Ø क्र, Ñ कृ, Ù त्त, Å ऊ, ¡ ँ ...). Numbers
// without the zero type the same characters for 32 to 126 and nothing otherwise.

// The character typed by Alt and `digits` (one to four ASCII digits), or none.
std::optional<QChar> altCodeCharacter(const QString& digits);

// "Alt+0216" for a character outside ASCII that an Alt code types; empty for every other text.
QString altCodeFor(const QString& character);

// How to type one character on a layout: its key (with Shift or not), or else its Alt code.
struct KeyGuide {
    std::optional<keyboard::KeyMatch> key;
    QString altCode;

    bool found() const { return key.has_value() || !altCode.isEmpty(); }
};
KeyGuide keyGuide(const keyboard::KeyboardRows& rows, const QString& character);

// Collects the numeric-pad digits typed while Alt is held and gives the character when Alt is let
// go. A press of any other key while Alt is held abandons the code.
class AltCodeComposer {
public:
    // Alt went down: a new code starts.
    void altPressed();
    // A numeric-pad digit while Alt is held; false when no code is being collected (the key is
    // then not part of a code).
    bool digitPressed(int digit);
    // Any other key while Alt is held.
    void otherKeyPressed();
    // Alt went up: the typed character, or none.
    std::optional<QChar> altReleased();

    bool collecting() const { return collecting_; }

private:
    bool collecting_ = false;
    QString digits_;
};

} // namespace lekhora::learn
