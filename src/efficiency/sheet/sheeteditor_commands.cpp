// Clipboard, formatting, filling, the format painter and sizes.

#include "efficiency/sheet/sheeteditor.h"

#include "efficiency/sheet/formulatext.h"
#include "efficiency/sheet/gridgeometry.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetoperations.h"
#include "efficiency/sheet/sheetvalidation.h"
#include "efficiency/sheet/typedtext.h"

#include <QLocale>

#include <algorithm>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

constexpr int kMaxPasteLines = 500;
constexpr int kMaxPasteFields = 26;

QString storedValueText(const CellRecord* r)
{
    if (!r || r->value.isNull())
        return {};
    if (r->value.isNumber())
        return generalNumberText(r->value.number());
    return r->value.text();
}

QString thousands(qsizetype n) { return QLocale::c().toString(qlonglong(n)).replace(u',', QStringLiteral(",")); }

} // namespace

// ---------------------------------------------------------------- clipboard

void SheetEditor::copy(bool cut)
{
    // The selection is already expanded over merged ranges, so a merged block is always copied
    // whole.
    const CellRect sel = selection();
    // A cut is ignored while locked. A plain copy still runs because it leaves the sheet
    // unchanged.
    if (cut && locked())
        return;
    Clip clip;
    clip.rect = sel;
    clip.cut = cut;
    // Records are kept row by row, so the record for offset (i, j) sits at index i * colCount + j.
    // pasteInternal and clipPlacedAtActiveCell read them that way.
    clip.records.reserve(size_t(sel.cellCount()));
    QString tsv;
    for (int r = sel.top; r <= sel.bottom; ++r) {
        for (int c = sel.left; c <= sel.right; ++c) {
            const CellRecord* rec = cells_.find(r, c);
            // An address with no record still gets an empty record, so every later index keeps its
            // row-by-row position.
            clip.records.push_back(rec ? *rec : CellRecord{});
            // The tab-separated text puts tabs between columns and newlines between rows, with
            // nothing after the last row. A 2×2 block a,b / c,d gives "a\tb\nc\td".
            if (c > sel.left)
                tsv += u'\t';
            tsv += storedValueText(rec);
        }
        if (r < sel.bottom)
            tsv += u'\n';
    }
    // A new clip replaces any earlier one. While one is held, paste() uses it instead of the
    // system clipboard's text.
    clip_ = std::move(clip);
    clipboard_->setText(tsv);
    // The copy is only logged; it does not go through applyChange, so it adds no undo step.
    logOperation(cut ? QStringLiteral("cut") : QStringLiteral("copy"));
    if (cut)
        message_ = QStringLiteral("Select where to paste, then press Paste (Ctrl+V).");
    notify();
}

void SheetEditor::paste(bool fromKeyboard)
{
    if (locked())
        return;
    if (clip_) {
        pasteInternal();
        return;
    }
    // Without an internal clip, a paste from a menu or button shows a hint instead of reading the
    // system clipboard.
    if (!fromKeyboard) {
        message_ = QStringLiteral("Copy or cut cells first (Ctrl+C / Ctrl+X), then select where to paste.");
        notify();
        return;
    }
    pasteText(clipboard_->text());
}

