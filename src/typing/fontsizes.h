#pragma once

// Passage and typing-box text sizes on the typing screens: A− / A+ move a size by 2 pixels within
// 14 to 40 (both sizes when they are linked), Reset returns to the script's default.

#include "storage/fontsizes.h"

#include <QString>

#include <optional>

namespace lekhora::typing {

using storage::FontSizes;

enum class FontSizeTarget { Original, Typing };

// "original" or "typing"; nothing for any other name.
std::optional<FontSizeTarget> fontSizeTargetFromName(const QString& name);

// One step (+1 bigger, −1 smaller) of 2 pixels, kept within 14 to 40; with `linked` both sizes
// take the new value.
FontSizes adjustFontSize(FontSizes sizes, FontSizeTarget which, int direction);
// Linked: both sizes become the script's default passage size; otherwise only `which` returns to
// its default.
FontSizes resetFontSize(FontSizes sizes, FontSizeTarget which, const QString& script);
// Linking makes the typing size follow the passage size.
FontSizes setLinked(FontSizes sizes, bool linked);
// A stored value read with its checks (nothing → the script's defaults).
FontSizes readFontSizes(const std::optional<QString>& stored, const QString& script);

} // namespace lekhora::typing
