#pragma once

#include <QString>

namespace lekhora::storage {

// One saved result, as screens hand it to the results database and receive it back.
struct Attempt {
    qint64 id = 0;               // given by the database; 0 until saved
    QString presetId;
    QString presetTitle;
    QString language;            // "English" or "Hindi"
    QString inputSystemLabel;    // or "Efficiency"
    qint64 durationSeconds = 0;  // configured length of the test
    double grossWpm = 0;
    double netWpm = 0;
    double accuracy = 0;
    double fullMistakes = 0;
    double halfMistakes = 0;
    bool passed = false;
    QString passageId;           // passage-bank id of the text typed; empty for a fixed passage
    QString createdAt;           // ISO 8601 UTC with milliseconds, set by the store when saving

    friend bool operator==(const Attempt&, const Attempt&) = default;
};

} // namespace lekhora::storage
