/*
 * Holds the live state of a sheet test (cells, merges, settings and the operations log) and drives
 * edits, undo and redo, autosave and submission using an injected clock. Every edit passes through
 * applyChange. It takes an undo snapshot, mutates the state, recalculates either the changed cells
 * or the whole sheet, records dirt for the view, logs the operation and schedules an autosave.
 * Autosaves and automatic submit retries are due timestamps, not timers, so the owner must call
 * tick() regularly for them to fire. Asynchronous callbacks hold a weak pointer to alive_, and
 * autosave callbacks also check a generation number, so late results are dropped.
 */
#include "efficiency/sheet/sheeteditor.h"

#include "efficiency/sheet/gridgeometry.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetoperations.h"
#include "efficiency/sheet/sheetsettings.h"
#include "efficiency/sheet/sheetvalidation.h"
#include "storage/keyvaluestore.h"

#include <QDateTime>

#include <algorithm>

namespace lekhora::sheet {

using nlohmann::ordered_json;

const QString SheetEditor::kProtectedMessage = QStringLiteral(
    "The cell or chart you're trying to change is on a protected sheet. To make a change, unprotect the sheet "
    "(REVIEW > Unprotect Sheet).");

namespace {

// Autosave delays, in milliseconds, counted from the last change. A sheet above kLargeSheetCells
// cells waits up to kLargeAutosaveWait, measured from the previous save.
constexpr qint64 kAutosaveWait = 800;
constexpr qint64 kLargeAutosaveWait = 8000;
constexpr int kLargeSheetCells = 800;
// An automatic submit first tries 1200 ms after setAutoSubmit, then retries every 2500 ms, for six
// tries in all.
constexpr qint64 kAutoSubmitDelay = 1200;
constexpr qint64 kAutoSubmitInterval = 2500;
constexpr int kAutoSubmitTries = 6;

const QString kTimeUpMessage = QStringLiteral(
    "Time is up, but your test could not be submitted automatically. Your sheet is kept on this computer and can no "
    "longer be changed; press Submit to try again.");

} // namespace

// Loads the initial document and recalculates it before trying the session copy, which
// recalculates on its own if it is restored. Setting lastSavedCells_ from the initial cells lets
// the longer large-sheet wait apply from the first change. dirt_.all makes the first repaint draw
// everything.
SheetEditor::SheetEditor(Options options, Actions actions, std::function<qint64()> clock,
                         storage::KeyValueStore* session, TextClipboard* clipboard)
    : options_(std::move(options)), actions_(std::move(actions)), clock_(std::move(clock)), session_(session),
      clipboard_(clipboard)
{
    if (!clock_)
        clock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
    if (!clipboard_) {
        // The editor owns this fallback clipboard, so clipboard_ is never null.
        ownClipboard_ = std::make_unique<MemoryClipboard>();
        clipboard_ = ownClipboard_.get();
    }
    cells_ = options_.initial.cells;
    merges_ = options_.initial.merges;
    settings_ = options_.initial.sheet;
    fillSettingDefaults(settings_);
    operations_ = options_.initial.operations.mid(0, kMaxOperations);
    locked_ = options_.startLocked;
    calc_.recalculateAll(cells_, definedNamesFrom(settings_), nowSerial());
    lastSavedCells_ = cells_.size();
    if (!locked_)
        restoreUnsavedWork();
    dirt_.all = true;
}

// Callbacks test alive.expired() on their weak copy of alive_, so a result that arrives after
// destruction does nothing.
SheetEditor::~SheetEditor() { *alive_ = false; }

void SheetEditor::notify()
{
    if (listener_)
        listener_();
}

double SheetEditor::nowSerial() const
{
    return currentSerial(QDateTime::fromMSecsSinceEpoch(clock_()));
}

// For example, mode "practice" and attempt "42" give "excel-unsaved:practice:42".
QString SheetEditor::sessionKey() const
{
    return QStringLiteral("excel-unsaved:") + options_.mode + u':' + options_.attemptId;
}

// The kept copy wins only when it opens and its savedAt parses and is later than the initial
// document's savedAt, or the initial stamp does not parse. A winning copy schedules a save at
// once. Any other kept copy, including an unreadable one, is removed.
void SheetEditor::restoreUnsavedWork()
{
    if (!session_)
        return;
    const std::optional<QString> kept = session_->getItem(sessionKey());
    if (!kept)
        return;
    std::optional<SheetDocument> doc;
    if (auto j = parseJson(kept->toUtf8()))
        doc = openSheetDocument(*j);
    const auto savedAt = [](const QString& t) { return QDateTime::fromString(t, Qt::ISODateWithMs); };
    const QDateTime keptAt = doc ? savedAt(doc->savedAt) : QDateTime();
    const QDateTime initialAt = savedAt(options_.initial.savedAt);
    if (doc && keptAt.isValid() && (!initialAt.isValid() || keptAt > initialAt)) {
        cells_ = doc->cells;
        merges_ = doc->merges;
        settings_ = doc->sheet;
        fillSettingDefaults(settings_);
        operations_ = doc->operations.mid(0, kMaxOperations);
        calc_.recalculateAll(cells_, definedNamesFrom(settings_), nowSerial());
        taker_.reset();
        markChanged();
        status_ = QStringLiteral("Your unsaved work was put back. Saving…");
        return;
    }
    session_->removeItem(sessionKey());
}

// Only a JSON boolean true counts; the string "true" or the number 1 leaves the sheet unprotected.
bool SheetEditor::isProtected() const
{
    const auto it = settings_.find("protected");
    return it != settings_.end() && it->is_boolean() && it->get<bool>();
}

int SheetEditor::extentRows() const
{
    return sheetExtent(cells_, merges_, settings_, options_.baseRows, options_.baseCols).rows;
}

int SheetEditor::lastShownRow() const { return sheet::lastShownRow(extentRows(), activeCell().row); }

SheetDirt SheetEditor::takeDirt()
{
    SheetDirt d = std::move(dirt_);
    dirt_.clear();
    return d;
}

// A cell is unlocked only when it has a record whose locked flag is set and false. An empty cell,
// or one with no flag, counts as locked.
bool SheetEditor::cellUnlocked(CellAddress a) const
{
    const CellRecord* r = cells_.find(a);
    return r && r->locked && !*r->locked;
}

// A rectangle larger than the whole sheet is refused before the loop. Any empty cell inside makes
// the result false.
bool SheetEditor::rectUnlocked(const CellRect& rect) const
{
    if (rect.cellCount() > kMaxRows * kMaxCols)
        return false;
    for (int r = rect.top; r <= rect.bottom; ++r)
        for (int c = rect.left; c <= rect.right; ++c)
            if (!cellUnlocked({r, c}))
                return false;
    return true;
}

void SheetEditor::markChanged()
{
    ++changeCounter_;
    scheduleAutosave();
}

// Each change pushes the due time later. Example: a sheet of 1000 cells whose last save started
// 3000 ms ago waits max(800, 8000 - 3000) = 5000 ms. A large sheet that was never saved waits the
// full 8000 ms.
void SheetEditor::scheduleAutosave()
{
    if (locked())
        return;
    const qint64 now = clock_();
    qint64 wait = kAutosaveWait;
    if (lastSavedCells_ > kLargeSheetCells || cells_.size() > kLargeSheetCells) {
        const qint64 since = lastSaveAt_ ? now - *lastSaveAt_ : 0;
        wait = std::max(kAutosaveWait, kLargeAutosaveWait - since);
    }
    autosaveDue_ = now + wait;
}

// A write with no record removes that cell. The changed list keeps the write order, including
// repeated addresses, and the writes themselves move into the mutate closure.
SheetEditor::Change SheetEditor::cellWritesChange(const QString& operation, FillWrites writes)
{
    Change change;
    change.operation = operation;
    std::vector<CellAddress> changed;
    changed.reserve(writes.size());
    for (const auto& w : writes)
        changed.push_back(w.first);
    change.changed = std::move(changed);
    change.mutate = [writes = std::move(writes)](CellStore& cells, QStringList&, nlohmann::ordered_json&) {
        for (const auto& [a, rec] : writes) {
            if (rec)
                cells.set(a, *rec);
            else
                cells.remove(a);
        }
    };
    return change;
}

// A locked editor refuses silently. A protected sheet refuses with a message, unless the change is
// "unprotectSheet" or is marked allowedOnProtected. The undo snapshot is taken before the
// mutation.
bool SheetEditor::applyChange(const Change& change)
{
    if (locked())
        return false;
    if (isProtected() && change.operation != QLatin1String("unprotectSheet") && !change.allowedOnProtected) {
        message_ = kProtectedMessage;
        notify();
        return false;
    }
    history_.pushUndo(taker_.take(cells_, merges_, settings_));
    const DefinedNames namesBefore = definedNamesFrom(settings_);
    change.mutate(cells_, merges_, settings_);
    const DefinedNames names = definedNamesFrom(settings_);
    const double now = nowSerial();
    // The incremental path needs a list of changed cells and unchanged defined names. A renamed
    // name can affect formulas anywhere, so that case and any change without a cell list
    // recalculate the whole sheet.
    if (change.changed && names == namesBefore) {
        for (const CellAddress& a : *change.changed) {
            taker_.markRow(a.row);
            dirt_.cells.push_back(a);
        }
        for (const CellAddress& a : calc_.recalculateChanged(cells_, names, *change.changed, now)) {
            taker_.markRow(a.row);
            dirt_.cells.push_back(a);
        }
    } else {
        if (change.changed)
            for (const CellAddress& a : *change.changed)
                taker_.markRow(a.row);
        else
            taker_.markAll();
        for (const CellAddress& a : calc_.recalculateAll(cells_, names, now))
            taker_.markRow(a.row);
        dirt_.all = true;
    }
    if (change.layoutChanged || change.settingsChanged)
        dirt_.layout = true;
    // Logs each operation name once, cut to 60 characters, and at most 256 names in all.
    if (!change.operation.isEmpty() && !operations_.contains(change.operation) && operations_.size() < kMaxOperations)
        operations_.append(change.operation.left(60));
    status_ = QStringLiteral("Unsaved changes");
    markChanged();
    notify();
    return true;
}

// Follows the same logging rules as applyChange and schedules an autosave, but does not notify the
// listener.
void SheetEditor::logOperation(const QString& name)
{
    if (locked() || name.isEmpty() || operations_.contains(name) || operations_.size() >= kMaxOperations)
        return;
    operations_.append(name.left(60));
    markChanged();
}

// Marks every cell and the layout dirty, since a snapshot may differ from the current state
// anywhere.
void SheetEditor::restoreState(const SheetState& s)
{
    cells_ = s.cells();
    merges_ = s.merges;
    settings_ = s.settings;
    taker_.adopt(s);
    dirt_.all = true;
    dirt_.layout = true;
    status_ = QStringLiteral("Unsaved changes");
    markChanged();
    notify();
}

// An open edit is cancelled first, and the current state goes onto the redo stack before the undo
// snapshot is restored.
void SheetEditor::undo()
{
    if (locked() || !history_.canUndo())
        return;
    if (editing_)
        cancelEdit();
    history_.pushRedo(taker_.take(cells_, merges_, settings_));
    restoreState(history_.popUndo());
}

void SheetEditor::redo()
{
    if (locked() || !history_.canRedo())
        return;
    if (editing_)
        cancelEdit();
    history_.pushUndoKeepRedo(taker_.take(cells_, merges_, settings_));
    restoreState(history_.popRedo());
}

// Uses a fresh Recalculator, so building a document leaves calc_ untouched. The stamp comes from
// the UTC time, and the serial from the local time.
SheetDocument SheetEditor::buildDocument()
{
    Recalculator calc;
    return buildDocumentToSave(cells_, merges_, settings_, operations_, options_.baseRows, options_.baseCols, calc,
                               QDateTime::fromMSecsSinceEpoch(clock_(), Qt::UTC),
                               QDateTime::fromMSecsSinceEpoch(clock_()));
}

// Without an autosave action, the save finishes at once as a success. Otherwise the callback drops
// its result when the editor is gone or a newer save or submit has begun. On an error it writes
// this document to the session store so that the next construction can restore it.
void SheetEditor::saveNow()
{
    if (locked())
        return;
    autosaveDue_.reset();
    const SheetDocument doc = buildDocument();
    const qint64 startedAt = clock_();
    const int cellCount = doc.cells.size();
    status_ = QStringLiteral("Saving…");
    notify();
    const int generation = ++saveGeneration_;
    if (!actions_.autosave) {
        finishSave(std::nullopt, startedAt, cellCount);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    auto docCopy = std::make_shared<SheetDocument>(doc);
    actions_.autosave(doc, [this, alive, generation, startedAt, cellCount, docCopy](const std::optional<QString>& error) {
        if (alive.expired() || generation != saveGeneration_)
            return;
        if (error && session_)
            session_->setItem(sessionKey(), QString::fromStdString(dumpCompact(documentToJson(*docCopy))));
        finishSave(error, startedAt, cellCount);
    });
}

// lastSaveAt_ is the moment the save started, and scheduleAutosave measures the large-sheet wait
// from it. A success removes the session copy.
void SheetEditor::finishSave(const std::optional<QString>& error, qint64 startedAt, int cellCount)
{
    lastSaveAt_ = startedAt;
    lastSavedCells_ = cellCount;
    if (error) {
        status_ = *error;
    } else {
        status_ = QStringLiteral("Saved");
        if (session_)
            session_->removeItem(sessionKey());
    }
    notify();
}

// Both the due autosave and the automatic retry are held back while a submit is in flight.
void SheetEditor::tick()
{
    const qint64 now = clock_();
    if (autosaveDue_ && *autosaveDue_ <= now && !submitting_) {
        autosaveDue_.reset();
        saveNow();
    }
    if (autoTryDue_ && *autoTryDue_ <= now && !submitting_) {
        autoTryDue_.reset();
        submit(true);
    }
}

// An open edit must commit first; if the commit fails, nothing is submitted. With a confirmation
// text, the submit waits for answerAlert or confirmSubmit.
void SheetEditor::pressSubmit()
{
    if (editing_ && !commitEdit())
        return;
    if (locked_ || submitting_)
        return;
    if (options_.confirmation) {
        alert_ = {EditorAlert::Kind::ConfirmSubmit, QStringLiteral("Submit your test?"), *options_.confirmation};
        notify();
        return;
    }
    submit(false);
}

void SheetEditor::confirmSubmit()
{
    alert_ = {};
    submit(false);
}

// The alert is cleared before acting. Declining a validation alert cancels the edit, while
// accepting it resumes editing the same text.
void SheetEditor::answerAlert(bool accept)
{
    const EditorAlert a = alert_;
    alert_ = {};
    switch (a.kind) {
    case EditorAlert::Kind::ConfirmSubmit:
        if (accept)
            submit(false);
        break;
    case EditorAlert::Kind::Validation:
        if (!accept)
            cancelEdit();
        else
            setEditText(editText_, int(editText_.size()), 0, int(editText_.size()));
        break;
    default:
        break;
    }
    notify();
}

// Turning the option on schedules the first try and resets the try count; turning it off leaves
// any try already due.
void SheetEditor::setAutoSubmit(bool on)
{
    autoSubmit_ = on;
    if (!on || locked_)
        return;
    autoTriesLeft_ = kAutoSubmitTries;
    autoTryDue_ = clock_() + kAutoSubmitDelay;
    notify();
}

// The pre-flight check runs before any state changes. In an automatic run, a problem counts as a
// failed try through finishSubmit, so it uses up a retry. Incrementing saveGeneration_ makes any
// pending autosave callback ignore its result.
void SheetEditor::submit(bool automatic)
{
    if (submitting_ || locked_)
        return;
    SheetDocument doc = buildDocument();
    // Pre-flight: name the cell that would make the document unreadable instead of failing whole.
    if (auto problem = sheetDocumentProblem(documentToJson(doc))) {
        const QString text = *problem + QStringLiteral(" Correct it, then press Submit again.");
        if (automatic) {
            finishSubmit(true, text);
        } else {
            status_ = text;
            alert_ = {EditorAlert::Kind::SubmitFailed, QStringLiteral("Could not submit"), text};
            notify();
        }
        return;
    }
    autosaveDue_.reset();
    ++saveGeneration_;
    submitting_ = true;
    status_ = QStringLiteral("Submitting…");
    notify();
    if (!actions_.submit) {
        finishSubmit(automatic, std::nullopt);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    actions_.submit(doc, [this, alive, automatic](const std::optional<QString>& error) {
        if (!alive.expired())
            finishSubmit(automatic, error);
    });
}

// Success clears the retries, and with lockOnSubmit it locks the editor and calls afterSubmit
// after notifying. An automatic failure reschedules while tries remain. After the sixth failure
// the deadline is marked, editing and autosave stop, and the editor stays unlocked so Submit still
// works.
void SheetEditor::finishSubmit(bool automatic, const std::optional<QString>& error)
{
    submitting_ = false;
    if (!error) {
        autoTryDue_.reset();
        autoTriesLeft_ = 0;
        if (options_.lockOnSubmit) {
            if (editing_)
                cancelEdit();
            locked_ = true;
            deadlinePassed_ = false;
            status_ = QStringLiteral("Test submitted successfully");
        } else {
            status_ = QStringLiteral("Saved");
        }
        notify();
        if (options_.lockOnSubmit && actions_.afterSubmit)
            actions_.afterSubmit();
        return;
    }
    status_ = *error;
    if (automatic) {
        if (--autoTriesLeft_ > 0) {
            autoTryDue_ = clock_() + kAutoSubmitInterval;
        } else {
            // The deadline holds: no more editing, but Submit keeps working.
            if (editing_)
                cancelEdit();
            deadlinePassed_ = true;
            autosaveDue_.reset();
            alert_ = {EditorAlert::Kind::SubmitFailed, QStringLiteral("Could not submit"), kTimeUpMessage};
        }
    } else {
        alert_ = {EditorAlert::Kind::SubmitFailed, QStringLiteral("Could not submit"), *error};
    }
    notify();
}

// Modes are checked in order: editing, Format Painter, a pending paste, then filter results. The
// filter's header row is not counted. For example, filter "A1:A11" with 7 rows shown gives "7 of
// 10 records found".
QString SheetEditor::modeText() const
{
    if (editing_)
        return pointRef_ ? QStringLiteral("Point") : QStringLiteral("Edit");
    if (painter_)
        return QStringLiteral("Format Painter");
    if (clip_)
        return QStringLiteral("Select destination and press ENTER or choose Paste");
    const auto filter = settings_.find("filter");
    if (filter != settings_.end()) {
        if (const auto range = parseTwoAddressRange(textOf(*filter)); range && range->rowCount() > 1) {
            const std::vector<bool> hidden = hiddenRowFlags(cells_, settings_);
            int shown = 0;
            const int total = range->rowCount() - 1;
            for (int r = range->top + 1; r <= range->bottom; ++r)
                shown += hidden[size_t(r - 1)] ? 0 : 1;
            if (shown < total)
                return QStringLiteral("%1 of %2 records found").arg(shown).arg(total);
        }
    }
    return QStringLiteral("Ready");
}

// Counts non-empty values in the selection, taking only the top-left cell of each merge. It walks
// the selection or all stored cells, whichever is smaller. A selection with at most one value
// shows nothing. For 2 and 4 it shows Average: 3, Count: 2 and Sum: 6, joined by three no-break
// spaces.
QString SheetEditor::summaryText() const
{
    const CellRect sel = selection();
    int count = 0, numbers = 0;
    double sum = 0;
    auto visit = [&](CellAddress a, const CellRecord& r) {
        if (!sel.contains(a))
            return;
        if (auto m = mergeAt(a); m && m->topLeft() != a)
            return;
        if (r.value.isNull() || (r.value.isText() && r.value.text().isEmpty()))
            return;
        ++count;
        if (r.value.isNumber()) {
            ++numbers;
            sum += r.value.number();
        }
    };
    if (sel.cellCount() < cells_.size()) {
        for (int row = sel.top; row <= sel.bottom; ++row)
            for (int c = sel.left; c <= sel.right; ++c)
                if (const CellRecord* r = cells_.find(row, c))
                    visit({row, c}, *r);
    } else {
        cells_.forEach(visit);
    }
    if (numbers <= 1 && count <= 1)
        return {};
    const QString gap = QString(3, QChar(0x00A0));
    QStringList parts;
    if (numbers >= 1)
        parts << QStringLiteral("Average: ") + generalNumberText(sum / numbers);
    parts << QStringLiteral("Count: ") + QString::number(count);
    if (numbers >= 1)
        parts << QStringLiteral("Sum: ") + generalNumberText(sum);
    return parts.join(gap);
}

// The print-area line appears only for a non-empty string. Orientation is landscape only for the
// exact text "landscape", and the paper size defaults to Letter.
QStringList SheetEditor::pageTexts() const
{
    QStringList out;
    if (auto area = settings_.find("printArea"); area != settings_.end() && area->is_string() && !textOf(*area).isEmpty())
        out << QStringLiteral("Print area: ") + textOf(*area);
    const auto orientation = settings_.find("orientation");
    const bool landscape = orientation != settings_.end() && textOf(*orientation) == QLatin1String("landscape");
    const auto paper = settings_.find("paperSize");
    const QString size = paper != settings_.end() && paper->is_string() ? textOf(*paper) : QStringLiteral("Letter");
    out << (landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait")) + QStringLiteral(" · ") + size;
    return out;
}

// Formula text appears only in show-formulas mode, and a hidden formula on a protected sheet still
// shows its display text.
QString SheetEditor::cellText(const CellRecord& cell) const
{
    if (showFormulas_ && cell.hasFormula() && !(isProtected() && cell.hiddenFormula.value_or(false)))
        return *cell.formula;
    return displayText(cell);
}

// A missing or non-numeric zoom gives 100; otherwise the value is truncated and clamped to 10–400.
int SheetEditor::zoom() const
{
    const auto it = settings_.find("zoom");
    return it != settings_.end() && it->is_number() ? std::clamp(int(it->get<double>()), 10, 400) : 100;
}

// Rounds to the nearest ten, so 137 gives 140 and 134 gives 130. The setting is written directly,
// with no undo step and no autosave.
void SheetEditor::setZoom(int percent)
{
    const int z = std::clamp((percent + 5) / 10 * 10, 10, 400);
    if (z == zoom())
        return;
    settings_["zoom"] = z;
    dirt_.all = true;
    dirt_.layout = true;
    notify();
}

} // namespace lekhora::sheet
