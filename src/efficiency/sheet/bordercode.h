#pragma once

#include "efficiency/sheet/cellref.h"

#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

namespace lekhora::sheet {

class CellStore;

// One edge of a cell border. `style` is one of thin, medium, double, thick, hair, dotted, dashed,
// dashDot, dashDotDot, mediumDashed, mediumDashDot, mediumDashDotDot, slantDashDot; an empty
// `color` means automatic (black).
struct BorderEdge {
    QString style = QStringLiteral("thin");
    QString color;
    bool operator==(const BorderEdge&) const = default;
};

// The six edges of a cell: top, right, bottom, left, diagonal up, diagonal down.
enum class Edge { Top = 0, Right, Bottom, Left, Up, Down };
using CellBorders = std::array<std::optional<BorderEdge>, 6>;

// Reads a border code ("trbl", "B=", "tB@FF0000"). A non-empty code that does not match the
// grammar reads as a thin automatic box.
CellBorders readBorderCode(const QString& code);
// Writes edges in the order t r b l u d; colours are dropped when the code would pass 50
// characters; nullopt when there are no edges.
std::optional<QString> writeBorderCode(const CellBorders& borders);

// Border presets applied to a selection: none, all, outside, thickBox, bottomDouble, thickBottom,
// topBottom, topThickBottom, topDoubleBottom, top, bottom, left, right. Unknown names do nothing.
void applyBorderPreset(CellStore& cells, const CellRect& selection, const QString& preset);

// Border positions of a selection: top, bottom, left, right, insideH, insideV, diagUp, diagDown.
// A position maps to an edge state: an edge, or nullopt for "no edge".
using BorderPositions = std::map<QString, std::optional<BorderEdge>>;
// For every position that applies to at least one cell, the common edge when all agree; positions
// whose edges differ are left out.
BorderPositions readSelectionBorders(const CellStore& cells, const CellRect& selection);
// Sets (or, for nullopt, removes) the mapped edges for each position given.
void applyBorderPositions(CellStore& cells, const CellRect& selection, const BorderPositions& positions);

} // namespace lekhora::sheet
