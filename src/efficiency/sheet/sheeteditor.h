#pragma once

#include "efficiency/sheet/cellentry.h"
#include "efficiency/sheet/recalculator.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/sheet/sheethistory.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::sheet {

// The system clipboard as the editor sees it (plain text only).
class TextClipboard {
public:
    virtual ~TextClipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

// A clipboard kept in memory (scripts, tests, and when no system clipboard exists).
class MemoryClipboard : public TextClipboard {
public:
    QString text() const override { return text_; }
    void setText(const QString& t) override { text_ = t; }

private:
    QString text_;
};

// An alert the view shows as a dialog.
struct EditorAlert {
    enum class Kind { None, Validation, SubmitFailed, ConfirmSubmit };
    Kind kind = Kind::None;
    QString title;
    QString message;
};

// What the sheet looked like before and after one change, for views that keep caches.
struct SheetDirt {
    bool all = false;                 // everything may have changed (sizes, merges, many cells)
    std::vector<CellAddress> cells;   // else these cells changed
    bool layout = false;              // sizes, hidden rows/columns, merges or settings changed
    void clear() { all = false; cells.clear(); layout = false; }
};

// The spreadsheet editor without widgets: the sheet, selection, cell editing and formula entry,
// clipboard, format painter, undo and redo, the one path every change takes (protection, the
// operations log, recalculation), autosave and submission. Time comes from an injected clock and
// nothing runs by itself: the owner calls `tick()` (a timer in the view, a "wait" step in scripts)
// and the editor does whatever has fallen due.
// Cell writes of a fill: the new record of an address, or nothing to clear it.
using FillWrites = std::vector<std::pair<CellAddress, std::optional<CellRecord>>>;
// Adds to `writes` the copy of the cell at `from` into `to`, as Fill Down, Right, Up and Left make
// it: references shifted by the distance, an empty source clearing a filled target, and a formula
// the entry check refuses left out with its address added to `refused`.
void addFillCopy(const CellStore& cells, CellAddress from, CellAddress to, FillWrites& writes, QStringList& refused);

class SheetEditor {
public:
    using Done = std::function<void(const std::optional<QString>& error)>;
    using DocumentAction = std::function<void(const SheetDocument& document, Done done)>;

    struct Options {
        SheetDocument initial;
        int baseRows = 1;
        int baseCols = 1;
        QString attemptId = QStringLiteral("offline");
        QString mode = QStringLiteral("attempt");
        bool startLocked = false;
        QString submitLabel = QStringLiteral("Submit");
        std::optional<QString> confirmation = QStringLiteral("Submit your final sheet? You cannot edit it afterward.");
        bool lockOnSubmit = true;
    };
    struct Actions {
        DocumentAction autosave;
        DocumentAction submit;
        std::function<void()> afterSubmit;
    };

    // `clock` gives milliseconds since the epoch; `session` keeps unsaved work after a failed save
    // (may be null); `clipboard` may be null (an internal memory clipboard is used).
    SheetEditor(Options options, Actions actions, std::function<qint64()> clock = {},
                storage::KeyValueStore* session = nullptr, TextClipboard* clipboard = nullptr);
    ~SheetEditor();
    SheetEditor(const SheetEditor&) = delete;
    SheetEditor& operator=(const SheetEditor&) = delete;

    // Called after every change of state the view should show (also from asynchronous answers).
    void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

    // ---- The sheet
    const CellStore& cells() const { return cells_; }
    const QStringList& merges() const { return merges_; }
    const nlohmann::ordered_json& settings() const { return settings_; }
    const QStringList& operations() const { return operations_; }
    bool isProtected() const;
    int extentRows() const;
    int lastShownRow() const;
    // Changes since the view last took them.
    SheetDirt takeDirt();

    // ---- Selection
    CellAddress anchor() const { return anchor_; }
    CellAddress focus() const { return focus_; }
    CellRect selection() const;        // expanded over merged ranges
    CellAddress activeCell() const;    // the focus, or its merged range's top-left cell
    std::optional<CellRect> mergeAt(CellAddress a) const;
    void select(CellAddress anchor, CellAddress focus);
    void selectCell(CellAddress a, bool extend = false);
    void selectColumns(int fromCol, int toCol);
    void selectRows(int fromRow, int toRow);
    void selectAll();
    void moveSelection(int dRow, int dCol, bool extend);
    QString nameBoxText() const;
    // Enter in the Name Box: a defined name, a cell or a range; false (with the message shown)
    // for anything else.
    bool goTo(const QString& text);

