#pragma once

#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/formulaevaluator.h"
#include "efficiency/sheet/formulaparser.h"

#include <QDateTime>
#include <QHash>

#include <memory>
#include <optional>
#include <vector>

namespace lekhora::sheet {

// Keeps a sheet's formula results up to date. Formulas are evaluated in dependency order (every
// cell a formula reads is computed before it), so chains of any length compute in one pass; the
// cells of a circular reference get #REF!. The dependency graph is rebuilt only when the set of
// formulas or the defined names change, so an edit to a constant recalculates just the formulas
// that depend on it.
class Recalculator {
public:
    Recalculator() = default;

    // Recalculates every formula cell. Returns the addresses whose stored value changed.
    std::vector<CellAddress> recalculateAll(CellStore& cells, const DefinedNames& names, double nowSerial);
    // Recalculates the formulas among `changed` and everything that depends on them (and formulas
    // that call NOW or TODAY). Returns the addresses whose stored value changed.
    std::vector<CellAddress> recalculateChanged(CellStore& cells, const DefinedNames& names,
                                                const std::vector<CellAddress>& changed, double nowSerial);

    // The parsed form of a formula text (cached).
    std::shared_ptr<const ParsedFormula> parsed(const QString& formula);

private:
    struct FormulaCell {
        int grid = 0;
        QString text;
        std::shared_ptr<const ParsedFormula> parsed;
        std::vector<int> cells;   // grid indexes read one by one
        std::vector<int> rects;   // rect node ids
        int rank = 0;
        bool onCycle = false;
    };
    struct RectNode {
        CellRect rect;
        std::vector<int> dependants;   // formula ids
        std::vector<int> inside;       // formula ids of the cells inside
    };

    bool graphMatches(const CellStore& cells, const DefinedNames& names) const;
    void buildGraph(const CellStore& cells, const DefinedNames& names);
    void rankFormulas();
    std::vector<CellAddress> evaluate(CellStore& cells, const DefinedNames& names, std::vector<int> ids,
                                      double nowSerial);

    std::vector<FormulaCell> formulas_;
    std::vector<int> formulaAt_;                   // grid index → formula id or -1
    std::vector<RectNode> rects_;
    std::vector<std::vector<int>> cellDependants_;  // grid index → formula ids
    std::vector<std::vector<int>> rectsByColumn_;   // column → rect ids
    std::vector<int> volatileIds_;
    DefinedNames names_;
    bool built_ = false;
    QHash<QString, std::shared_ptr<const ParsedFormula>> cache_;
};

// The clock for NOW and TODAY: the given local time, or the computer's.
double currentSerial(const std::optional<QDateTime>& now = std::nullopt);

// Evaluates one formula text against a sheet (its cells as they are stored).
Value evaluateFormula(const QString& formula, const CellStore& cells, const DefinedNames& names, double nowSerial);

// Reads the sheet settings' defined names into the form formulas use (upper-case names).
DefinedNames definedNamesFrom(const nlohmann::ordered_json& settings);

} // namespace lekhora::sheet
