#pragma once

// The stenography exam boards: how each recruitment board dictates and times its stenography
// test (dictation speed per language, transcription time, accuracy), with its notes and card
// colour. The records are built-in content read from ":/steno/boards.json" at first use.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::steno {

struct StenoBoard {
    QString slug;      // used in addresses, Preset ids and the feed's "steno:" rule keys
    QString name;      // short name on cards and in Preset titles
    QString badge;     // short code in the card's coloured badge
    QString fullName;  // the post, under the board's title and in Preset subtitles
    int dictationSpeedEnglish = 0;  // dictation WPM in English, also the pass speed
    int dictationSpeedHindi = 0;
    int durationMinutes = 0;  // transcription time, both languages
    int accuracy = 0;         // minimum accuracy in percent
    bool patternSourced = false;  // published pattern (true) or a baseline from a comparable exam
    QStringList patternNotes;
    std::optional<double> errorRelaxationPercent;
    std::optional<double> fullErrorPenalty;
    std::optional<double> halfErrorPenalty;
    // The board's exam rules where they are known: the transcription time per language, minutes
    // of reading time between dictation and transcription, and whether the audio is played once.
    std::optional<int> transcriptionMinutesEnglish;
    std::optional<int> transcriptionMinutesHindi;
    int readingMinutes = 0;
    bool playOnce = false;
    QString tone;      // card colour by the board's position in the list
    QString toneDark;  // its darker shade (hover, focus)
};

// The card colours: a board at position n (from 0) takes pair n mod 12.
QString stenoBoardTone(int position);
QString stenoBoardToneDark(int position);

// "English" or "Hindi" (any case) → the dictation speed for that language.
int dictationSpeed(const StenoBoard& board, const QString& language);

// Parses a boards document ({"stenographyBoards": [...]}) and gives each board its colour by its
// position. Boards without a slug, name, speeds or a positive time, and repeated slugs, are left
// out and named in `error`.
std::vector<StenoBoard> parseStenoBoards(const QByteArray& json, QString* error = nullptr);

// The built-in boards in catalogue order (loaded once).
const std::vector<StenoBoard>& stenoBoards();

// The built-in board with this slug, or nothing.
const StenoBoard* stenoBoard(const QString& slug);

} // namespace lekhora::steno