    // ---- Cell editing
    bool isEditing() const { return editing_.has_value(); }
    CellAddress editCell() const { return editing_ ? editing_->cell : CellAddress{}; }
    bool editFromFormulaBar() const { return editing_ && editing_->fromFormulaBar; }
    const QString& editText() const { return editText_; }
    int editCaret() const { return caret_; }
    // Starts editing the active cell: with `replaceWith` its content is replaced by that text,
    // otherwise the cell's formula or value is kept. False when refused (locked, protected).
    bool startEdit(std::optional<QString> replaceWith = std::nullopt, bool fromFormulaBar = false);
    // The editor's text, caret and selected span changed (typing in the cell or the formula bar).
    void setEditText(const QString& text, int caret, int selectionStart = -1, int selectionLength = 0);
    // Commits; the selection then moves by (dRow, dCol). False when the entry was refused (the
    // editor stays open and a message or an alert says why).
    bool commitEdit(int dRow = 0, int dCol = 0);
    void cancelEdit();
    // The text shown in the formula bar for the active cell (or the edit text while editing).
    QString formulaBarText() const;
    // Pointing: while a formula is typed at a point that takes a reference, pressing on a cell
    // inserts its address and dragging widens it. False when the press is not a pointing press.
    bool canPoint() const;
    bool pointAt(CellAddress from, CellAddress to);
    bool isPointing() const { return pointRef_.has_value(); }
    // Formula completion.
    QStringList completions() const;
    int completionIndex() const { return completionIndex_; }
    void moveCompletion(int delta);
    bool applyCompletion(int index = -1);
    void hideCompletion() { completionHidden_ = true; notify(); }
    // References outlined while a formula is edited: rectangle and its colour index (0–5).
    std::vector<std::pair<CellRect, int>> referenceHighlights() const;

    // ---- Keyboard (grid focused, no edit open). Returns true when the key was used.
    bool keyPress(int key, int modifiers, const QString& text);
    // Keys while the in-cell editor or the formula bar is editing (Enter, Tab, Escape, Up, Down).
    bool editorKeyPress(int key, int modifiers);

    // ---- Commands
    void copy(bool cut = false);
    // Ctrl+V: the internal clipboard if set, else the system clipboard's text.
    void paste(bool fromKeyboard = true);
    void pasteText(const QString& text);
    void pasteValues();
    void pasteFormatting();
    bool hasInternalClipboard() const { return clip_.has_value(); }
    // The copied cells (row by row over `rect`), for Paste Special; nullopt when nothing was copied.
    struct CopiedCells {
        CellRect rect;
        std::vector<CellRecord> records;
    };
    std::optional<CopiedCells> copiedCells() const
    {
        return clip_ ? std::optional<CopiedCells>(CopiedCells{clip_->rect, clip_->records}) : std::nullopt;
    }
    void clearContents();
    void toggleStyle(const QString& field);   // bold, italic, underline
    // Applies a style change to the selection's cells (the seam ribbon commands use). Refused with
    // a message when it would make the sheet hold more cells than a document may.
    bool formatSelection(const QString& operation, const std::function<void(CellRecord&)>& apply);
    // The cells a format of `target` touches: all of them, or when that would make the sheet hold
    // too many cells, the existing ones and those inside the used extent; a message when even
    // that is too many.
    std::optional<QString> cellCountProblem(const CellRect& target, std::vector<CellAddress>& out) const;
    void fillDown();
    void fillRight();
    void startFormatPainter(bool sticky);
    void stopFormatPainter();
    bool formatPainterOn() const { return painter_.has_value(); }
    void paintFormat(const CellRect& target);
    void setColumnWidthPixels(int col, int pixels);
    void setRowHeightPixels(int row, int pixels);
    void setZoom(int percent);
    int zoom() const;
    void toggleShowFormulas() { showFormulas_ = !showFormulas_; notify(); }
    bool showFormulas() const { return showFormulas_; }
    // Picks a list choice into the active cell (data validation drop-down).
    void pickChoice(const QString& choice);
    // Records a command name in the log without changing the sheet.
    void logOperation(const QString& name);
    // A dialog a key asked for ("formatCells", "find", "replace", "comment", "insertFunction",
    // "filter", "flashFill"); the frame's dialog host takes it.
    std::function<void(const QString& dialog)> dialogRequested;

    // The one path of every change. `mutate` edits the sheet in place; `changed` names the cells
    // it changed (nullopt: unknown, recalculate everything); `rows` the rows it touched, for undo
    // (nullopt: any). Returns false when refused (locked or protected).
    struct Change {
        QString operation;
        std::function<void(CellStore&, QStringList& merges, nlohmann::ordered_json& settings)> mutate;
        bool allowedOnProtected = false;
        std::optional<std::vector<CellAddress>> changed;
        bool settingsChanged = false;
        bool layoutChanged = false;
    };
    bool applyChange(const Change& change);
    // A change under one operation name that writes each listed cell (or clears it, for nothing).
    static Change cellWritesChange(const QString& operation, FillWrites writes);
    void undo();
    void redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    const SheetHistory& history() const { return history_; }

