#pragma once

// Edits of a structured document used by the block-editor page. Each returns a new document and
// leaves its input untouched; an index out of range returns the document unchanged.

#include "efficiency/word/structureddocument.h"

#include <functional>

namespace lekhora::word {

// A new block of a type: id "block-<ms>-<counter>", alignment "left", one empty run; a table gets
// two rows of two empty cells, other types the default paragraph attributes (list items with
// `listStyle` "bullet").
Block newBlock(const QString& type, qint64 nowMs, int counter);

StructuredDocument replaceBlock(const StructuredDocument& d, int index, const std::function<Block(const Block&)>& change);
StructuredDocument insertBlock(const StructuredDocument& d, const Block& block, int position = -1);   // -1: at the end
StructuredDocument deleteBlock(const StructuredDocument& d, int index);
// Swaps a block with its neighbour above (direction -1) or below (+1); nothing at either end.
StructuredDocument moveBlock(const StructuredDocument& d, int index, int direction);
StructuredDocument setBlockType(const StructuredDocument& d, int index, const QString& type);
StructuredDocument setBlockAlignment(const StructuredDocument& d, int index, const QString& alignment);
StructuredDocument mergeBlockAttrs(const StructuredDocument& d, int index, const Json& attrs);
StructuredDocument mergePageLayout(const StructuredDocument& d, const Json& members);

// Runs.
StructuredDocument appendRun(const StructuredDocument& d, int block);          // a run "New text"
StructuredDocument setRunText(const StructuredDocument& d, int block, int run, const QString& text);
StructuredDocument mergeRun(const StructuredDocument& d, int block, int run, const Json& members);
// A block never keeps zero runs: deleting the last one leaves one empty default run.
StructuredDocument deleteRun(const StructuredDocument& d, int block, int run);
// Splits strictly inside the run's text; both halves keep the formatting.
StructuredDocument splitRun(const StructuredDocument& d, int block, int run, int at);

// Tables: resize to R × C keeping the texts and formats that fit (new cells "" and {}); set a
// cell's text; merge members into a cell's format.
StructuredDocument resizeTable(const StructuredDocument& d, int block, int rows, int columns);
StructuredDocument setCellText(const StructuredDocument& d, int block, int row, int column, const QString& text);
StructuredDocument mergeCellFormat(const StructuredDocument& d, int block, int row, int column, const Json& members);

} // namespace lekhora::word