void SheetEditor::pasteInternal()
{
    // The clip is copied by value because the change's lambda keeps it, and clip_ is reset after a
    // cut is pasted.
    const Clip clip = *clip_;
    const CellAddress at = activeCell();
    // This is the offset from the copied top-left cell to the paste point. Copying B2:C3 and
    // pasting at D5 gives dr = 3 and dc = 2, so a formula in B2 lands in D5 with its references
    // moved 3 rows down and 2 columns right.
    const int dr = at.row - clip.rect.top;
    const int dc = at.col - clip.rect.left;
    QStringList refused;
    std::vector<std::pair<CellAddress, CellRecord>> writes;
    for (int i = 0; i < clip.rect.rowCount(); ++i)
        for (int j = 0; j < clip.rect.colCount(); ++j) {
            const CellAddress target{at.row + i, at.col + j};
            // Copied cells that would fall outside the sheet are skipped without a message.
            if (!target.inSheet())
                continue;
            CellRecord rec = clip.records[size_t(i * clip.rect.colCount() + j)];
            // A cut moves formulas unchanged. Only a copy shifts their references, and a shifted
            // formula the entry check refuses is listed rather than written.
            if (rec.formula && !clip.cut) {
                rec.formula = shiftReferences(*rec.formula, dr, dc);
                if (formulaEntryProblem(*rec.formula)) {
                    refused.append(addressText(target));
                    continue;
                }
            }
            writes.emplace_back(target, std::move(rec));
        }
    std::vector<CellAddress> changed;
    for (const auto& w : writes)
        changed.push_back(w.first);
    // For a cut, the source cells are reported as changed too, because the mutate below removes
    // them.
    if (clip.cut)
        for (int r = clip.rect.top; r <= clip.rect.bottom; ++r)
            for (int c = clip.rect.left; c <= clip.rect.right; ++c)
                changed.push_back({r, c});
    Change change;
    change.operation = QStringLiteral("paste");
    change.changed = changed;
    // The source is removed before the targets are written, so when a cut is pasted over part of
    // itself, the pasted cells survive.
    change.mutate = [clip, writes](CellStore& cells, QStringList&, ordered_json&) {
        if (clip.cut)
            for (int r = clip.rect.top; r <= clip.rect.bottom; ++r)
                for (int c = clip.rect.left; c <= clip.rect.right; ++c)
                    cells.remove({r, c});
        for (const auto& [a, rec] : writes)
            cells.set(a, rec);
    };
    // When the change is refused, the clip and the selection stay as they were.
    if (!applyChange(change))
        return;
    // Once a cut has been pasted, its clip is dropped so the same cells cannot be moved twice. A
    // copy can be pasted again and again.
    if (clip.cut)
        clip_.reset();
    // The new selection covers the pasted block, clamped to the last row and column of the sheet.
    const CellRect pasted{at.row, at.col, std::min(kMaxRows, at.row + clip.rect.rowCount() - 1),
                          std::min(kMaxCols - 1, at.col + clip.rect.colCount() - 1)};
    anchor_ = pasted.topLeft();
    focus_ = pasted.bottomRight();
    // At most five refused addresses are named, with an ellipsis when there were more.
    message_ = refused.isEmpty()
        ? QString()
        : QStringLiteral("Not pasted where the formula would point off the sheet: ") + refused.mid(0, 5).join(QStringLiteral(", "))
            + (refused.size() > 5 ? QStringLiteral(" …") : QString());
    notify();
}

