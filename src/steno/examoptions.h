#pragma once

// Exam options of a board's dictation: the transcription time of the board's own rules (where
// the catalogue knows it), playing the dictation once (no replay, no pause) and a reading time
// between the dictation and the transcription. The student switches each on or off on the board
// page; the choices are kept per board in the preference store (key
// "lekhora-steno-exam-options": {slug: {"boardTime": bool, "playOnce": bool, "readingTime": bool}})
// and the dictation screen follows them for that board's tests.

#include "steno/stenoboard.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::steno {

inline const QString kExamOptionsKey = QStringLiteral("lekhora-steno-exam-options");
// A reading time used when the student asks for one and the board names none.
inline constexpr int kDefaultReadingMinutes = 5;

struct ExamChoices {
    bool boardTime = true;    // transcribe in the board's time (when known)
    bool playOnce = false;    // the dictation is heard once: no replay, no pause
    bool readingTime = false; // reading time before the transcription

    bool operator==(const ExamChoices&) const = default;
};

// What the dictation does with the choices.
struct DictationExamOptions {
    int transcriptionSeconds = 0;  // 0: the test's own time
    bool playOnce = false;
    int readingSeconds = 0;

    bool operator==(const DictationExamOptions&) const = default;
};

// The board's transcription minutes for "English" or "Hindi", or nothing when unknown.
std::optional<int> boardTranscriptionMinutes(const StenoBoard& board, const QString& language);
// The choices a board starts with: the board's time on, play once and reading time as the
// board's rules have them.
ExamChoices defaultExamChoices(const StenoBoard& board);

ExamChoices readExamChoices(storage::KeyValueStore& store, const StenoBoard& board);
bool writeExamChoices(storage::KeyValueStore& store, const StenoBoard& board, const ExamChoices& choices);

DictationExamOptions dictationExamOptions(const StenoBoard& board, const QString& language,
                                          const ExamChoices& choices);

// The board of a board stenography Preset id ("steno-cat-" + slug + "-english"/"-hindi"), or
// nothing for any other id.
const StenoBoard* boardOfStenoPresetId(const QString& presetId);

// The rule lines the board page shows for a language, e.g.
// "Transcription time: 50 minutes (the board's rule)." — one line per option.
QStringList examRuleLines(const StenoBoard& board, const QString& language, const ExamChoices& choices);

} // namespace lekhora::steno
