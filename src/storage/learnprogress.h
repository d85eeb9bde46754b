#pragma once

#include <QString>

namespace lekhora::storage {

class KeyValueStore;

// Where the student is in one lesson course ("krutidev", "english").
struct LearnProgress {
    static QString storeKey() { return QStringLiteral("vidhara-learn-progress"); }

    int lessonIdx = 0;
    int wordIdx = 0;
    int paraIdx = 0;

    friend bool operator==(const LearnProgress&, const LearnProgress&) = default;
};

// The course's entry laid over zeros; a missing course or field reads as 0.
LearnProgress readLearnProgress(KeyValueStore& store, const QString& course);
// Reads the whole object, replaces this course's entry and writes the whole object back.
bool writeLearnProgress(KeyValueStore& store, const QString& course, const LearnProgress& progress);

} // namespace lekhora::storage
