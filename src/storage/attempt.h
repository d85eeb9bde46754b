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
    // What the attempt's full report is made from, as a JSON text whose form the typing engine
    // owns (typing/attemptdetails.h); empty for attempts saved without it (efficiency tests,
    // attempts saved before details were kept).
    QString details;
    // Kept with the details, and read with every list: "exam" or "practice" (empty when not
    // known), and why the attempt is not an official result (empty when it is one or not known).
    QString mode;
    QString unofficialReason;
    QString createdAt;           // ISO 8601 UTC with milliseconds, set by the store when saving

    friend bool operator==(const Attempt&, const Attempt&) = default;
};

} // namespace lekhora::storage
