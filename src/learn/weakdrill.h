#pragma once

// "Practise my weak spots": a typeable drill for a course made from the student's own mistakes —
// the passage words most often mistyped (in their correct forms, never the misspelling) and course
// words that exercise the keys with the highest error rates. Built again from the latest attempts
// each time, so it changes as the student improves.

#include "typing/weakspots.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace lekhora::learn {

struct WeakDrill {
    QString course;
    QString target;        // what is typed: Kruti Dev key codes for the Hindi course
    QStringList words;     // the missed words practised (Unicode, as in the passages)
    QStringList keys;      // the weak keys practised
    QStringList keyWords;  // course words chosen for those keys (as typed)
    bool empty() const { return target.isEmpty(); }
};

inline constexpr int kDrillWords = 8;       // missed words taken
inline constexpr int kDrillKeys = 5;        // weak keys taken
inline constexpr int kWordsPerKey = 4;      // course words per weak key
inline constexpr int kDrillRounds = 2;      // the whole drill typed this many times

// The layout a course is typed on (keyboard::englishQwerty or keyboard::hindiKrutiDev).
QString courseLayout(const QString& course);

WeakDrill weakDrill(const QString& course, const typing::WeakSpots& spots);
// A drill of the given words only (an attempt's weak words from its report).
WeakDrill wordsDrill(const QString& course, const QStringList& words);

// What the drill screen says when there is nothing to practise yet.
inline const QString kNoWeakSpotsYet = QStringLiteral(
    "No weak spots yet. Finish a few typing tests in this course's script and the drill will be made from "
    "your own mistakes.");

nlohmann::ordered_json weakDrillToJson(const WeakDrill& drill);

} // namespace lekhora::learn
