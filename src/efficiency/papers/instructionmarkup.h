#pragma once

// The light markup that papers write their instructions and questions in, shared by both editors'
// test screens.

#include <QString>

namespace lekhora::efficiency {

// The light markup of instructions as rich text: blocks at blank lines; pipe tables, "-"/"*"
// bulleted and "1." numbered lists, paragraphs with their line breaks; inline **bold**,
// __underline__, ==highlight==, ++larger++ and *italic*, never across a line break. The text is
// escaped first, so nothing in it becomes markup of its own.
QString instructionHtml(const QString& text);

} // namespace lekhora::efficiency
