#pragma once

// The parts of the result report that only a stenography transcription shows: the review head,
// the two accuracy tables and the detailed result with the Hindi categories.

#include "typing/preset.h"
#include "typing/reportblocks.h"
#include "typing/resultsummary.h"

#include <QString>

#include <optional>
#include <vector>

namespace lekhora::typing {

struct ReviewHead {
    QString heading = QStringLiteral("Stenography attempt review");
    QString title;                         // the Preset's title
    std::optional<QString> wordLengthLine; // "Word Length: 5.43 (1-14 chars/word)"
    QString student = QStringLiteral("Student");

    bool operator==(const ReviewHead&) const = default;
};

// `passage` is the passage in Unicode.
ReviewHead reviewHead(const Preset& preset, const QString& passage);

struct AccuracyTable {
    QString title;
    std::vector<Figure> rows;

    bool operator==(const AccuracyTable&) const = default;
};

// "Accuracy against full passage" (base: the passage's words) and "Accuracy against typed
// words" (base: the words typed).
std::vector<AccuracyTable> accuracyTables(const ResultSummary& summary);

struct DetailedResultPanel {
    QString title = QStringLiteral("Detailed Result");
    std::vector<Figure> figures;
    FigureBox fullMistakes;
    FigureBox halfMistakes;

    bool operator==(const DetailedResultPanel&) const = default;
};

// With `hindiCategories` the half mistakes also list matra, halant, gender and vachan.
DetailedResultPanel detailedResultPanel(const ResultSummary& summary, bool hindiCategories);

} // namespace lekhora::typing
