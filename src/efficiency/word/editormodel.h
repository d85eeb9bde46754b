#pragma once

// The word-processor editor without widgets: the content (canonical document values), the
// selection, one command dispatcher that applies every edit and records the ribbon commands in
// `operations`, the undo history, the autosave schedule, submission and the locked state. The page
// view, the ribbon and the command line all drive it through `dispatch`; clocks are injected so
// tests and edit scripts control time.
//
// Every change is checked against the document limits before it is kept: content beyond them is
// refused with a message and the document stays as it was, so the snapshot always validates.

#include "efficiency/word/autosavescheduler.h"
#include "efficiency/word/capabilityprofile.h"
#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editorselection.h"
#include "efficiency/word/undohistory.h"

#include <QObject>

#include <functional>
#include <optional>

namespace lekhora::word {

struct TableData;

// What an autosave or submit action reports.
struct ActionOutcome {
    bool ok = false;
    QString error;   // "" on success
};
using DocumentAction = std::function<ActionOutcome(const QString& attemptId, const Json& snapshot)>;

inline const char* const kStatusReady = "Ready";
inline const char* const kStatusSaving = "Saving…";
inline const char* const kStatusSaved = "Saved";
inline const char* const kStatusSubmitting = "Submitting…";
inline const char* const kStatusSubmitted = "Test submitted successfully";

class EditorModel : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;

    // `clock`: milliseconds on a steady clock (typing merge, autosave); `wallClock`: milliseconds
    // since the epoch (the snapshot's `savedAt`). Defaults: the system's clocks.
    explicit EditorModel(Clock clock = {}, Clock wallClock = {}, QObject* parent = nullptr);

    // Opens a structured or working-matter document with a fresh history of one state; on failure
    // the content is unchanged and `error` says why.
    bool open(const Json& document, QString* error = nullptr);

    const EditorContent& content() const { return content_; }
    const Selection& selection() const { return selection_; }
    const UndoHistory& history() const { return history_; }

    // Selection changes (not recorded, never refused; positions are clamped into the content).
    void setRange(const TextRange& range);
    void setCaret(const TextPosition& caret) { setRange(TextRange(caret)); }
    void setCellSelection(const CellSelection& cells);
    void setFindRanges(const std::vector<TextRange>& ranges);
    TextPosition clamp(TextPosition p) const;
    int blockLength(int block) const;   // characters a caret can pass in a block (1 for a picture)

    // Header/footer editing ("", "header" or "footer"): Select All then takes only that block.
    // Commands (editorheaderfooter.cpp): "editHeaderFooter" {area} enters editing (the block is
    // created when absent; the caret goes to the end or the placeholder is selected),
    // "closeHeaderFooter" leaves it (an empty header or footer is removed), "headerFooterTab"
    // {back} moves between the three parts (creating them first). While editing, typing into a
    // placeholder replaces it, and Backspace/Delete across a part's edge merges the two parts.
    void setHeaderFooterEditing(const QString& area) { headerFooter_ = area; }
    // Format painter (editorsurface.cpp): "formatPainter" {sticky} copies the formatting of the
    // selection's start (or turns the painter off), "applyFormatPainter" applies it to the
    // selection or the word at the caret, "cancelFormatPainter" turns it off. "rulerIndent"
    // {marginLeft, marginRight, specialIndentMode, specialIndentAmount} sets the touched
    // paragraphs' indents from the ruler.
    bool formatPainterActive() const { return painter_.has_value(); }
    QString headerFooterEditing() const { return headerFooter_; }

    struct Result {
        bool handled = false;   // the command ran (false when refused, unknown or locked)
        bool changed = false;   // the content changed
        QString message;        // for the message area; may be empty
    };
    // Runs one command. Editing: "type" {text}, "enter", "backspace", "delete", "paste" {text},
    // "copy", "cut", "undo", "redo", "selectAll"; character: "bold", "italic", "underline",
    // "strikeThrough", "subscript", "superscript", "fontName" {family}, "fontSize" {size},
    // "increaseFontSize", "decreaseFontSize", "fontColor" {color}, "highlightColor" {color},
    // "changeCase" {mode}, "fontDialog" {run members}; paragraph: "alignLeft", "alignCenter",
    // "alignRight", "justify", "lineSpacing" {value}, "shading" {color}, "increaseIndent",
    // "decreaseIndent", "bullets", "numbering", "paragraphDialog" {alignment, attribute members};
    // insert: "pageBreak"; find and replace: "find" {what, options, selectAll, inSelection},
    // "replace" {what, with, options, all, inSelection, replaceFormat, replaceHighlight}.
    // Any command given "record": false records nothing in `operations` (keyboard shortcuts, the
    // size box, colour and font choices).
    Result dispatch(const QString& command, const Json& args = Json::object());

    // The text and formatted fragment of the last Copy or Cut.
    QString copiedText() const { return copiedText_; }
    bool hasCopiedFragment() const { return !fragment_.empty(); }
    const std::vector<Block>& copiedFragment() const { return fragment_; }

