#pragma once

// Whether an edit of the typing box is taken, under the test's backspace rule.

#include <QString>

namespace lekhora::typing {

// Backspace rules of a typing test, by their stored names.
inline const QString kBackspaceFull = QStringLiteral("full");          // any correction
inline const QString kBackspaceTwoWord = QStringLiteral("twoWord");    // within the last two words
inline const QString kBackspaceWord = QStringLiteral("word");          // within the current word
inline const QString kBackspaceDisabled = QStringLiteral("disabled");  // no correction at all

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
//   3. "full" accepts, "disabled" refuses;
//   4. "twoWord" accepts when previous[changeStart..] holds at most one run of white space;
//   5. any other mode ("word") accepts when the removed part holds no white space.
bool acceptEdit(const QString& previous, const QString& proposed, int changeStart, int changeEnd,
                const QString& backspaceMode, int maxLength);
// The same, with the change worked out from the two texts.
bool acceptEdit(const QString& previous, const QString& proposed, const QString& backspaceMode, int maxLength);

} // namespace lekhora::typing
