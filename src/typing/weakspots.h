#pragma once

// Weak keys and words, from the attempts kept with their details: for each key of a keyboard
// layout (English QWERTY, Kruti Dev 010) how often the passage's characters on it were typed
// wrong, and the passage words most often mistyped with the kinds of their mistakes. Words are
// always the passage's correct forms, never what was typed.

#include "typing/attemptdetails.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <vector>

namespace lekhora::typing {

// The layout an input system types on: keyboard::englishQwerty, keyboard::hindiKrutiDev, or empty
// for one without an on-screen keyboard (Unicode Hindi).
QString layoutOfInputSystem(const InputSystem& inputSystem);

struct KeyStat {
    QString key;     // the key record's `key` ("a", "Space")
    int presses = 0; // passage characters on the key that the student reached
    int errors = 0;  // of those, typed wrong or left out inside a word
    double errorRate() const { return presses > 0 ? double(errors) / presses : 0.0; }
};

struct WeakWord {
    QString word;      // the passage's form (Unicode)
    int count = 0;     // attempts' mistakes on it
    QStringList kinds; // mistake kinds in the order first met: "substituted", "missing", "spacing", …
};

// One key to the next inside correctly typed words, timed from the recorded keystrokes.
struct TransitionStat {
    QString from;  // key record `key`
    QString to;
    int count = 0;
    double totalMs = 0;
    double averageMs() const { return count > 0 ? totalMs / count : 0.0; }
};

struct WeakSpots {
    QString layout;
    int attempts = 0;               // attempts on this layout that were counted
    std::vector<KeyStat> keys;      // every key pressed at least once, in keyboard order
    std::vector<WeakWord> words;    // most mistyped first, ties in the order first met; at most kMaxWeakWords
    std::vector<TransitionStat> transitions;  // in the order first met
    // The slowest transitions met at least kMinTransitions times, slowest first.
    std::vector<TransitionStat> slowestTransitions(int count) const;
    // The keys with the highest error rate (at least kMinPressesForWeakKey presses and one error),
    // worst first.
    std::vector<KeyStat> weakestKeys(int count) const;
};

inline constexpr int kMaxWeakWords = 20;
inline constexpr int kMinPressesForWeakKey = 3;
inline constexpr int kMinTransitions = 3;
// A longer gap between two keys is a pause, not a transition.
inline constexpr int kMaxTransitionMs = 2000;

// One attempt's share: its scored entries looked at key by key and word by word.
void addAttemptToWeakSpots(WeakSpots& spots, const AttemptDetails& details);
// All attempts whose input system types on the layout.
WeakSpots weakSpots(const std::vector<AttemptDetails>& attempts, const QString& layout);

// The passage words of an attempt's mistakes (correct forms only), most often first, ties in the
// order met; at most `count`.
QStringList mistakenPassageWords(const std::vector<Entry>& entries, int count = 10);
// The learn address of the drill of those words for a report's language ("/learn/english/weak-spots?word=…"),
// or empty when there are none.
QString wordsDrillAddress(const QString& language, const QStringList& words);

// A mistake kind's label ("Substitution error", "Spacing error", …).
QString mistakeKindLabel(const QString& kind);

nlohmann::ordered_json weakSpotsToJson(const WeakSpots& spots);

} // namespace lekhora::typing