void SheetEditor::pasteText(const QString& raw)
{
    if (locked() || raw.isEmpty())
        return;
    const CellAddress at = activeCell();
    // Split by hand so a huge text is only scanned once and only the kept part is copied.
    struct Field {
        CellAddress cell;
        QString text;
    };
    std::vector<Field> fields;
    qsizetype lines = 0, linesDropped = 0, fieldsDropped = 0, offSheet = 0;
    QStringList refused;
    // One trailing newline is ignored, so "a\nb\n" pastes two lines, not a third empty one.
    const qsizetype n = raw.endsWith(u'\n') ? raw.size() - 1 : raw.size();
    qsizetype pos = 0;
    // A line runs to its newline or to n, and fields run to a tab or the line end. A trailing tab
    // therefore yields one more, empty field: "a\t" gives "a" and "".
    while (pos <= n) {
        qsizetype end = raw.indexOf(u'\n', pos);
        if (end < 0 || end > n)
            end = n;
        // Past the line limit the scan continues only to count the lines left out; none of their
        // text is kept.
        if (lines >= kMaxPasteLines) {
            ++linesDropped;
            pos = end + 1;
            continue;
        }
        const int row = at.row + int(lines);
        ++lines;
        int field = 0;
        qsizetype fs = pos;
        while (fs <= end) {
            qsizetype fe = raw.indexOf(u'\t', fs);
            if (fe < 0 || fe > end)
                fe = end;
            // Once a line reaches the field limit, the rest of that line is skipped. fieldsDropped
            // counts lines, not fields.
            if (field >= kMaxPasteFields) {
                ++fieldsDropped;
                break;
            }
            const CellAddress cell{row, at.col + field};
            ++field;
            // Fields whose cell lies off the sheet are counted for the message, not stored.
            if (!cell.inSheet()) {
                ++offSheet;
            } else {
                // Each field is cut to at most twice kMaxStoredText characters before carriage
                // returns are stripped. This means "\r\n" line ends do not leave a "\r" in a
                // line's last field.
                QString text = raw.mid(fs, std::min<qsizetype>(fe - fs, kMaxStoredText * 2));
                text.remove(u'\r');
                fields.push_back({cell, std::move(text)});
            }
            fs = fe + 1;
        }
        pos = end + 1;
    }
    // Nothing to write and no lines dropped: the paste ends quietly, with no change and no log
    // entry.
    if (fields.empty() && !linesDropped) {
        return;
    }
    FillWrites writes;
    int created = 0;
    qsizetype overLimit = 0;
    for (Field& f : fields) {
        const CellRecord* existing = cells_.find(f.cell);
        // Each write starts from the existing record, so any fields applyTypedText does not set
        // carry over into the written record.
        CellRecord rec = existing ? *existing : CellRecord{};
        applyTypedText(rec, f.text);
        if (rec.formula) {
            if (formulaEntryProblem(*rec.formula)) {
                refused.append(addressText(f.cell));
                continue;
            }
        }
        // New addresses are skipped when the text makes them empty. They stop being created once
        // the store plus the cells created so far reaches kMaxDocumentCells. Existing cells are
        // always rewritten.
        if (!existing) {
            if (rec.isEmpty())
                continue;
            if (cells_.size() + created >= kMaxDocumentCells) {
                ++overLimit;
                continue;
            }
            ++created;
        }
        writes.emplace_back(f.cell, std::move(rec));
    }
    // All kept fields go in as one "paste" change, so a single undo reverts the whole paste.
    if (!applyChange(cellWritesChange(QStringLiteral("paste"), std::move(writes))))
        return;
    // The new selection reaches the furthest kept field, including fields that were refused or
    // skipped as empty.
    int lastRow = at.row, lastCol = at.col;
    for (const Field& f : fields) {
        lastRow = std::max(lastRow, f.cell.row);
        lastCol = std::max(lastCol, f.cell.col);
    }
    anchor_ = at;
    focus_ = {lastRow, lastCol};
    QStringList notes;
    if (linesDropped)
        notes << QStringLiteral("only the first 500 lines were pasted (%1 more left out)").arg(thousands(linesDropped));
    if (fieldsDropped)
        notes << QStringLiteral("fields past the 26th of a line were left out (%1 lines)").arg(thousands(fieldsDropped));
    if (offSheet)
        notes << QStringLiteral("%1 values beyond column Z or row 500 were left out").arg(thousands(offSheet));
    if (overLimit)
        notes << QStringLiteral("%1 values were left out because a sheet holds at most 10,000 cells").arg(thousands(overLimit));
    if (!refused.isEmpty())
        notes << QStringLiteral("formulas a sheet cannot hold were not pasted (%1)").arg(refused.mid(0, 5).join(QStringLiteral(", ")));
    // Notes are joined with "; ", capitalised and ended with a period, for example "Only the first
    // 500 lines were pasted (3 more left out)."
    if (!notes.isEmpty()) {
        QString m = notes.join(QStringLiteral("; "));
        m[0] = m[0].toUpper();
        message_ = m + u'.';
    } else {
        message_.clear();
    }
    notify();
}

std::optional<std::vector<std::pair<CellAddress, CellRecord>>> SheetEditor::clipPlacedAtActiveCell()
{
    // When locked, nothing happens and no message is shown.
    if (locked())
        return std::nullopt;
    if (!clip_) {
        message_ = QStringLiteral("Copy cells first (Ctrl+C), then select where to paste.");
        notify();
        return std::nullopt;
    }
    const Clip& clip = *clip_;
    const CellAddress at = activeCell();
    std::vector<std::pair<CellAddress, CellRecord>> placed;
    for (int i = 0; i < clip.rect.rowCount(); ++i)
        for (int j = 0; j < clip.rect.colCount(); ++j) {
            const CellAddress t{at.row + i, at.col + j};
            // Whole records are placed here. pasteValues takes only their values and
            // pasteFormatting only their styles.
            if (t.inSheet())
                placed.emplace_back(t, clip.records[size_t(i * clip.rect.colCount() + j)]);
        }
    return placed;
}

