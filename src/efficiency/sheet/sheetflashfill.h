#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::sheet {

class SheetEditor;

// Flash Fill: learns how typed examples in one column are made from the other columns of their
// rows (a word, initials, a part before or after a separator, two parts joined, a fixed prefix or
// suffix, in upper, lower or proper case) and fills the rest of the column. Only fragments that
// occur in the example are tried, and the search stops after a bounded number of candidates or
// time, so a large sheet never freezes the program.

// One row's source texts by column (empty text: no value) and its output (empty: to fill).
struct FlashRow {
    std::vector<QString> sources;   // index = column
    QString output;
    bool example = false;
};
struct FlashResult {
    std::vector<std::optional<QString>> outputs;   // per row: the value to write, if any
    bool found = false;
    bool capped = false;   // the search stopped at its limit
    QString program;       // a readable description of the rule found, for tests and scripts
};
struct FlashLimits {
    int maxCandidates = 20000;
    int maxMilliseconds = 150;
};
FlashResult learnFlashFill(const std::vector<FlashRow>& rows, const FlashLimits& limits = {});

// Runs Flash Fill from the editor's active cell (operation `flashFill`); shows the message when
// no pattern was found. False when nothing was filled.
bool runFlashFill(SheetEditor& editor);

extern const QString kFlashFillNoPattern;

} // namespace lekhora::sheet
