// Selection, cell editing, formula entry (pointing, completion) and the keyboard.

#include "efficiency/sheet/sheeteditor.h"

#include "efficiency/sheet/formulatext.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetoperations.h"
#include "efficiency/sheet/sheetvalidation.h"
#include "efficiency/sheet/typedtext.h"

#include <QtCore/qnamespace.h>

#include <algorithm>

namespace lekhora::sheet {

namespace {

// Rows are 1-based and clamped to 1..kMaxRows; columns are 0-based and clamped to 0..kMaxCols-1.
// For example, {0, -3} becomes {1, 0}.
CellAddress clampAddress(CellAddress a)
{
    return {std::clamp(a.row, 1, kMaxRows), std::clamp(a.col, 0, kMaxCols - 1)};
}

// These are the characters after which a formula expects an operand. canPoint tests the last
// non-space character before the caret against this set, so a click there inserts a reference
// instead of committing.
bool isPointingChar(QChar c)
{
    return QStringLiteral("=(,+-*/^&<>:;").contains(c);
}

} // namespace

// ---------------------------------------------------------------- selection

std::optional<CellRect> SheetEditor::mergeAt(CellAddress a) const
{
    // Each merge is stored as range text and parsed again on every call. The first merge
    // containing a is returned; the result is nullopt when none contains it or when a string fails
    // to parse.
    for (const QString& m : merges_)
        if (auto r = parseTwoAddressRange(m); r && r->contains(a))
            return r;
    return std::nullopt;
}

CellRect SheetEditor::selection() const
{
    // Builds the rectangle from anchor_ and focus_ in either order, then grows it until every
    // merge it overlaps lies wholly inside.
    return expandOverMerges(merges_, CellRect::fromCorners(anchor_, focus_));
}

CellAddress SheetEditor::activeCell() const
{
    // Inside a merge, the merge's top-left cell is the active cell, so edits and the formula bar
    // work on that cell.
    if (auto m = mergeAt(focus_))
        return m->topLeft();
    return focus_;
}

void SheetEditor::select(CellAddress anchor, CellAddress focus)
{
    // Both corners are clamped but not snapped to merges; selection() does the widening when it is
    // read.
    anchor_ = clampAddress(anchor);
    focus_ = clampAddress(focus);
    notify();
}

void SheetEditor::selectCell(CellAddress a, bool extend)
{
    a = clampAddress(a);
    // With extend the anchor stays where it is and only the focus moves, which grows the selection
    // from the anchor. Otherwise both corners collapse onto a.
    if (!extend)
        anchor_ = a;
    focus_ = a;
    notify();
}

void SheetEditor::selectColumns(int fromCol, int toCol)
{
    anchor_ = clampAddress({1, fromCol});
    // The bottom row is lastShownRow() and not kMaxRows, so a column selection covers only the
    // rows the view reaches.
    focus_ = clampAddress({lastShownRow(), toCol});
    notify();
}

void SheetEditor::selectRows(int fromRow, int toRow)
{
    anchor_ = clampAddress({fromRow, 0});
    // A row selection runs across every column, 0..kMaxCols-1.
    focus_ = clampAddress({toRow, kMaxCols - 1});
    notify();
}

void SheetEditor::selectAll()
{
    anchor_ = {1, 0};
    // Uses the same bottom row as selectColumns; the corners are assigned directly, without
    // clampAddress.
    focus_ = {lastShownRow(), kMaxCols - 1};
    notify();
}

void SheetEditor::moveSelection(int dRow, int dCol, bool extend)
{
    // Extending moves only the focus, by the raw delta and with no merge handling. A plain move
    // collapses the selection to a single cell.
    if (extend) {
        focus_ = clampAddress({focus_.row + dRow, focus_.col + dCol});
        notify();
        return;
    }
    CellAddress from = focus_;
    if (auto m = mergeAt(focus_)) {
        // Moving out of a merged range continues from its far edge.
        from = m->topLeft();
        if (dRow > 0)
            from.row = m->bottom;
        if (dCol > 0)
            from.col = m->right;
    }
    // Example: in the merge B2:D4 (rows 2-4, columns 1-3), Right starts from column 3 and lands in
    // column 4, so the step clears the merge. Left or Up starts from the top-left cell, row 2 and
    // column 1.
    CellAddress to = clampAddress({from.row + dRow, from.col + dCol});
    // A landing point inside a merge snaps to the merge's top-left, so after a plain move the
    // anchor and focus sit on that merge's top-left cell.
    if (auto m = mergeAt(to))
        to = m->topLeft();
    anchor_ = focus_ = to;
    notify();
}

QString SheetEditor::nameBoxText() const
{
    const CellRect sel = selection();
    // A single cell shows the active cell's address. A selection that exactly equals one merge
    // also shows just its top-left address. Anything else shows range text.
    if (sel.isSingleCell())
        return addressText(activeCell());
    if (auto m = mergeAt(sel.topLeft()); m && *m == sel)
        return addressText(sel.topLeft());
    return rangeText(sel);
}

bool SheetEditor::goTo(const QString& typed)
{
    const QString text = typed.trimmed().toUpper();
    std::optional<CellRect> target;
    // The typed text is compared, upper-cased, with each upper-cased key of definedNames. The loop
    // has no early exit, so when several keys match, the last one iterated sets the target.
    if (auto names = settings_.find("definedNames"); names != settings_.end() && names->is_object())
        for (auto it = names->begin(); it != names->end(); ++it)
            if (QString::fromStdString(it.key()).toUpper() == text)
                target = parseRange(textOf(it.value()));
    // If the name's stored text does not parse, or no name matches, the typed text itself is
    // parsed as a cell or range.
    if (!target)
        target = parseRange(text);
    if (target)
        target = target->clippedToSheet();
    if (!target) {
        message_ = QStringLiteral("Type a cell, a range such as A27:L27, or a defined name.");
        notify();
        return false;
    }
    // The corners come from the clipped target and are not passed through clampAddress.
    anchor_ = target->topLeft();
    focus_ = target->bottomRight();
    notify();
    return true;
}

// ---------------------------------------------------------------- editing

bool SheetEditor::startEdit(std::optional<QString> replaceWith, bool fromFormulaBar)
{
    // Editing is refused while the editor is locked. On a protected sheet, only a cell marked
    // unlocked may be edited, and a message explains any refusal.
    if (locked())
        return false;
    const CellAddress cell = activeCell();
    if (isProtected() && !cellUnlocked(cell)) {
        message_ = kProtectedMessage;
        notify();
        return false;
    }
    const CellRecord* r = cells_.find(cell);
    QString original;
    // The original text is what the formula bar shows: the formula, a number in general form, or
    // the text. Any other value, or a missing record, gives an empty string.
    if (r && r->hasFormula())
        original = *r->formula;
    else if (r && r->value.isNumber())
        original = generalNumberText(r->value.number());
    else if (r && r->value.isText())
        original = r->value.text();
    editing_ = Editing{cell, fromFormulaBar, original};
    // A typed character passes replaceWith and replaces the content, as keyPress does. F2 passes
    // nullopt and keeps the original. Either way the caret starts at the end.
    editText_ = replaceWith ? *replaceWith : original;
    caret_ = int(editText_.size());
    // A start of -1 means no text is selected in the editor. The pointing and completion state
    // also start fresh.
    editSelStart_ = -1;
    editSelLength_ = 0;
    pointRef_.reset();
    completionIndex_ = 0;
    completionHidden_ = false;
    notify();
    return true;
}

void SheetEditor::setEditText(const QString& text, int caret, int selectionStart, int selectionLength)
{
    if (!editing_)
        return;
    // A text change drops the pointed reference, whose stored offsets would no longer fit, and
    // reopens the completion list at its first entry. A caret-only move keeps both.
    if (text != editText_) {
        pointRef_.reset();
        completionHidden_ = false;
        completionIndex_ = 0;
    }
    // The text is capped at four times kMaxStoredText and the caret is clamped into it. The
    // selection length is zeroed whenever the start is negative.
    editText_ = text.left(kMaxStoredText * 4);
    caret_ = std::clamp(caret, 0, int(editText_.size()));
    editSelStart_ = selectionStart;
    editSelLength_ = selectionStart >= 0 ? selectionLength : 0;
    notify();
}

void SheetEditor::cancelEdit()
{
    // Discards the typed text without writing anything; the selection stays as it is.
    editing_.reset();
    pointRef_.reset();
    editText_.clear();
    notify();
}

QString SheetEditor::formulaBarText() const
{
    if (editing_)
        return editText_;
    const CellRecord* r = cells_.find(activeCell());
    if (!r)
        return {};
    // On a protected sheet, a formula with hiddenFormula set shows an empty bar instead of its
    // text.
    if (r->hasFormula())
        return isProtected() && r->hiddenFormula.value_or(false) ? QString() : *r->formula;
    if (r->value.isNumber())
        return generalNumberText(r->value.number());
    return r->value.isText() ? r->value.text() : QString();
}

bool SheetEditor::commitEdit(int dRow, int dCol)
{
    // With nothing to commit the call reports success. A locked editor discards the edit and
    // reports failure.
    if (!editing_)
        return true;
    if (locked()) {
        cancelEdit();
        return false;
    }
    const CellAddress cell = editing_->cell;
    // The current record, or a default one for an empty cell, is copied so it can be compared with
    // the result.
    const CellRecord current = cells_.find(cell) ? *cells_.find(cell) : CellRecord{};
    QString text = editText_;
    // A lone "=" does not count as a formula. Formula text is passed through closeOpenParentheses
    // before it is parsed.
    const bool isFormula = text.startsWith(u'=') && text.size() > 1;
    if (isFormula)
        text = closeOpenParentheses(text);

    CellRecord next = current;
    bool recognisedDate = false;
    // There are three routes. A cell formatted as Text keeps non-formula input literally, cut to
    // kMaxStoredText, and empty input gives a null value. A recognised date becomes a serial
    // number. All other input goes through applyTypedText.
    if (current.effectiveNumberFormat() == QLatin1String("Text") && !text.startsWith(u'=')) {
        next.formula.reset();
        next.value = text.isEmpty() ? CellValue() : CellValue(text.left(kMaxStoredText));
    } else if (auto serial = typedDateSerial(text)) {
        next.formula.reset();
        next.value = CellValue(*serial);
        recognisedDate = true;
    } else {
        applyTypedText(next, text);
    }
    if (next.formula) {
        // A formula with an entry problem leaves the edit open with the message shown, so the user
        // can correct it.
        if (auto problem = formulaEntryProblem(*next.formula)) {
            message_ = *problem;
            notify();
            return false;
        }
    }
    // When neither the value nor the formula changed, the edit closes and the selection moves
    // without calling applyChange.
    if (next.value == current.value && next.formula == current.formula) {
        cancelEdit();
        moveSelection(dRow, dCol, false);
        return true;
    }
    if (!next.formula) {
        // Data validation checks plain values only. On failure an alert uses the rule's title and
        // message, or default text, and the edit stays open.
        if (auto rule = validationRuleFor(settings_, cell); rule && !validationPasses(*rule, next.value)) {
            alert_ = {EditorAlert::Kind::Validation,
                      rule->title.isEmpty() ? QStringLiteral("Lekhora Sheets") : rule->title,
                      rule->message.isEmpty()
                          ? QStringLiteral("This value doesn't match the data validation restrictions defined for this cell.")
                          : rule->message};
            notify();
            return false;
        }
    }
    // ShortDate is applied only when the cell's format is General, so any format the user chose is
    // kept.
    if ((recognisedDate || (next.formula && formulaGivesDate(*next.formula)))
        && current.effectiveNumberFormat() == QLatin1String("General"))
        next.numberFormat = QStringLiteral("ShortDate");
    Change change;
    change.operation = entryOperationName(next.formula);
    // The lambda captures next by value and writes the whole record. Protection is bypassed only
    // when the cell is marked unlocked.
    change.mutate = [cell, next](CellStore& cells, QStringList&, nlohmann::ordered_json&) { cells.set(cell, next); };
    change.allowedOnProtected = cellUnlocked(cell);
    change.changed = std::vector<CellAddress>{cell};
    const bool applied = applyChange(change);
    // The edit state is cleared whether or not the change was applied. The selection moves only on
    // success.
    editing_.reset();
    pointRef_.reset();
    editText_.clear();
    if (applied)
        moveSelection(dRow, dCol, false);
    notify();
    return applied;
}

// ---------------------------------------------------------------- pointing and completion

bool SheetEditor::canPoint() const
{
    // Pointing works only inside formula text. An existing pointed reference, or text selected in
    // the editor, can always be replaced.
    if (!editing_ || !editText_.startsWith(u'='))
        return false;
    if (pointRef_ || editSelLength_ > 0)
        return true;
    // Otherwise the last non-space character before the caret decides. "=A1+ |" ends in '+' and
    // allows pointing; "=A1|" ends in '1' and does not.
    int i = caret_ - 1;
    while (i >= 0 && editText_[i] == u' ')
        --i;
    return i >= 0 && isPointingChar(editText_[i]);
}

bool SheetEditor::pointAt(CellAddress from, CellAddress to)
{
    if (!canPoint())
        return false;
    const CellRect rect = expandOverMerges(merges_, CellRect::fromCorners(clampAddress(from), clampAddress(to)));
    const QString ref = rangeText(rect);
    int start = caret_, length = 0;
    // Where the reference goes is chosen in this order: the previous pointed reference, so
    // dragging keeps rewriting the same one; then text selected in the editor; otherwise insertion
    // at the caret.
    if (pointRef_) {
        start = pointRef_->start;
        length = pointRef_->length;
    } else if (editSelLength_ > 0 && editSelStart_ >= 0) {
        start = editSelStart_;
        length = editSelLength_;
    }
    editText_ = editText_.left(start) + ref + editText_.mid(start + length);
    caret_ = start + int(ref.size());
    editSelStart_ = -1;
    editSelLength_ = 0;
    // Example: with the caret at 5 and a 5-character reference, the caret moves to 10 and
    // pointRef_ records start 5 and length 5, ready to be overwritten by the next pointAt.
    pointRef_ = PointRef{start, int(ref.size()), from};
    notify();
    return true;
}

QStringList SheetEditor::completions() const
{
    if (!editing_ || completionHidden_)
        return {};
    // The list is recomputed on every call from the token at the caret. It is empty when there is
    // no valid token.
    const CompletionToken token = completionToken(editText_, caret_);
    if (!token.valid)
        return {};
    return completionNames(token.text);
}

void SheetEditor::moveCompletion(int delta)
{
    const int n = int(completions().size());
    if (n == 0)
        return;
    // Wraps in both directions. With n=4, index 0 and delta -1, the result is ((-1 % 4) + 4) % 4 =
    // 3.
    completionIndex_ = ((completionIndex_ + delta) % n + n) % n;
    notify();
}

bool SheetEditor::applyCompletion(int index)
{
    const QStringList names = completions();
    if (names.isEmpty())
        return false;
    // A negative index means the highlighted entry; any index outside the list fails. The index
    // and the pointed reference are reset afterwards because the text and its offsets change.
    const int i = index >= 0 ? index : completionIndex_;
    if (i < 0 || i >= names.size())
        return false;
    const AppliedCompletion applied = sheet::applyCompletion(editText_, completionToken(editText_, caret_), names[i]);
    editText_ = applied.text;
    caret_ = applied.caret;
    completionIndex_ = 0;
    pointRef_.reset();
    notify();
    return true;
}

std::vector<std::pair<CellRect, int>> SheetEditor::referenceHighlights() const
{
    std::vector<std::pair<CellRect, int>> out;
    if (!editing_ || !editText_.startsWith(u'='))
        return out;
    int colour = 0;
    // There is one entry per reference that parses and lies on the sheet. Skipped references use
    // no colour, and colours cycle 0..5, so the seventh kept reference gets colour 0 again.
    for (const TextReference& ref : referencesInText(editText_)) {
        auto rect = parseRange(ref.text);
        if (!rect)
            continue;
        rect = rect->clippedToSheet();
        if (!rect)
            continue;
        out.emplace_back(*rect, colour % 6);
        ++colour;
    }
    return out;
}

// ---------------------------------------------------------------- keyboard

bool SheetEditor::editorKeyPress(int key, int modifiers)
{
    // Returning false means the key was not consumed here.
    if (!editing_)
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    // The list state is read once, before the key acts. Up and Down move through completions only
    // while the list is shown.
    const bool listShown = !completions().isEmpty();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!listShown)
            return false;
        moveCompletion(key == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Plain Tab with the list shown accepts the completion. Otherwise Tab commits and moves
        // right, and Backtab or Shift+Tab commits and moves left. The key counts as handled even
        // if the commit fails.
        if (listShown && key == Qt::Key_Tab && !shift)
            return applyCompletion();
        commitEdit(0, key == Qt::Key_Backtab || shift ? -1 : 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter commits and moves down; Shift+Enter commits and moves up.
        commitEdit(shift ? -1 : 1, 0);
        return true;
    case Qt::Key_Escape:
        // The first Escape only closes the completion list; the next one cancels the edit.
        if (listShown) {
            hideCompletion();
            return true;
        }
        cancelEdit();
        return true;
    default:
        return false;
    }
}

bool SheetEditor::keyPress(int key, int modifiers, const QString& text)
{
    // While editing, every key goes to editorKeyPress and text is ignored.
    if (editing_)
        return editorKeyPress(key, modifiers);
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // The lambda reports the key as handled even when no dialogRequested callback is set.
    auto request = [this](const char* dialog) {
        if (dialogRequested)
            dialogRequested(QString::fromLatin1(dialog));
        return true;
    };
    // Only Ctrl without Alt reaches these shortcuts. A Ctrl key not listed returns false and does
    // not fall through to the navigation keys.
    if (ctrl && !alt) {
        switch (key) {
        case Qt::Key_B: toggleStyle(QStringLiteral("bold")); return true;
        case Qt::Key_I: toggleStyle(QStringLiteral("italic")); return true;
        case Qt::Key_U: toggleStyle(QStringLiteral("underline")); return true;
        case Qt::Key_C: copy(false); return true;
        case Qt::Key_X: copy(true); return true;
        case Qt::Key_V: paste(true); return true;
        case Qt::Key_Z: undo(); return true;
        case Qt::Key_Y: redo(); return true;
        case Qt::Key_A: selectAll(); return true;
        case Qt::Key_S: saveNow(); return true;
        case Qt::Key_1: return request("formatCells");
        case Qt::Key_F: return request("find");
        case Qt::Key_H: return request("replace");
        case Qt::Key_G: return request("goTo");
        case Qt::Key_L:
            // Only Ctrl+Shift+L opens the filter; plain Ctrl+L goes unhandled.
            if (shift)
                return request("filter");
            return false;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde: toggleShowFormulas(); return true;
        case Qt::Key_D: fillDown(); return true;
        case Qt::Key_R: fillRight(); return true;
        case Qt::Key_E: return request("flashFill");
        default: return false;
        }
    }
    switch (key) {
    case Qt::Key_Up: moveSelection(-1, 0, shift); return true;
    case Qt::Key_Down: moveSelection(1, 0, shift); return true;
    case Qt::Key_Left: moveSelection(0, -1, shift); return true;
    case Qt::Key_Right: moveSelection(0, 1, shift); return true;
    case Qt::Key_Return:
    // Outside editing, Enter and Tab only move one cell and collapse the selection.
    case Qt::Key_Enter: moveSelection(shift ? -1 : 1, 0, false); return true;
    case Qt::Key_Tab: moveSelection(0, 1, false); return true;
    case Qt::Key_Backtab: moveSelection(0, -1, false); return true;
    case Qt::Key_F2:
        if (shift)
            return request("comment");
        startEdit(std::nullopt, false);
        return true;
    case Qt::Key_F3:
        if (shift)
            return request("insertFunction");
        return false;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: clearContents(); return true;
    case Qt::Key_Escape:
        // Escape stops the format painter, clears clip_ and the message, then notifies.
        stopFormatPainter();
        clip_.reset();
        message_.clear();
        notify();
        return true;
    default: break;
    }
    // Printable text without Alt starts an edit that replaces the cell with that text. Only the
    // first character is checked.
    if (!alt && !text.isEmpty() && text[0].isPrint()) {
        startEdit(text, false);
        return true;
    }
    return false;
}

} // namespace lekhora::sheet