void SheetEditor::pasteValues()
{
    const auto placed = clipPlacedAtActiveCell();
    if (!placed)
        return;
    std::vector<std::pair<CellAddress, CellValue>> writes;
    std::vector<CellAddress> changed;
    for (const auto& [a, record] : *placed) {
        // Only the stored value is pasted, and the target's formula is dropped below. A copied
        // formula therefore lands as its last computed result.
        writes.emplace_back(a, record.value);
        changed.push_back(a);
    }
    Change change;
    change.operation = QStringLiteral("pasteValues");
    change.changed = changed;
    change.mutate = [writes](CellStore& cells, QStringList&, ordered_json&) {
        for (const auto& [a, v] : writes) {
            // A blank value is not written to an address with no record, so pasting blanks creates
            // no empty cells. An existing cell does get its value cleared.
            if (v.isNull() && !cells.find(a))
                continue;
            CellRecord* r = cells.edit(a);
            r->value = v;
            r->formula.reset();
        }
    };
    applyChange(change);
}

void SheetEditor::pasteFormatting()
{
    const auto placed = clipPlacedAtActiveCell();
    if (!placed)
        return;
    Change change;
    change.operation = QStringLiteral("pasteFormatting");
    // An empty list, not nullopt, marks only the listed cells. Formatting alone needs no full
    // recalculation, while layoutChanged lets views redraw.
    change.changed = std::vector<CellAddress>{};
    change.layoutChanged = true;
    for (const auto& w : *placed)
        change.changed->push_back(w.first);
    change.mutate = [writes = *placed](CellStore& cells, QStringList&, ordered_json&) {
        for (const auto& [a, style] : writes) {
            // As in pasteValues, an empty style creates no record. Only style fields are copied,
            // so values and formulas stay put.
            if (style.isEmpty() && !cells.find(a))
                continue;
            cells.edit(a)->copyStyleFrom(style);
        }
    };
    applyChange(change);
}

// ---------------------------------------------------------------- contents and formatting

void SheetEditor::clearContents()
{
    if (locked())
        return;
    const CellRect sel = selection();
    // Only cells holding a value or a formula are targeted. Format-only cells are not touched, and
    // the cleared cells keep their formatting.
    std::vector<CellAddress> targets;
    cells_.forEach([&](CellAddress a, const CellRecord& r) {
        if (sel.contains(a) && (!r.value.isNull() || r.formula))
            targets.push_back(a);
    });
    Change change;
    change.operation = QStringLiteral("clearContents");
    // On a protected sheet the clear is allowed only when rectUnlocked accepts the whole
    // selection.
    change.allowedOnProtected = rectUnlocked(sel);
    change.changed = targets;
    change.mutate = [targets](CellStore& cells, QStringList&, ordered_json&) {
        for (const CellAddress& a : targets) {
            CellRecord* r = cells.edit(a);
            r->value = CellValue();
            r->formula.reset();
        }
    };
    applyChange(change);
}

std::optional<QString> SheetEditor::cellCountProblem(const CellRect& target, std::vector<CellAddress>& out) const
{
    out.clear();
    const long long wanted = target.cellCount();
    long long existing = 0;
    // Existing records inside the target are counted the cheaper way. If the target is no larger
    // than the store, each target address is probed; otherwise the store is walked. Selecting a
    // whole sheet that holds 200 records therefore visits those 200 records.
    if (wanted <= cells_.size()) {
        for (int r = target.top; r <= target.bottom; ++r)
            for (int c = target.left; c <= target.right; ++c)
                existing += cells_.find(r, c) ? 1 : 0;
    } else {
        cells_.forEach([&](CellAddress a, const CellRecord&) { existing += target.contains(a) ? 1 : 0; });
    }
    // New cells are the target size minus the records already there. If the store holds N cells
    // and the target would add 15, the whole target is used when N + 15 ≤ kMaxDocumentCells.
    if (cells_.size() + (wanted - existing) <= kMaxDocumentCells) {
        for (int r = target.top; r <= target.bottom; ++r)
            for (int c = target.left; c <= target.right; ++c)
                out.push_back({r, c});
        return std::nullopt;
    }
    // Too many new cells: format only the cells that exist and those inside the used extent.
    const Extent e = sheetExtent(cells_, merges_, settings_, options_.baseRows, options_.baseCols);
    const CellRect used{1, 0, e.rows, e.cols - 1};
    long long created = 0;
    for (int r = target.top; r <= target.bottom; ++r)
        for (int c = target.left; c <= target.right; ++c) {
            const CellAddress a{r, c};
            if (cells_.find(a)) {
                out.push_back(a);
            } else if (used.contains(a)) {
                out.push_back(a);
                ++created;
            }
        }
    // Even the fallback would overflow, so no cell is listed and the message is returned instead.
    if (cells_.size() + created > kMaxDocumentCells) {
        out.clear();
        return QStringLiteral("That selection is too large to format: a sheet can hold at most 10,000 cells. Select "
                              "fewer cells.");
    }
    return std::nullopt;
}