    // ---- Saving and submitting
    SheetDocument buildDocument();
    void saveNow();
    // When the next autosave falls due (ms since the epoch), if one is pending.
    std::optional<qint64> autosaveDue() const { return autosaveDue_; }
    // Runs what has fallen due by the clock: autosave, automatic submission tries.
    void tick();
    // The Submit button: commits an open edit, then asks for confirmation (an alert) or submits.
    void pressSubmit();
    void confirmSubmit();
    // Time is up: tries to submit automatically (1.2 s later, up to six tries 2.5 s apart).
    void setAutoSubmit(bool on);
    bool submitting() const { return submitting_; }
    // Seen after all automatic tries failed: editing stays closed, Submit still works.
    bool deadlinePassed() const { return deadlinePassed_; }
    bool locked() const { return locked_ || deadlinePassed_; }
    bool submittedLocked() const { return locked_; }
    const QString& submitLabel() const { return options_.submitLabel; }
    bool showSubmittingNotice() const { return submitting_; }
    int changeCounter() const { return changeCounter_; }
    QString sessionKey() const;

    // ---- What the view shows
    const QString& status() const { return status_; }
    const QString& message() const { return message_; }
    void clearMessage() { message_.clear(); notify(); }
    void showMessage(const QString& m) { message_ = m; notify(); }
    const EditorAlert& alert() const { return alert_; }
    // The view answers an alert: Retry (validation) or OK/Cancel/Not yet.
    void answerAlert(bool accept);
    // The status bar's mode text: Edit, Point, Format Painter, the clipboard hint, records found, Ready.
    QString modeText() const;
    // The status bar's page texts: "Print area: A1:D9" when one is set, then "Portrait · Letter".
    QStringList pageTexts() const;
    // "Average: … Count: … Sum: …" for the selection, or empty.
    QString summaryText() const;
    // The text a cell shows (display text, or its formula while Show Formulas is on).
    QString cellText(const CellRecord& cell) const;

    static const QString kProtectedMessage;

private:
    struct Editing {
        CellAddress cell;
        bool fromFormulaBar = false;
        QString original;
    };
    struct Clip {
        CellRect rect;
        std::vector<CellRecord> records;   // row by row
        bool cut = false;
    };
    // The copied cells placed from the active cell on (those that fall inside the sheet), for
    // pasting only their values or only their formatting; nullopt with a message when nothing
    // has been copied or the editor is locked.
    std::optional<std::vector<std::pair<CellAddress, CellRecord>>> clipPlacedAtActiveCell();
    struct Painter {
        CellRecord style;
        bool sticky = false;
    };
    struct PointRef {
        int start = 0;
        int length = 0;
        CellAddress from;
    };

    void notify();
    void markChanged();
    void scheduleAutosave();
    void finishSave(const std::optional<QString>& error, qint64 startedAt, int cellCount);
    void restoreState(const SheetState& s);
    void restoreUnsavedWork();
    void submit(bool automatic);
    void finishSubmit(bool automatic, const std::optional<QString>& error);
    bool cellUnlocked(CellAddress a) const;
    bool rectUnlocked(const CellRect& r) const;
    void pasteInternal();
    void fill(bool down);
    double nowSerial() const;

    Options options_;
    Actions actions_;
    std::function<qint64()> clock_;
    storage::KeyValueStore* session_ = nullptr;
    std::unique_ptr<MemoryClipboard> ownClipboard_;
    TextClipboard* clipboard_ = nullptr;
    std::function<void()> listener_;

    CellStore cells_;
    QStringList merges_;
    nlohmann::ordered_json settings_;
    QStringList operations_;
    Recalculator calc_;
    SheetHistory history_;
    SheetStateTaker taker_;
    SheetDirt dirt_;

    CellAddress anchor_{1, 0};
    CellAddress focus_{1, 0};
    std::optional<Editing> editing_;
    QString editText_;
    int caret_ = 0;
    int editSelStart_ = -1;
    int editSelLength_ = 0;
    std::optional<PointRef> pointRef_;
    int completionIndex_ = 0;
    bool completionHidden_ = false;
    std::optional<Clip> clip_;
    std::optional<Painter> painter_;
    bool showFormulas_ = false;

    QString status_ = QStringLiteral("Ready");
    QString message_;
    EditorAlert alert_;
    bool locked_ = false;
    bool deadlinePassed_ = false;
    int changeCounter_ = 0;
    std::optional<qint64> autosaveDue_;
    std::optional<qint64> lastSaveAt_;
    int lastSavedCells_ = 0;
    int saveGeneration_ = 0;
    bool submitting_ = false;
    bool autoSubmit_ = false;
    int autoTriesLeft_ = 0;
    std::optional<qint64> autoTryDue_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lekhora::sheet