    // Capability profile (font list, size range, commands switched off).
    void setProfile(const CapabilityProfile& profile) { profile_ = profile; }
    const CapabilityProfile& profile() const { return profile_; }

    // Snapshot of the current content, `savedAt` now.
    Json snapshot() const;

    // Locking: a locked editor ignores every editing command. Editing can be locked while Submit
    // still works (time is up but the automatic submission failed).
    bool locked() const { return locked_; }
    void setLocked(bool locked);
    bool submitted() const { return submitted_; }
    bool submitting() const { return submitting_; }

    // Autosave and submission.
    void setAttemptId(const QString& id) { attemptId_ = id; }
    QString attemptId() const { return attemptId_; }
    void setAutosaveAction(DocumentAction action) { autosave_ = std::move(action); }
    void setSubmitAction(DocumentAction action) { submit_ = std::move(action); }
    void setOneTimeSubmit(bool oneTime) { oneTimeSubmit_ = oneTime; }
    QString status() const { return status_; }
    bool dirty() const { return scheduler_.dirty(); }
    std::optional<qint64> msUntilAutosave() const { return scheduler_.msUntilDue(now()); }
    // Saves when the scheduled save is due; returns whether one was made.
    bool pollAutosave();
    // Saves at once (the Save button, leaving the test, hiding the window).
    ActionOutcome saveNow();
    const std::optional<Json>& lastSavedSnapshot() const { return lastSaved_; }
    // Submits (ignored while submitting or after a one-time submit succeeded).
    ActionOutcome submit();

    qint64 now() const { return clock_(); }

Q_SIGNALS:
    void contentChanged();
    void selectionChanged();
    void statusChanged(const QString& status);
    void messageChanged(const QString& message);
    void lockedChanged(bool locked);
    void autosaveScheduled();

private:
    struct Change;
    Result runCommand(const QString& command, const Json& args, Change& change);
    QString limitProblem(const EditorContent& c) const;
    void setStatus(const QString& status);
    void noteChange();

    // Editing steps on content_ and the caret (no recording).
    TextPosition deleteRange(const TextRange& range);
    TextPosition insertText(const TextPosition& at, const QString& text, const std::optional<Run>& format);
    TextPosition splitBlock(const TextPosition& at);
    TextPosition insertFragment(const TextPosition& at, const std::vector<Block>& fragment);
    std::vector<Block> copyFragment(const TextRange& range) const;
    QString rangeText(const TextRange& range) const;
    void applyToRange(const TextRange& range, const std::function<void(Run&)>& change);
    bool allRunsIn(const TextRange& range, const std::function<bool(const Run&)>& test) const;
    Run formatAt(const TextPosition& at) const;
    void setCellText(int block, int row, int column, const QString& text);

    std::optional<Result> surfaceCommand(const QString& command, const Json& args, bool& typing);
    std::optional<Result> headerFooterCommand(const QString& command, const Json& args, bool& typing);
    Result characterCommand(const QString& command, const Json& args);
    // "find" (Find Next, or every match with "selectAll") and "replace" (one, or all with "all").
    Result findReplaceCommand(const QString& command, const Json& args);
    TextPosition insertReplacement(TextPosition at, const QString& text, const std::optional<Run>& format);
    // The Home tab's commands beyond the plain toggles: underline kinds, clear formatting, text
    // effects, list libraries and levels, indents, line-spacing actions, borders, horizontal line.
    Result homeCommand(const QString& command, const Json& args);
    static bool isHomeCommand(const QString& command, const Json& args);
    Result paragraphCommand(const QString& command, const Json& args);
    // Insert, Design and Page Layout commands (editorinsert.cpp) and the table tools
    // (editortable.cpp): tables, pictures, links, pages, header and footer designs, page numbers,
    // page size, orientation, margins, columns, watermark, page colour, line numbers.
    std::optional<Result> insertCommand(const QString& command, const Json& args);
    std::optional<Result> tableCommand(const QString& command, const Json& args);
    std::optional<int> placeBlocks(std::vector<Block> blocks, bool afterTable);
    void storeTable(int block, const TableData& table);

    Clock clock_;
    Clock wallClock_;
    EditorContent content_;
    Selection selection_;
    UndoHistory history_;
    AutosaveScheduler scheduler_;
    CapabilityProfile profile_ = fullCapabilityProfile();
    std::optional<Run> typingFormat_;
    std::vector<Block> fragment_;
    QString copiedText_;
    QString headerFooter_;
    std::optional<Run> painter_;
    bool painterSticky_ = false;
    QString attemptId_;
    DocumentAction autosave_;
    DocumentAction submit_;
    bool oneTimeSubmit_ = true;
    bool locked_ = false;
    bool submitted_ = false;
    bool submitting_ = false;
    QString status_ = QString::fromUtf8(kStatusReady);
    std::optional<Json> lastSaved_;
};

// The font-size ladder of the size steps: 1–12, 14–28 in twos, 36, 48, 72, 80–1630 in tens, 1638.
const std::vector<int>& fontSizeLadder();
int nextFontSize(double current, int direction, int minimum, int maximum);

} // namespace lekhora::word
