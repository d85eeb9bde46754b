#pragma once

// Whether an edit of the typing box is taken, under the test's backspace rule.

#include "typing/presetchoices.h"

#include <QString>

namespace lekhora::typing {

// Where two texts differ. `start` is the length of their longest common beginning; `end` is the
// previous text's length less the longest common ending that does not overlap that beginning.
// previous[start, end) is the removed part, proposed[start, proposed.size() − (previous.size() − end))
// the inserted one.
struct EditChange {
    int start = 0;
    int end = 0;
};

EditChange editChange(const QString& previous, const QString& proposed);

// True when `proposed` may replace `previous`:
//   1. a proposed text longer than `maxLength` is refused;
//   2. a pure insertion (nothing removed) is accepted;
//   3. Full accepts, Disabled refuses;
//   4. TwoWord accepts when previous[changeStart..] holds at most one run of white space;
//   5. Word accepts when the removed part holds no white space.
bool acceptEdit(const QString& previous, const QString& proposed, int changeStart, int changeEnd,
                BackspaceMode backspaceMode, int maxLength);
// The same, with the change worked out from the two texts.
bool acceptEdit(const QString& previous, const QString& proposed, BackspaceMode backspaceMode, int maxLength);

} // namespace lekhora::typing
