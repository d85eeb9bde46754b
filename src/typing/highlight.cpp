/*
 * Computes the passage span to highlight from the typed length: either one character or the whole
 * word around it.
 */
#include "typing/highlight.h"

#include <algorithm>

namespace lekhora::typing {

HighlightRange highlightRange(const QString& passage, int typedLength, HighlightMode highlightMode)
{
    const int length = int(passage.size());
    const int t = std::clamp(typedLength, 0, length);
    int start = t;
    int end = t + 1;
    if (highlightMode == HighlightMode::Word) {
        start = 0;
        for (int i = t - 1; i >= 0; --i) {
            if (passage.at(i).isSpace()) {
                start = i + 1;
                break;
            }
        }
        end = length;
        for (int i = t; i < length; ++i) {
            if (passage.at(i).isSpace()) {
                end = i;
                break;
            }
        }
    }
    // For "the quick" with 5 typed, Word gives [4, 9) and Character gives [5, 6). With the whole
    // passage typed, Character gives the empty range [length, length).
    end = std::min(length, std::max(start + 1, end));
    return {start, std::max(start, end)};
}

} // namespace lekhora::typing