bool SheetEditor::formatSelection(const QString& operation, const std::function<void(CellRecord&)>& apply)
{
    if (locked())
        return false;
    std::vector<CellAddress> targets;
    if (auto problem = cellCountProblem(selection(), targets)) {
        message_ = *problem;
        notify();
        return false;
    }
    Change change;
    change.operation = operation;
    change.changed = targets;
    change.layoutChanged = true;
    // The style function is captured by copy, since the change outlives this call. A cell without
    // a record is passed through cells.edit like any other.
    change.mutate = [targets, apply](CellStore& cells, QStringList&, ordered_json&) {
        for (const CellAddress& a : targets)
            apply(*cells.edit(a));
    };
    return applyChange(change);
}

void SheetEditor::toggleStyle(const QString& field)
{
    // Only the active cell decides the new state. If it is bold, the whole selection becomes
    // non-bold; otherwise the whole selection becomes bold.
    const CellRecord* active = cells_.find(activeCell());
    bool on = false;
    if (field == QLatin1String("bold"))
        on = !(active && active->bold);
    else if (field == QLatin1String("italic"))
        on = !(active && active->italic);
    else if (field == QLatin1String("underline"))
        on = !(active && active->underline);
    else
        return;
    formatSelection(field, [field, on](CellRecord& r) {
        if (field == QLatin1String("bold"))
            r.bold = on;
        else if (field == QLatin1String("italic"))
            r.italic = on;
        else
            r.underline = on;
    });
}

void addFillCopy(const CellStore& cells, CellAddress from, CellAddress to, FillWrites& writes, QStringList& refused)
{
    const CellRecord* source = cells.find(from);
    // An empty source only clears a target that has a record, so filling from an empty cell into
    // an empty cell writes nothing.
    if (!source) {
        if (cells.find(to))
            writes.emplace_back(to, std::nullopt);
        return;
    }
    CellRecord copy = *source;
    if (copy.formula) {
        // References move by the source-to-target distance. Filling from A1 into A4 shifts them
        // down 3 rows.
        copy.formula = shiftReferences(*copy.formula, to.row - from.row, to.col - from.col);
        if (formulaEntryProblem(*copy.formula)) {
            // A refused target keeps its current content; it is neither overwritten nor cleared.
            refused.append(addressText(to));
            return;
        }
    }
    writes.emplace_back(to, std::move(copy));
}

void SheetEditor::fill(bool down)
{
    if (locked())
        return;
    CellRect sel = selection();
    // A single row (column) fills from the row above (column to the left).
    if (down && sel.rowCount() == 1 && sel.top > 1)
        sel.top -= 1;
    if (!down && sel.colCount() == 1 && sel.left > 0)
        sel.left -= 1;
    // Still a single row (column), for example a one-row selection in row 1, so there is nothing
    // to fill.
    if ((down && sel.rowCount() < 2) || (!down && sel.colCount() < 2))
        return;
    FillWrites writes;
    QStringList refused;
    for (int r = sel.top; r <= sel.bottom; ++r)
        for (int c = sel.left; c <= sel.right; ++c) {
            // The source row (column) is skipped. Every other cell copies from the top cell of its
            // column (down) or the leftmost cell of its row (right).
            if ((down && r == sel.top) || (!down && c == sel.left))
                continue;
            addFillCopy(cells_, down ? CellAddress{sel.top, c} : CellAddress{r, sel.left}, {r, c}, writes, refused);
        }
    const Change change =
        cellWritesChange(down ? QStringLiteral("fillDown") : QStringLiteral("fillRight"), std::move(writes));
    // The refused-formula message appears only when the fill was actually applied.
    if (applyChange(change) && !refused.isEmpty()) {
        message_ = QStringLiteral("Not filled where the formula would point off the sheet: ") + refused.mid(0, 5).join(QStringLiteral(", "));
        notify();
    }
}

void SheetEditor::fillDown() { fill(true); }
void SheetEditor::fillRight() { fill(false); }

