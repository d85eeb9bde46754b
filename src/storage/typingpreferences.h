#pragma once

#include <QString>

namespace lekhora::storage {

class KeyValueStore;

// The student's typing-screen settings, shared by the runner, learn and dictation screens.
struct TypingPreferences {
    static QString storeKey() { return QStringLiteral("vidhara-typing-preferences"); }

    double fontSize = 20;
    QString highlightMode = QStringLiteral("none");
    QString highlightColor = QStringLiteral("#fde047");
    bool autoScroll = true;
    bool keyboardSound = false;
    bool errorSound = false;
    bool showKeyboard = false;
    bool showScrollbar = true;
    bool scrollByLine = false;
    bool highlightErrors = false;

    friend bool operator==(const TypingPreferences&, const TypingPreferences&) = default;
};

// The stored object laid over the defaults field by field; a missing or unreadable value, or a
// field of the wrong type, keeps the default.
TypingPreferences readTypingPreferences(KeyValueStore& store);
bool writeTypingPreferences(KeyValueStore& store, const TypingPreferences& preferences);

} // namespace lekhora::storage
