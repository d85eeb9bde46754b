/*
 * Pure helpers for the passage and typing-box font sizes. Each takes a FontSizes by value and
 * returns the changed copy, so the caller must store the result. When `linked` is set, adjust and
 * reset write both sizes, which keeps them equal.
 */
#include "typing/fontsizes.h"

#include <algorithm>

namespace lekhora::typing {

std::optional<FontSizeTarget> fontSizeTargetFromName(const QString& name)
{
    if (name == QLatin1String("original"))
        return FontSizeTarget::Original;
    if (name == QLatin1String("typing"))
        return FontSizeTarget::Typing;
    return std::nullopt;
}

FontSizes adjustFontSize(FontSizes sizes, FontSizeTarget which, int direction)
{
    // Only the sign of `direction` counts: 5 moves the same as 1. A direction of 0 only clamps the
    // current size into range.
    const int step = direction > 0 ? 2 : (direction < 0 ? -2 : 0);
    const int current = which == FontSizeTarget::Original ? sizes.originalSize : sizes.typingSize;
    // If the size is already at FontSizes::kMaxSize, a step up gives kMaxSize again, so repeated
    // presses stop at the bound.
    const int next = std::clamp(current + step, FontSizes::kMinSize, FontSizes::kMaxSize);
    if (sizes.linked) {
        sizes.originalSize = next;
        sizes.typingSize = next;
    } else if (which == FontSizeTarget::Original) {
        sizes.originalSize = next;
    } else {
        sizes.typingSize = next;
    }
    return sizes;
}

FontSizes resetFontSize(FontSizes sizes, FontSizeTarget which, const QString& script)
{
    const FontSizes defaults = storage::defaultFontSizes(script);
    if (sizes.linked) {
        sizes.originalSize = defaults.originalSize;
        sizes.typingSize = defaults.originalSize;
    } else if (which == FontSizeTarget::Original) {
        sizes.originalSize = defaults.originalSize;
    } else {
        sizes.typingSize = defaults.typingSize;
    }
    return sizes;
}

FontSizes setLinked(FontSizes sizes, bool linked)
{
    sizes.linked = linked;
    if (linked)
        sizes.typingSize = sizes.originalSize;
    return sizes;
}

FontSizes readFontSizes(const std::optional<QString>& stored, const QString& script)
{
    return storage::fontSizesFromText(stored, script);
}

} // namespace lekhora::typing
