#pragma once

#include <QString>

namespace lekhora::sheet {

class SheetEditor;

// Find and Replace over the stored cells. A cell's searched text is its formula when it has one,
// else its value as text.
struct FindOptions {
    QString what;
    QString with;
    bool matchCase = false;
    bool entireCell = false;
};

// Selects the next matching cell after the active one (row by row, wrapping round); returns the
// result line ("" when found, else "We couldn't find what you were looking for.").
QString findNext(SheetEditor& editor, const FindOptions& options);
// Replaces the active cell's text when it matches (operation `replace`), then finds the next.
QString replaceOne(SheetEditor& editor, const FindOptions& options);
// Replaces every match; "All done. We made 3 replacements." or "We couldn't find anything to replace.".
QString replaceAll(SheetEditor& editor, const FindOptions& options);

} // namespace lekhora::sheet
