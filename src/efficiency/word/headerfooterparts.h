#pragma once

// Headers and footers in the three-part layout (left, centre and right parts, each a third of the
// width). The editor keeps the parts as tab characters in the block's text: text before the first
// tab is the left part, between the tabs the centre part, after the second tab the right part.
// A snapshot writes tabs only in front of text, so tabs that end the text are dropped.

#include "efficiency/word/structureddocument.h"

#include <optional>
#include <utility>

namespace lekhora::word {

bool isHeaderFooter(const Block& block);

// The header or footer as a snapshot writes it: tab characters after the last text dropped (a
// field counts as text); the block keeps at least one run.
Block withoutTrailingPartTabs(const Block& block);

// A bracketed prompt ("[Type here]") around or next to a character offset of a text: its start
// and end offsets.
std::optional<std::pair<int, int>> placeholderAt(const QString& text, int offset);
// The first bracketed prompt of a text.
std::optional<std::pair<int, int>> firstPlaceholder(const QString& text);

// The part (0 left, 1 centre, 2 right) holding a character offset.
int partAt(const QString& text, int offset);

// The runs of a header or footer as drawn on a later sheet: every page-number field's number
// advanced by `sheet` (0 for the first sheet).
std::vector<Run> runsForSheet(const std::vector<Run>& runs, int sheet);
bool hasPageNumberField(const Block& block);

} // namespace lekhora::word