void SheetEditor::startFormatPainter(bool sticky)
{
    // A plain start while the painter is on turns it off. A sticky start replaces the current
    // painter instead.
    if (painter_ && !sticky) {
        stopFormatPainter();
        return;
    }
    if (locked())
        return;
    // The style comes from the active cell. An empty active cell gives a default style, which
    // clears formatting where it is painted.
    const CellRecord* r = cells_.find(activeCell());
    CellRecord style;
    if (r)
        style.copyStyleFrom(*r);
    painter_ = Painter{style, sticky};
    message_ = sticky ? QStringLiteral("Format Painter is on: click the cells to format. Press Esc or click Format Painter to stop.")
                      : QStringLiteral("Click (or drag over) the cells to give them this formatting.");
    notify();
}

void SheetEditor::stopFormatPainter()
{
    if (!painter_)
        return;
    painter_.reset();
    message_.clear();
    notify();
}

void SheetEditor::paintFormat(const CellRect& target)
{
    if (!painter_)
        return;
    // The painter is copied because painter_ may be reset below while the lambda still needs its
    // style.
    const Painter painter = *painter_;
    // The target is widened over merged ranges, and the selection moves onto it, because
    // formatSelection formats the selection.
    const CellRect rect = expandOverMerges(merges_, target);
    anchor_ = rect.topLeft();
    focus_ = rect.bottomRight();
    formatSelection(QStringLiteral("formatPainter"), [painter](CellRecord& r) { r.copyStyleFrom(painter.style); });
    // A one-shot painter ends after this paint even when formatSelection refused it.
    if (!painter.sticky) {
        painter_.reset();
        message_.clear();
    }
    notify();
}

// ---------------------------------------------------------------- sizes and lists

void SheetEditor::setColumnWidthPixels(int col, int pixels)
{
    // Columns are zero-based (0 to kMaxCols - 1), while rows below are one-based (1 to kMaxRows).
    // Calls out of range are ignored.
    if (col < 0 || col >= kMaxCols)
        return;
    const double w = columnWidthFromPixels(pixels);
    Change change;
    change.operation = QStringLiteral("columnWidth");
    // No cells change, so nothing is recalculated. settingsChanged marks the change as a settings
    // edit.
    change.changed = std::vector<CellAddress>{};
    change.settingsChanged = true;
    change.mutate = [col, w](CellStore&, QStringList&, ordered_json& s) {
        // A missing or non-object "colWidths" entry is replaced with an empty object, then the
        // width is stored under the column's letters.
        if (!s.contains("colWidths") || !s["colWidths"].is_object())
            s["colWidths"] = ordered_json::object();
        s["colWidths"][columnLetters(col).toStdString()] = jsonNumber(w);
    };
    applyChange(change);
}

void SheetEditor::setRowHeightPixels(int row, int pixels)
{
    if (row < 1 || row > kMaxRows)
        return;
    const double h = rowHeightFromPixels(pixels);
    Change change;
    change.operation = QStringLiteral("rowHeight");
    change.changed = std::vector<CellAddress>{};
    change.settingsChanged = true;
    change.mutate = [row, h](CellStore&, QStringList&, ordered_json& s) {
        if (!s.contains("rowHeights") || !s["rowHeights"].is_object())
            s["rowHeights"] = ordered_json::object();
        // Heights are keyed by the row number as a decimal string.
        s["rowHeights"][std::to_string(row)] = jsonNumber(h);
    };
    applyChange(change);
}

void SheetEditor::pickChoice(const QString& choice)
{
    if (locked())
        return;
    const CellAddress cell = activeCell();
    // On a protected sheet, picking into a locked cell shows kProtectedMessage instead of
    // attempting the change.
    if (isProtected() && !cellUnlocked(cell)) {
        message_ = kProtectedMessage;
        notify();
        return;
    }
    Change change;
    change.operation = QStringLiteral("edit");
    change.allowedOnProtected = cellUnlocked(cell);
    change.changed = std::vector<CellAddress>{cell};
    change.mutate = [cell, choice](CellStore& cells, QStringList&, ordered_json&) {
        // The choice goes through applyTypedText, so it is stored as if the user had typed it into
        // the cell.
        applyTypedText(*cells.edit(cell), choice);
    };
    applyChange(change);
}

} // namespace lekhora::sheet
