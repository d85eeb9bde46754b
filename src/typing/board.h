#pragma once

// The typing exam boards: how each recruitment board runs its typing test (speeds, length,
// accuracy and backspace rules, penalties, allowances), with its notes and card colours. The
// records are built-in content read from ":/boards/boards.json" at first use.

#include "typing/presetchoices.h"
#include "typing/scoringprofile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::typing {

struct Board {
    QString slug;      // text id, used in addresses, Preset ids and feed rule keys
    QString name;      // short name on cards and in titles
    QString badge;     // short tag on the card
    QString fullName;
    int speedEnglish = 0;  // required net WPM
    int speedHindi = 0;
    int durationMinutes = 0;
    std::optional<int> durationMinutesHindi;  // Hindi length when it differs
    int accuracy = 0;                         // required accuracy in percent, 0 for none
    BackspaceMode backspaceMode = BackspaceMode::Full;
    std::optional<HighlightMode> highlightMode;
    std::optional<WordMethod> wordMethod;             // characters when absent
    std::optional<bool> autoScroll;                   // false where the exam screen never scrolls
    std::optional<int> passageWordCount;  // passage length when it is not derived from the time

    // Names of the board's marks methods per language (see ":/boards/marksmethods.json").
    std::optional<QString> marksMethodEnglish;
    std::optional<QString> marksMethodHindi;
    std::optional<QString> speedMarksMethodEnglish;
    std::optional<QString> speedMarksMethodHindi;

    std::optional<double> fullErrorPenalty;
    std::optional<double> halfErrorPenalty;
    std::optional<double> errorRelaxationPercent;
    std::optional<double> errorGraceCount;
    std::optional<bool> minorSpellingIsFullMistake;
    std::optional<bool> capMistakeUnitsPerWord;
    std::optional<bool> accuracyFromSpeedRatio;
    std::optional<AccuracyMethod> accuracyMethod;
    std::optional<QString> accuracyNote;
    std::optional<bool> minimumStrokesFromPassSpeed;

    bool patternSourced = false;  // figures from a published pattern (true) or an estimate
    QStringList patternNotes;       // English
    QStringList patternNotesHindi;  // Hindi
    QString tone;                   // card colour, "#rrggbb"
    QString toneDark;
};

// "English" or "Hindi" (any case) → the required speed / test length in minutes for that language.
int boardSpeed(const Board& board, const QString& language);
int boardDurationMinutes(const Board& board, const QString& language);

// The board's scoring fields as the settings the Scoring profile builder takes.
BoardScoringSettings boardScoringSettings(const Board& board);

// Parses a boards document ({"boards": [...]}). Boards that lack a slug, name or speeds, or that
// repeat a slug, are left out and named in `error`.
std::vector<Board> parseBoards(const QByteArray& json, QString* error = nullptr);

// The built-in boards in catalogue order (loaded once).
const std::vector<Board>& boards();

// The built-in board with this slug, or nothing.
const Board* boardBySlug(const QString& slug);

} // namespace lekhora::typing
