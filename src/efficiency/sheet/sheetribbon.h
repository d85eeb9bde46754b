#pragma once

#include "efficiency/sheet/bordercode.h"
#include "efficiency/sheet/cellrecord.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::sheet {

class SheetEditor;

// The values of the Format Cells dialog, as its controls hold them.
struct FormatCellsValues {
    // Number
    QString category = QStringLiteral("General");   // General, Number, Currency, Accounting, Date, Time,
                                                     // Percentage, Fraction, Scientific, Text
    bool longDate = false;
    int decimals = 2;
    QString symbol = QStringLiteral("₹");
    // Alignment
    QString horizontal = QStringLiteral("General");  // General, Left (Indent), Center, Right (Indent)
    QString indentText = QStringLiteral("0");        // as typed; must be a whole number 0-15
    QString vertical = QStringLiteral("Bottom");     // Top, Center, Bottom
    bool wrap = false;
    bool shrink = false;
    bool merge = false;
    bool verticalText = false;
    int degrees = 0;                                 // -90 to 90
    // Font
    QString font = QStringLiteral("Calibri");
    bool bold = false;
    bool italic = false;
    double size = 11;
    QString underline = QStringLiteral("None");      // None, Single, Double, Single Accounting, Double Accounting
    std::optional<QString> color;                    // none: Automatic
    bool strike = false;
    bool superscript = false;
    bool subscript = false;
    // Border: the selection's common edges by position (top, bottom, left, right, insideH,
    // insideV, diagUp, diagDown); a position left out differs across the selection.
    BorderPositions borders;
    // Fill
    std::optional<QString> fill;
    // Protection
    bool locked = true;
    bool hidden = false;

    bool operator==(const FormatCellsValues&) const = default;
};

// The dialog's starting values: the active cell's fields and the selection's common borders.
FormatCellsValues formatCellsStart(const SheetEditor& editor);
// The cell fields the values stand for (General, Bottom, indent 0, rotation 0, Calibri, size 11,
// single underline and Locked stored as none).
nlohmann::ordered_json formatCellsFields(const FormatCellsValues& values);
// The indent field's problem ("Integer is not valid."), if any.
std::optional<QString> formatCellsProblem(const FormatCellsValues& values);
// OK: writes only the fields that differ from `start` (with their companions), the border
// positions that changed and the merge state, on the whole selection; operation `formatCells`.
// False when nothing was applied (refused, or nothing changed).
bool applyFormatCells(SheetEditor& editor, const FormatCellsValues& start, const FormatCellsValues& chosen);
// Reads a dialog payload ({"category": "Number", "decimals": 3, "borders": {"top": "thin"}, …})
// over the starting values; nullopt with an error for a malformed payload.
std::optional<FormatCellsValues> formatCellsFromJson(const FormatCellsValues& start, const nlohmann::ordered_json& j,
                                                     QString& error);

// Sets one cell field by its stored name (the JSON form; null clears it). False for an unknown name.
bool setCellField(CellRecord& cell, const std::string& name, const nlohmann::ordered_json& value);

// The ribbon's commands over one editor: the HOME tab (font, alignment, number, styles, cells,
// editing), comments and protection (REVIEW), view settings and page breaks, each recording its
// operation name through the editor's one change path. It keeps the last-used fill and font colours.
class SheetRibbon {
public:
    explicit SheetRibbon(SheetEditor& editor) : editor_(editor) {}

    // Runs a command by name with its arguments (see the .cpp's table). False with `error` for an
    // unknown command or malformed arguments; a refused command (a message shown) still counts as run.
    bool run(const QString& command, const nlohmann::ordered_json& args, QString* error = nullptr);
    // Every command name `run` accepts.
    static const QStringList& commandNames();

    // The result line of the last Find and Replace command ("" when found).
    const QString& lastResult() const { return result_; }
    const QString& lastFillColour() const { return lastFill_; }
    const QString& lastFontColour() const { return lastFont_; }

    // The font sizes of the size list.
    static const QList<double>& fontSizes();
    // Next listed size above (else +2, at most 409) / below (else -1, at least 1).
    static double increasedFontSize(double size);
    static double decreasedFontSize(double size);
    // The decimals a cell counts as having for Increase/Decrease Decimal.
    static int currentDecimals(const CellRecord* cell);
    // The AutoFit width of a column in characters, or nullopt when it holds nothing to fit.
    static std::optional<double> autoFitWidth(const SheetEditor& editor, int col);
    // AutoSum's range guess for the active cell ("B2:B9"), or "" when there is none.
    static QString autoSumRange(const SheetEditor& editor);

private:
    bool setOnSelection(const QString& op, const std::string& field, const nlohmann::ordered_json& value);
    bool changeSettings(const QString& op, const std::function<void(nlohmann::ordered_json&)>& edit,
                        bool cellsToo = false);
    bool clearOnSelection(const QString& op, const std::function<void(CellRecord&)>& clear, bool removeCells = false);

    SheetEditor& editor_;
    QString lastFill_ = QStringLiteral("FFFF00");
    QString lastFont_ = QStringLiteral("FF0000");
    QString result_;
};

} // namespace lekhora::sheet
