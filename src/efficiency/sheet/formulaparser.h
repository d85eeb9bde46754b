#pragma once

#include "efficiency/sheet/cellref.h"
#include "efficiency/sheet/formulavalue.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace lekhora::sheet {

enum class FormulaOp : std::uint8_t {
    None, LParen, RParen, Comma, Colon, Plus, Minus, Star, Slash, Caret, Amp, Percent,
    Eq, Ne, Lt, Gt, Le, Ge
};

struct FormulaToken {
    enum class Kind : std::uint8_t { String, Number, Name, Op };
    Kind kind = Kind::Op;
    FormulaOp op = FormulaOp::None;
    double number = 0;
    QString text;
};

// The formula text made ready for reading: the leading `=` dropped and, outside string literals,
// every `$` removed and letters upper-cased.
QString prepareFormulaText(QStringView formula);
// Splits prepared text into tokens; false when some non-blank text matches no token.
bool tokenizeFormula(QStringView prepared, std::vector<FormulaToken>& out);

struct FormulaNode {
    enum class Kind : std::uint8_t {
        Number, Text, Logical, Cell, Range, Name, Negate, Identity, Percent, Binary, Call, Error
    };
    Kind kind = Kind::Error;
    FormulaOp op = FormulaOp::None;          // Binary
    FormulaError error = FormulaError::None;  // Error
    bool logical = false;
    short function = -1;                      // Call: index into the function catalogue, -1 unknown
    double number = 0;
    QString text;                             // Text literal, defined name
    CellRect rect;                            // Cell (single) or Range
    int a = -1, b = -1;                       // operands
    int firstArg = 0, argCount = 0;           // Call: into ParsedFormula::args
};

// A formula read once and evaluated many times. A syntax error gives the formula's result
// directly (`syntaxError`); errors that only show while evaluating (an unknown function or name)
// are nodes, so they arise in evaluation order.
struct ParsedFormula {
    std::vector<FormulaNode> nodes;
    std::vector<int> args;
    int root = -1;
    FormulaError syntaxError = FormulaError::None;

    // What the formula reads: every cell and range reference and every defined name used.
    std::vector<CellRect> references;
    QStringList names;        // upper case
    bool isVolatile = false;  // calls NOW or TODAY
};

// Parses a formula text (with or without its leading `=`). Never fails: an unreadable formula
// carries its error.
std::shared_ptr<const ParsedFormula> parseFormula(QStringView formula);

// Deepest nesting of parentheses, unary signs and calls a formula may have.
inline constexpr int kMaxFormulaNesting = 100;
// Tallest tree a formula may build, counting every operator of a chain such as 1+1+…+1 as one level
// (evaluation walks the tree recursively). A formula past it reads as the over-deep error, #ERROR!.
inline constexpr int kMaxFormulaTreeHeight = 1000;

} // namespace lekhora::sheet
