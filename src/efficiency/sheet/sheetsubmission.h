#pragma once

#include "efficiency/papers/paper.h"
#include "efficiency/sheet/sheetmarking.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lekhora::sheet {

// The outcome of submitting a sheet for a paper: per-question marks, the total and verdict, and the
// values of the attempt record saved for it.
struct SheetSubmission {
    bool accepted = false;
    QString message;   // the fixed message when the document could not be read
    std::vector<QuestionMark> questions;
    double total = 0;           // two decimals
    double maximumMarks = 0;
    std::optional<double> passingMarks;
    bool passed = false;
    double percentage = 0;      // total × 100 ÷ maximum, two decimals

    // Attempt record fields.
    QString presetId;           // "excel-efficiency:" + slug
    QString presetTitle;        // title + " (Excel Efficiency)"
    QString language;
    QString inputSystemLabel = QStringLiteral("Efficiency");
    int durationSeconds = 0;
    int accuracy = 0;           // round(total × 100 ÷ maximum)
};

inline const QString kUnreadableSheetMessage =
    QStringLiteral("Your document could not be read for grading. Please try submitting again.");

// Validates the submitted document, filters its log, marks every question in paper order against the
// paper's working sheet and totals the marks.
SheetSubmission submitSheet(const efficiency::Paper& paper, const nlohmann::ordered_json& document,
                            int durationSeconds);
// Marks an already opened document (no validation), as the paper self-check marks model answers.
SheetSubmission markSheetDocument(const efficiency::Paper& paper, const SheetDocument& document, int durationSeconds);

} // namespace lekhora::sheet
