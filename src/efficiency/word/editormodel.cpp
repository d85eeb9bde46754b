/*
 * Keeps an editable document in memory and applies named editing commands to it, with the caret or
 * selection, a pending typing format, undo history, autosave scheduling and submission. Every
 * command goes through dispatch, which copies the content and selection first and restores them if
 * runCommand declines the command or the result breaks a size limit. Otherwise dispatch records
 * the operation name, adds an undo step and schedules an autosave. runCommand handles typing,
 * deleting, clipboard and history itself through insertText, splitBlock, deleteRange, copyFragment
 * and insertFragment, and passes formatting commands to characterCommand and paragraphCommand.
 * Positions count UTF-16 units within a text block; a non-text block has length 1.
 */
#include "efficiency/word/editormodel.h"

#include "efficiency/word/changecase.h"
#include "efficiency/word/documentformat.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/fontlist.h"
#include "efficiency/word/measurement.h"
#include "efficiency/word/ribboncommands.h"
#include "efficiency/word/tableops.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// User-facing messages that limitProblem returns; dispatch shows the chosen one after putting back
// the content from before the command.
const char* const kTooManyBlocks = "The document cannot hold more than 1000 paragraphs; nothing was added.";
const char* const kTooMuchText = "The document cannot hold more text; nothing was added.";
const char* const kTooManyRuns = "The document has too many changes of formatting; the change was not made.";
const char* const kTooLarge = "The document has reached its size limit; the change was not made.";

// paragraphCommand uses this to skip blocks that are not text for every command except alignment;
// it currently asks exactly what isTextBlock asks.
bool isParagraphLike(const Block& b)
{
    return isTextBlock(b);
}

// Runs of a text block after an edit: canonical values, no run longer than the run limit, empty
// runs dropped and equal neighbours joined.
std::vector<Run> tidyRuns(const std::vector<Run>& runs)
{
    // Each run's text is held aside and cleared while canonicalRun normalises the formatting, then
    // put back, so the text is not altered by canonicalisation.
    std::vector<Run> pieces;
    pieces.reserve(runs.size());
    for (const Run& r : runs) {
        Run c = r;
        const QString text = c.text;
        c.text.clear();
        c = canonicalRun(c);
        if (text.size() <= kMaxRunText) {
            c.text = text;
            pieces.push_back(c);
            continue;
        }
        // An over-long run is cut into pieces of at most kMaxRunText units. If a piece would end
        // on a high surrogate and more text follows, it is one unit shorter so the surrogate pair
        // stays in the next piece. With a limit of N and a high surrogate at index N-1, the first
        // piece is N-1 units long.
        for (int at = 0; at < text.size();) {
            int length = std::min<int>(kMaxRunText, int(text.size()) - at);
            if (at + length < text.size() && text.at(at + length - 1).isHighSurrogate())
                --length;
            Run part = c;
            part.text = text.mid(at, length);
            pieces.push_back(part);
            at += length;
        }
    }
    // All pieces go through joinedRuns, which drops empty runs and joins equal neighbours; the
    // long-text pieces have equal formatting, but joining them is left to joinedRuns.
    return joinedRuns(pieces);
}

// Splits the runs so that one starts at `offset`; returns its index (runs.size() at the end).
size_t splitRunsAt(std::vector<Run>& runs, int offset)
{
    // start is the offset where run i begins. An offset already at a run boundary returns that run
    // without splitting; one inside a run cuts it in two. Example: runs "ab","cde" and offset 3
    // give "ab","c","de" and return 2; offset 2 returns 1 with no split; offset 0 returns 0. An
    // offset at or past the end returns runs.size(), which callers use as an end iterator.
    int start = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const int length = int(runs[i].text.size());
        if (offset == start)
            return i;
        if (offset < start + length) {
            Run tail = runs[i];
            tail.text = runs[i].text.mid(offset - start);
            runs[i].text.truncate(offset - start);
            runs.insert(runs.begin() + qsizetype(i) + 1, tail);
            return i + 1;
        }
        start += length;
    }
    return runs.size();
}

// Characters of text typed or pasted: line breaks kept as "\n", tabs kept, other control
// characters dropped.
QString cleanText(const QString& text)
{
    // A CR or CRLF pair becomes one "\n", and U+2028 and U+2029 become "\n" as well. Other control
    // and format characters are dropped, except the two joiners U+200C and U+200D. Example:
    // "a\r\nb\rc" becomes "a\nb\nc".
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QChar(0x2028) || c == QChar(0x2029)) {
            out += QLatin1Char('\n');
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || !(c.category() == QChar::Other_Control
                                                                          || c.category() == QChar::Other_Format)) {
            out += c;
        } else if (c.category() == QChar::Other_Format && c.unicode() >= 0x200C && c.unicode() <= 0x200D) {
            out += c;   // joiners shape Devanagari conjuncts
        }
    }
    return out;
}

// simplified() trims the ends and reduces each run of whitespace to one space. paste uses this so
// that clipboard text differing from the last copy only in spacing or line endings still counts as
// the same text.
QString collapseSpace(const QString& text) { return text.simplified(); }

// Reads the run flag that a toggle command sets; names that are not toggle commands read as off.
bool toggledOn(const Run& r, const QString& command)
{
    if (command == QLatin1String("bold"))
        return r.bold;
    if (command == QLatin1String("italic"))
        return r.italic;
    if (command == QLatin1String("underline"))
        return r.underline;
    if (command == QLatin1String("strikeThrough"))
        return r.strike;
    if (command == QLatin1String("subscript"))
        return r.subscript;
    if (command == QLatin1String("superscript"))
        return r.superscript;
    return false;
}

// Turning a mark on also clears the mark it excludes: underline sets its style to "single", strike
// clears double strike, and subscript and superscript clear each other. Turning a mark off touches
// only that mark. Unknown command names change nothing.
void setToggle(Run& r, const QString& command, bool on)
{
    if (command == QLatin1String("bold"))
        r.bold = on;
    else if (command == QLatin1String("italic"))
        r.italic = on;
    else if (command == QLatin1String("underline")) {
        r.underline = on;
        r.underlineStyle = on ? std::optional<QString>(QStringLiteral("single")) : std::nullopt;
    } else if (command == QLatin1String("strikeThrough")) {
        r.strike = on;
        if (on)
            r.doubleStrike = false;
    } else if (command == QLatin1String("subscript")) {
        r.subscript = on;
        if (on)
            r.superscript = false;
    } else if (command == QLatin1String("superscript")) {
        r.superscript = on;
        if (on)
            r.subscript = false;
    }
}

// A colour argument: six hex digits (with or without "#"), or null for "no colour".
std::optional<std::optional<QString>> colourArgument(const Json& args)
{
    // Three outcomes are possible. A missing or null "color" gives an engaged optional holding no
    // colour, which means clear the colour. Text that is not six hex digits gives an empty outer
    // optional, which callers report as an error. Valid text gives the digits in upper case
    // without "#"; "#ff8800" becomes "FF8800".
    const auto it = args.find("color");
    if (it == args.end() || it->is_null())
        return std::optional<QString>();
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch m = hex.match(jsonString(*it));
    if (!m.hasMatch())
        return std::nullopt;
    return std::optional<QString>(m.captured(1).toUpper());
}

} // namespace

// --- font sizes ---------------------------------------------------------------------------------

const std::vector<int>& fontSizeLadder()
{
    // Built once, in ascending order, which nextFontSize relies on: 1 to 12 by ones, 14 to 28 by
    // twos, 36, 48, 72, 80 to 1630 by tens, and 1638.
    static const std::vector<int> ladder = [] {
        std::vector<int> l;
        for (int s = 1; s <= 12; ++s)
            l.push_back(s);
        for (int s = 14; s <= 28; s += 2)
            l.push_back(s);
        l.push_back(36);
        l.push_back(48);
        l.push_back(72);
        for (int s = 80; s <= 1630; s += 10)
            l.push_back(s);
        l.push_back(1638);
        return l;
    }();
    return ladder;
}

// Only ladder sizes inside [minimum, maximum] are candidates. Going up returns the first size
// strictly above current, going down the last size strictly below it, and at either end it stays
// on the largest or smallest candidate. Examples: 11 up gives 12, 13 up gives 14, 13 down gives
// 12, 11.5 up gives 12. If no ladder size lies in range, current clamped to the range is returned.
int nextFontSize(double current, int direction, int minimum, int maximum)
{
    std::vector<int> sizes;
    for (int s : fontSizeLadder())
        if (s >= minimum && s <= maximum)
            sizes.push_back(s);
    if (sizes.empty())
        return int(std::clamp<double>(current, minimum, maximum));
    if (direction > 0) {
        for (int s : sizes)
            if (s > current)
                return s;
        return sizes.back();
    }
    for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
        if (*it < current)
            return *it;
    return sizes.front();
}

// --- model --------------------------------------------------------------------------------------

struct EditorModel::Change {
    // Set by runCommand or surfaceCommand for keystroke-like edits (type, backspace, delete);
    // dispatch passes it to history_.record with the time.
    bool typing = false;
};

// Without an injected clock, a started QElapsedTimer is held by a shared_ptr, so copies of the
// lambda keep it alive. now() and the autosave scheduler use clock_, while wallClock_ gives the
// epoch milliseconds stamped into snapshots. The model starts with one empty paragraph, so clamp
// and other code always have a block to land on, and history starts from that state.
EditorModel::EditorModel(Clock clock, Clock wallClock, QObject* parent) : QObject(parent)
{
    if (!clock) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        clock = [timer] { return timer->elapsed(); };
    }
    if (!wallClock)
        wallClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    clock_ = std::move(clock);
    wallClock_ = std::move(wallClock);
    Block empty;
    empty.runs.push_back(nullRun());
    content_.appendBlock(canonicalBlock(empty, 0));
    history_.reset(content_, selection_.range);
}

bool EditorModel::open(const Json& document, QString* error)
{
    // If loading fails, the current content is left as it was and the error is written only when a
    // pointer is given. On success the caret, typing format, undo history and autosave schedule
    // all restart. noteChange is not called, so opening a document schedules no save.
    LoadResult loaded = loadDocument(document);
    if (!loaded.content) {
        if (error)
            *error = loaded.error;
        return false;
    }
    content_ = std::move(*loaded.content);
    selection_ = Selection{};
    typingFormat_.reset();
    history_.reset(content_, selection_.range);
    scheduler_ = AutosaveScheduler{};
    Q_EMIT contentChanged();
    Q_EMIT selectionChanged();
    return true;
}

// Text blocks measure their text in UTF-16 units. Any other block has length 1, so offset 0 is
// before it and 1 is after it. An index out of range reads as 0.
int EditorModel::blockLength(int block) const
{
    if (block < 0 || block >= content_.blockCount())
        return 0;
    const Block& b = content_.block(block);
    return isTextBlock(b) ? int(blockText(b).size()) : 1;
}

// Requires at least one block; the constructor and deleteRange keep that true. A cell position is
// kept only in a table block. There its row and column are clamped to the table, a cell covered by
// a merge moves to the cell that owns it, and the offset is clamped to that cell's text. Any other
// position drops its row and column to -1 and is clamped to the block's length.
TextPosition EditorModel::clamp(TextPosition p) const
{
    p.block = std::clamp(p.block, 0, content_.blockCount() - 1);
    const Block& b = content_.block(p.block);
    if (p.inCell() && b.type == QLatin1String("table")) {
        const Json& rows = b.attrs["rows"];
        p.row = std::clamp(p.row, 0, int(rows.size()) - 1);
        p.column = std::clamp(p.column, 0, int(rows[size_t(p.row)].size()) - 1);
        // A position covered by a merged neighbour belongs to that neighbour.
        const Json& formats = b.attrs.value("cellFormats", Json::array());
        if (size_t(p.row) < formats.size() && size_t(p.column) < formats[size_t(p.row)].size()
            && formats[size_t(p.row)][size_t(p.column)].is_object()
            && formats[size_t(p.row)][size_t(p.column)].value("merged", Json(false)) == true) {
            const TableGrid grid = tableGrid(tableFromAttrs(b.attrs));
            if (const int owner = grid.cellAt(p.row, p.column); owner >= 0) {
                p.row = grid.cells[size_t(owner)].row;
                p.column = grid.cells[size_t(owner)].column;
            }
        }
        p.offset = std::clamp(p.offset, 0, int(jsonString(rows[size_t(p.row)][size_t(p.column)]).size()));
        return p;
    }
    p.row = p.column = -1;
    p.offset = std::clamp(p.offset, 0, blockLength(p.block));
    return p;
}

// After clamping, an anchor in a different cell from the focus, or inside a cell while the focus
// is not, is moved onto the focus. A new caret also ends the cell selection, the find highlights
// and any pending typing format.
void EditorModel::setRange(const TextRange& range)
{
    selection_.range = TextRange(clamp(range.anchor), clamp(range.focus));
    if (selection_.range.anchor.inCell() != selection_.range.focus.inCell()
        || (selection_.range.anchor.inCell()
            && (selection_.range.anchor.block != selection_.range.focus.block
                || selection_.range.anchor.row != selection_.range.focus.row
                || selection_.range.anchor.column != selection_.range.focus.column)))
        selection_.range.anchor = selection_.range.focus;   // a text range never spans cells
    selection_.cells = {};
    selection_.findRanges.clear();
    typingFormat_.reset();
    Q_EMIT selectionChanged();
}

// Leaves the text range and typing format alone and drops find highlights, so characterCommand and
// paragraphCommand see only the cells.
void EditorModel::setCellSelection(const CellSelection& cells)
{
    selection_.cells = cells;
    selection_.findRanges.clear();
    Q_EMIT selectionChanged();
}

// Each range is clamped like the caret. Setting find ranges ends any cell selection, so formatting
// commands then apply to these ranges.
void EditorModel::setFindRanges(const std::vector<TextRange>& ranges)
{
    selection_.findRanges.clear();
    for (const TextRange& r : ranges)
        selection_.findRanges.push_back(TextRange(clamp(r.anchor), clamp(r.focus)));
    selection_.cells = {};
    Q_EMIT selectionChanged();
}

// The timestamp comes from wallClock_, so an injected clock gives fixed stamps.
Json EditorModel::snapshot() const
{
    return writeSnapshot(content_, isoTimestamp(wallClock_()));
}

void EditorModel::setLocked(bool locked)
{
    // Signals only when the value changes; setStatus below follows the same rule.
    if (locked_ == locked)
        return;
    locked_ = locked;
    Q_EMIT lockedChanged(locked_);
}

void EditorModel::setStatus(const QString& status)
{
    if (status_ == status)
        return;
    status_ = status;
    Q_EMIT statusChanged(status_);
}

// autosaveScheduled is emitted only when no save was pending before, so a burst of edits inside
// one autosave window signals once while the scheduler still sees every change time.
void EditorModel::noteChange()
{
    const bool wasPending = scheduler_.pending();
    scheduler_.noteChange(now());
    if (!wasPending)
        Q_EMIT autosaveScheduled();
}

// Checks run in a fixed order and the first one that fails decides the message: block count, total
// text, total runs, runs in any single block, then the size of the JSON form. An empty string
// means the content fits.
QString EditorModel::limitProblem(const EditorContent& c) const
{
    if (c.blockCount() > kMaxBlocks)
        return QString::fromUtf8(kTooManyBlocks);
    if (c.textLength() > kMaxDocumentText)
        return QString::fromUtf8(kTooMuchText);
    if (c.runCount() > kMaxRunsPerDocument)
        return QString::fromUtf8(kTooManyRuns);
    for (const BlockSize& s : c.sizes)
        if (s.runs > kMaxRunsPerBlock)
            return QString::fromUtf8(kTooManyRuns);
    if (c.jsonLength() > kMaxDocumentJson)
        return QString::fromUtf8(kTooLarge);
    return {};
}

EditorModel::Result EditorModel::dispatch(const QString& command, const Json& argsIn)
{
    // Arguments that are not an object are treated as an empty object. A "record" value of exactly
    // false keeps the command out of the operations list, and the key is erased so that no command
    // handler sees it.
    Json args = argsIn.is_object() ? argsIn : Json::object();
    const bool record = !(args.contains("record") && args["record"] == false);
    args.erase("record");
    Result result;
    // While locked only selectAll and copy run; every other command returns an unhandled,
    // unchanged result with no message.
    const bool viewOnly = command == QLatin1String("selectAll") || command == QLatin1String("copy");
    if (locked_ && !viewOnly)
        return result;
    if (isKnownCommand(command) && !profile_.isCommandAvailable(command)) {
        result.message = QStringLiteral("This command is not available in this test.");
        Q_EMIT messageChanged(result.message);
        return result;
    }

    // Full copies of the content and selection, so any command that fails after editing part way,
    // and any edit over the limits, can be undone here without involving the undo history.
    const EditorContent before = content_;
    const Selection selectionBefore = selection_;
    Change change;
    result = runCommand(command, args, change);
    if (!result.handled) {
        content_ = before;
        selection_ = selectionBefore;
        if (!result.message.isEmpty())
            Q_EMIT messageChanged(result.message);
        return result;
    }
    // A handled command whose result breaks a limit is reported as unhandled and unchanged, with
    // the limit message.
    if (const QString problem = limitProblem(content_); !problem.isEmpty()) {
        content_ = before;
        selection_ = selectionBefore;
        result = {false, false, problem};
        Q_EMIT messageChanged(result.message);
        return result;
    }

    // The operations list keeps each name once, stops growing at kMaxOperations, and never
    // includes undo, redo, view or selection commands. Names that are not known commands go
    // through recordedOperation, and an empty result is not recorded.
    const bool history = command == QLatin1String("undo") || command == QLatin1String("redo");
    const QString operation = isKnownCommand(command) ? command : recordedOperation(command);
    if (!history && record && !operation.isEmpty() && !isViewOrSelectionCommand(operation)
        && !content_.operations.contains(operation) && content_.operations.size() < kMaxOperations)
        content_.operations += operation;

    // Changed means different content; caret moves alone do not count, so they create no undo step
    // and no autosave.
    result.changed = !content_.sameAs(before);
    if (!history && result.changed)
        history_.record(content_, selection_.range, change.typing, now());
    // Undo and redo always schedule a save and signal a content change, even when there was
    // nothing to undo, and they drop the header or footer that selectAll would otherwise target.
    if (result.changed || history) {
        if (history)
            headerFooter_.clear();
        noteChange();
        Q_EMIT contentChanged();
    }
    Q_EMIT selectionChanged();
    if (!result.message.isEmpty())
        Q_EMIT messageChanged(result.message);
    return result;
}

EditorModel::Result EditorModel::runCommand(const QString& command, const Json& args, Change& change)
{
    // surfaceCommand and insertCommand are asked first and may claim any name, including ones
    // handled below; the built-in commands only run when both return nothing.
    Result r{true, false, {}};
    TextRange& range = selection_.range;

    if (auto done = surfaceCommand(command, args, change.typing))
        return *done;
    if (auto done = insertCommand(command, args))
        return *done;
    // An empty result after cleaning is handled but changes nothing. A selection is deleted first,
    // then each line after the first starts a new block. Example: "ab\ncd" typed at offset 3 of
    // "hello" gives "helab" and "cdlo", with the caret at offset 2 of the second block. The
    // pending typing format stays set afterwards, so further keystrokes continue in it.
    if (command == QLatin1String("type")) {
        const QString text = cleanText(jsonString(args.value("text", Json(""))));
        if (text.isEmpty())
            return r;
        change.typing = true;
        const std::optional<Run> format = typingFormat_;
        TextPosition at = range.collapsed() ? range.focus : deleteRange(range);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                at = splitBlock(at);
            if (!lines[i].isEmpty())
                at = insertText(at, lines[i], format);
        }
        range = TextRange(at);
        typingFormat_ = format;
        return r;
    }
    // Inside a table cell Enter adds a "\n" to the cell text, because a cell cannot be split into
    // blocks; elsewhere the block is split.
    if (command == QLatin1String("enter")) {
        TextPosition at = range.collapsed() ? range.focus : deleteRange(range);
        range = TextRange(at.inCell() ? insertText(at, QStringLiteral("\n"), std::nullopt) : splitBlock(at));
        return r;
    }
    // With a selection both keys delete it. Otherwise the target range covers one character, or
    // both halves of a surrogate pair. At the start or end of a cell nothing happens, since edits
    // never cross cells. In the body, Backspace at offset 0 joins the block onto the end of the
    // previous one and Delete at the end joins the next block on; at the very start or end of the
    // document nothing happens. A non-text block has length 1, so a single Backspace after a
    // picture removes it.
    if (command == QLatin1String("backspace") || command == QLatin1String("delete")) {
        change.typing = true;
        if (!range.collapsed()) {
            range = TextRange(deleteRange(range));
            return r;
        }
        TextPosition at = range.focus;
        const bool back = command == QLatin1String("backspace");
        TextRange target(at, at);
        if (at.inCell()) {
            const QString cell = jsonString(content_.block(at.block).attrs["rows"][size_t(at.row)][size_t(at.column)]);
            if (back && at.offset > 0)
                target.anchor.offset = at.offset - (at.offset >= 2 && cell.at(at.offset - 1).isLowSurrogate() ? 2 : 1);
            else if (!back && at.offset < cell.size())
                target.focus.offset = at.offset + (cell.at(at.offset).isHighSurrogate() ? 2 : 1);
            else
                return r;
        } else if (back) {
            if (at.offset > 0) {
                const QString text = blockText(content_.block(at.block));
                const bool pair = isTextBlock(content_.block(at.block)) && at.offset >= 2
                                  && text.at(at.offset - 1).isLowSurrogate();
                target.anchor.offset = at.offset - (pair ? 2 : 1);
            } else if (at.block > 0) {
                target.anchor = {at.block - 1, blockLength(at.block - 1)};
            } else {
                return r;
            }
        } else {
            const int length = blockLength(at.block);
            if (at.offset < length) {
                const QString text = blockText(content_.block(at.block));
                const bool pair = isTextBlock(content_.block(at.block)) && text.at(at.offset).isHighSurrogate();
                target.focus.offset = at.offset + (pair ? 2 : 1);
            } else if (at.block + 1 < content_.blockCount()) {
                target.focus = {at.block + 1, 0};
            } else {
                return r;
            }
        }
        range = TextRange(deleteRange(target));
        return r;
    }
    // With a header or footer active, the first block of that type is selected by itself.
    // Otherwise header and footer blocks are trimmed from both ends, always keeping at least one
    // block. Example: header, paragraph, paragraph, footer selects from {1,0} to the end of block
    // 2. Only this second path clears the cell and find selections.
    if (command == QLatin1String("selectAll")) {
        int first = 0;
        int last = content_.blockCount() - 1;
        if (!headerFooter_.isEmpty()) {
            for (int i = 0; i < content_.blockCount(); ++i)
                if (content_.block(i).type == headerFooter_) {
                    range = TextRange({i, 0}, {i, blockLength(i)});
                    return r;
                }
        }
        const auto edge = [&](int i) {
            const QString& t = content_.block(i).type;
            return t == QLatin1String("header") || t == QLatin1String("footer");
        };
        while (first < last && edge(first))
            ++first;
        while (last > first && edge(last))
            --last;
        range = TextRange({first, 0}, {last, blockLength(last)});
        selection_.cells = {};
        selection_.findRanges.clear();
        return r;
    }
    // An empty selection is refused with a message. The formatted fragment and its plain text are
    // both kept; paste compares against the plain text to decide whether the clipboard still holds
    // this copy.
    if (command == QLatin1String("copy") || command == QLatin1String("cut")) {
        const bool cut = command == QLatin1String("cut");
        if (range.collapsed()) {
            r.handled = false;
            r.message = cut ? QStringLiteral("Nothing selected to cut.") : QStringLiteral("Nothing selected to copy.");
            return r;
        }
        fragment_ = copyFragment(range);
        copiedText_ = rangeText(range);
        if (cut)
            range = TextRange(deleteRange(range));
        r.message = cut ? QStringLiteral("Cut to clipboard.") : QStringLiteral("Copied to clipboard.");
        return r;
    }
    // The stored fragment, with its formatting, is used when one exists and either no text was
    // passed or the passed text matches the last copy apart from whitespace. Otherwise the cleaned
    // text is pasted as plain lines, one block per line. With no fragment and no text the command
    // is refused. The deletion of a selection happens only after these checks.
    if (command == QLatin1String("paste")) {
        const auto textIt = args.find("text");
        const bool readable = textIt != args.end() && textIt->is_string();
        const QString clip = readable ? cleanText(jsonString(*textIt)) : QString();
        const bool own = !fragment_.empty() && (!readable || collapseSpace(clip) == collapseSpace(copiedText_));
        if (!own && clip.isEmpty()) {
            r.handled = false;
            r.message = QStringLiteral("Use Ctrl+V to paste text from your clipboard.");
            return r;
        }
        TextPosition at = range.collapsed() ? range.focus : deleteRange(range);
        if (own) {
            at = insertFragment(at, fragment_);
            r.message = QStringLiteral("Pasted.");
        } else {
            const QStringList lines = clip.split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    at = splitBlock(at);
                if (!lines[i].isEmpty())
                    at = insertText(at, lines[i], std::nullopt);
            }
            r.message = QStringLiteral("Pasted plain text.");
        }
        range = TextRange(at);
        return r;
    }
    // The restored caret is clamped because the stored caret may not fit the restored content
    // exactly. If there is nothing to undo or redo the command is still handled.
    if (command == QLatin1String("undo") || command == QLatin1String("redo")) {
        std::optional<UndoState> state = command == QLatin1String("undo") ? history_.undo() : history_.redo();
        if (!state)
            return r;
        content_ = state->content;
        range = TextRange(clamp(state->caret.anchor), clamp(state->caret.focus));
        selection_.cells = {};
        selection_.findRanges.clear();
        return r;
    }
    // A page break in a cell is refused; the deletion just made is undone by dispatch's rollback
    // because the result is unhandled. Otherwise the block is split and the break is inserted at
    // the tail's index. Example: a caret in block 2 splits it into blocks 2 and 3, the break
    // becomes block 3, the tail moves to 4, and the caret goes to {4,0}.
    if (command == QLatin1String("pageBreak")) {
        TextPosition at = range.collapsed() ? range.focus : deleteRange(range);
        if (at.inCell()) {
            r.handled = false;
            r.message = QStringLiteral("A page break cannot be put inside a table.");
            return r;
        }
        at = splitBlock(at);   // the break goes between the two halves
        Block br;
        br.type = QStringLiteral("page-break");
        br.runs.push_back(nullRun());
        br.attrs = Json::object({{"kind", "page"}});
        content_.insertBlock(at.block, canonicalBlock(br, at.block));
        range = TextRange(TextPosition{at.block + 1, 0});
        return r;
    }

    // Find and replace and the remaining home-tab commands are routed before the character and
    // paragraph lists are checked.
    if (command == QLatin1String("find") || command == QLatin1String("replace"))
        return findReplaceCommand(command, args);
    if (isHomeCommand(command, args))
        return homeCommand(command, args);

    static const QStringList character{"bold", "italic", "underline", "strikeThrough", "subscript", "superscript",
                                       "fontName", "fontSize", "increaseFontSize", "decreaseFontSize", "fontColor",
                                       "highlightColor", "changeCase", "fontDialog"};
    if (character.contains(command))
        return characterCommand(command, args);
    static const QStringList paragraph{"alignLeft", "alignCenter", "alignRight", "justify", "lineSpacing", "shading",
                                       "paragraphDialog"};
    if (paragraph.contains(command))
        return paragraphCommand(command, args);

    // Known commands with no handler get a different message from names this model does not
    // recognise.
    r.handled = false;
    r.message = isKnownCommand(command) ? QStringLiteral("This command is not available yet.")
                                        : QStringLiteral("Unknown command: ") + command;
    return r;
}

// --- editing steps ------------------------------------------------------------------------------

Run EditorModel::formatAt(const TextPosition& at) const
{
    // The run holding the character just before the offset wins, so the caret takes the formatting
    // of the text to its left. Example: runs "ab" (bold) and "cd": offset 2 gives the bold run,
    // offset 3 gives "cd". Offset 0, an offset past the end, or a block whose runs are all empty
    // gives the first run. A block with no runs gives nullRun().
    const Block& b = content_.block(at.block);
    if (b.runs.empty())
        return nullRun();
    int start = 0;
    for (const Run& run : b.runs) {
        const int end = start + int(run.text.size());
        if (at.offset > start && at.offset <= end)
            return run;
        start = end;
    }
    return b.runs.front();
}

// Writes one cell into the table's rows, then rebuilds the block's runs as a single run holding
// blockText of the updated table, formatted like the first run.
void EditorModel::setCellText(int block, int row, int column, const QString& text)
{
    Block b = content_.block(block);
    b.attrs["rows"][size_t(row)][size_t(column)] = text.toStdString();
    Run run = b.runs.empty() ? nullRun() : b.runs.front();
    run.text = blockText(b);
    b.runs = {run};
    content_.setBlock(block, std::move(b));
}

// In a cell the new text is cut off at kMaxCellText and the caret is clamped to what remains. On a
// non-text block the text starts a new paragraph in the explicit format or nullRun(). With an
// explicit format the text becomes its own run at the offset. Otherwise it joins the run holding
// the character before the offset (the first run at offset 0); if no run matches, it is appended
// as a new run copying the last run's format.
TextPosition EditorModel::insertText(const TextPosition& at, const QString& text, const std::optional<Run>& format)
{
    const Block& current = content_.block(at.block);
    if (at.inCell()) {
        QString cell = jsonString(current.attrs["rows"][size_t(at.row)][size_t(at.column)]);
        const QString updated = QString(cell.left(at.offset) + text + cell.mid(at.offset)).left(kMaxCellText);
        setCellText(at.block, at.row, at.column, updated);
        TextPosition next = at;
        next.offset = std::min<int>(at.offset + int(text.size()), int(updated.size()));
        return next;
    }
    if (!isTextBlock(current)) {
        // Typing on a picture, table or break starts a paragraph after it (before it at its start).
        const int position = at.offset == 0 ? at.block : at.block + 1;
        Block p;
        Run run = format.value_or(nullRun());
        run.text = text;
        p.runs.push_back(run);
        content_.insertBlock(position, canonicalBlock(p, position));
        // The caret lands at the end of the inserted text in the new paragraph.
        return {position, int(text.size())};
    }
    Block b = current;
    std::vector<Run>& runs = b.runs;
    if (format) {
        const size_t i = splitRunsAt(runs, at.offset);
        Run run = *format;
        run.text = text;
        runs.insert(runs.begin() + qsizetype(i), run);
    } else {
        int start = 0;
        bool placed = false;
        for (Run& run : runs) {
            const int end = start + int(run.text.size());
            if ((at.offset > start && at.offset <= end) || (at.offset == 0 && start == 0)) {
                run.text.insert(at.offset - start, text);
                placed = true;
                break;
            }
            start = end;
        }
        if (!placed) {
            Run run = runs.empty() ? nullRun() : runs.back();
            run.text = text;
            runs.push_back(run);
        }
    }
    // The returned offset is the old offset plus the inserted length, without clamping, which
    // matches the block because text blocks have no length cap here.
    b.runs = tidyRuns(runs);
    content_.setBlock(at.block, std::move(b));
    return {at.block, at.offset + int(text.size())};
}

TextPosition EditorModel::splitBlock(const TextPosition& at)
{
    const Block& current = content_.block(at.block);
    // On a non-text block an empty paragraph goes in before it (offset 0) or after it (offset 1).
    // At offset 0 the returned position is the original block, now at at.block+1; at offset 1 it
    // is the new paragraph.
    if (!isTextBlock(current)) {
        const int position = at.offset == 0 ? at.block : at.block + 1;
        Block p;
        p.runs.push_back(nullRun());
        content_.insertBlock(position, canonicalBlock(p, position));
        return {at.offset == 0 ? at.block + 1 : position, 0};
    }
    // Both halves keep the block's type, alignment and attributes. An empty half gets an empty run
    // in the caret's format, so splitting at the end of "hello" leaves a tail that still carries
    // the format of "o".
    Block head = current;
    Block tail = current;
    std::vector<Run> runs = current.runs;
    const size_t i = splitRunsAt(runs, at.offset);
    head.runs.assign(runs.begin(), runs.begin() + qsizetype(i));
    tail.runs.assign(runs.begin() + qsizetype(i), runs.end());
    // An empty half keeps the formatting of the caret, so typing there continues it.
    const Run caretFormat = formatAt(at);
    if (head.runs.empty()) {
        head.runs.push_back(caretFormat);
        head.runs.back().text.clear();
    }
    if (tail.runs.empty()) {
        tail.runs.push_back(caretFormat);
        tail.runs.back().text.clear();
    }
    head.runs = tidyRuns(head.runs);
    tail.runs = tidyRuns(tail.runs);
    content_.setBlock(at.block, std::move(head));
    // The tail is inserted as copied, without going through canonicalBlock; the caret goes to its
    // start.
    content_.insertBlock(at.block + 1, std::move(tail));
    return {at.block + 1, 0};
}

TextPosition EditorModel::deleteRange(const TextRange& range)
{
    // start() and end() order the range, so backward selections behave the same as forward ones.
    const TextPosition s = range.start();
    const TextPosition e = range.end();
    if (s == e)
        return s;
    // Inside a table only a range within one cell deletes text. A range that touches a cell but
    // spans more than one removes nothing and returns its start.
    if (s.inCell() || e.inCell()) {
        if (s.block == e.block && s.row == e.row && s.column == e.column) {
            const QString cell = jsonString(content_.block(s.block).attrs["rows"][size_t(s.row)][size_t(s.column)]);
            setCellText(s.block, s.row, s.column, cell.left(s.offset) + cell.mid(e.offset));
        }
        return s;
    }
    const Block& first = content_.block(s.block);
    const Block& last = content_.block(e.block);
    const bool firstText = isTextBlock(first);
    const bool lastText = isTextBlock(last);

    // head is what stays of the first block before the start: a slice of its runs if it is text,
    // or the whole non-text block if the range begins after it (offset 1).
    std::optional<Block> head;
    if (firstText) {
        Block h = first;
        std::vector<Run> runs = first.runs;
        const size_t i = splitRunsAt(runs, s.offset);
        h.runs.assign(runs.begin(), runs.begin() + qsizetype(i));
        if (h.runs.empty()) {
            h.runs.push_back(formatAt(s));
            h.runs.back().text.clear();
        }
        head = h;
    } else if (s.offset == 1) {
        head = first;
    }
    // tail is what stays of the last block after the end. A range inside a single non-text block
    // (offsets 0 to 1) keeps nothing, and a non-text last block survives only when the range ends
    // before it (offset 0).
    std::optional<Block> tail;
    if (s.block == e.block && !firstText) {
        tail.reset();
    } else if (lastText) {
        Block t = last;
        std::vector<Run> runs = last.runs;
        const size_t i = splitRunsAt(runs, e.offset);
        t.runs.assign(runs.begin() + qsizetype(i), runs.end());
        tail = t;
    } else if (e.offset == 0) {
        tail = last;
    }

    std::vector<Block> replacement;
    TextPosition caret{s.block, s.offset};
    // Two text pieces join into one block. Example: deleting from {1,3} in "hello" to {2,2} in
    // "world" leaves "helrld" with the caret at {1,3}.
    if (head && tail && firstText && lastText) {
        Block merged = *head;
        merged.runs.insert(merged.runs.end(), tail->runs.begin(), tail->runs.end());
        merged.runs = tidyRuns(merged.runs);
        replacement.push_back(std::move(merged));
    } else {
        if (head) {
            if (firstText)
                head->runs = tidyRuns(head->runs);
            replacement.push_back(*head);
        } else {
            // With no head the caret goes to offset 0 of whatever now sits at the start block.
            caret.offset = 0;
        }
        if (tail) {
            if (lastText)
                tail->runs = tidyRuns(tail->runs.empty() ? std::vector<Run>{nullRun()} : tail->runs);
            replacement.push_back(*tail);
        }
    }
    // Every block from start to end is removed and the surviving pieces are put back in their
    // place. If that empties the document, an empty paragraph is added so that clamp still has a
    // block.
    content_.removeBlocks(s.block, e.block - s.block + 1);
    for (size_t i = 0; i < replacement.size(); ++i)
        content_.insertBlock(s.block + int(i), std::move(replacement[i]));
    if (content_.blockCount() == 0) {
        Block p;
        p.runs.push_back(nullRun());
        content_.appendBlock(canonicalBlock(p, 0));
    }
    caret.block = std::min(caret.block, content_.blockCount() - 1);
    return clamp(caret);
}

std::vector<Block> EditorModel::copyFragment(const TextRange& range) const
{
    std::vector<Block> out;
    const TextPosition s = range.start();
    const TextPosition e = range.end();
    if (s.inCell()) {
        const QString cell = jsonString(content_.block(s.block).attrs["rows"][size_t(s.row)][size_t(s.column)]);
        Block b;
        Run run = content_.block(s.block).runs.empty() ? nullRun() : content_.block(s.block).runs.front();
        run.text = cell.mid(s.offset, e.offset - s.offset);
        b.runs = {run};
        out.push_back(b);
        return out;
    }
    for (int i = s.block; i <= e.block; ++i) {
        const Block& source = content_.block(i);
        if (!isTextBlock(source)) {
            // A non-text block is copied only when the range covers it entirely: the range starts
            // at or before it and ends at or after it.
            const bool covered = (i > s.block || s.offset == 0) && (i < e.block || e.offset == 1);
            if (covered)
                out.push_back(source);
            continue;
        }
        std::vector<Run> runs = source.runs;
        const int from = i == s.block ? s.offset : 0;
        const int to = i == e.block ? e.offset : int(blockText(source).size());
        // std::max keeps the second split from falling before the first, so a reversed pair of
        // offsets gives an empty slice instead of a bad iterator range. An empty slice still
        // carries one empty run in the format at its start.
        const size_t a = splitRunsAt(runs, from);
        const size_t b = splitRunsAt(runs, std::max(from, to));
        Block copy = source;
        copy.runs.assign(runs.begin() + qsizetype(a), runs.begin() + qsizetype(b));
        if (copy.runs.empty()) {
            copy.runs.push_back(formatAt({i, from}));
            copy.runs.back().text.clear();
        }
        out.push_back(copy);
    }
    return out;
}

// Plain text of a range: each copied block's text, joined with "\n".
QString EditorModel::rangeText(const TextRange& range) const
{
    QStringList parts;
    for (const Block& b : copyFragment(range))
        parts += blockText(b);
    return parts.join(QLatin1Char('\n'));
}

TextPosition EditorModel::insertFragment(const TextPosition& at, const std::vector<Block>& fragment)
{
    // An empty fragment changes nothing. Inside a cell, all block texts are joined with spaces and
    // inserted as plain text, since a cell holds only a string.
    if (fragment.empty())
        return at;
    if (at.inCell()) {
        QStringList parts;
        for (const Block& b : fragment)
            parts += blockText(b);
        return insertText(at, parts.join(QLatin1Char(' ')), std::nullopt);
    }
    // A single text block pasted into a text block splices its runs in at the caret with their own
    // formatting, and the caret moves forward by the pasted length.
    if (fragment.size() == 1 && isTextBlock(fragment.front()) && isTextBlock(content_.block(at.block))) {
        Block b = content_.block(at.block);
        std::vector<Run> runs = b.runs;
        const size_t i = splitRunsAt(runs, at.offset);
        int added = 0;
        std::vector<Run> pieces;
        for (const Run& r : fragment.front().runs) {
            pieces.push_back(r);
            added += int(r.text.size());
        }
        runs.insert(runs.begin() + qsizetype(i), pieces.begin(), pieces.end());
        b.runs = tidyRuns(runs);
        content_.setBlock(at.block, std::move(b));
        return {at.block, at.offset + added};
    }
    // Several blocks: split at the caret, join the first piece to the head and the last to the tail.
    TextPosition tailStart = splitBlock(at);
    // After the split, the caret's block is the head and insertAt is the tail. A leading text
    // piece is appended to the head and a trailing text piece is put in front of the tail.
    // Whatever remains is inserted between them. Example: "x", a picture and "y" pasted at offset
    // 2 of "hello" give "hex", the picture, and "yllo" with the caret at offset 1 of "yllo".
    int insertAt = tailStart.block;
    size_t first = 0;
    size_t last = fragment.size();
    if (isTextBlock(fragment.front()) && isTextBlock(content_.block(at.block))) {
        Block head = content_.block(at.block);
        head.runs.insert(head.runs.end(), fragment.front().runs.begin(), fragment.front().runs.end());
        head.runs = tidyRuns(head.runs);
        content_.setBlock(at.block, std::move(head));
        first = 1;
    }
    TextPosition caret{insertAt, 0};
    if (last > first && isTextBlock(fragment.back()) && fragment.size() > 1) {
        Block tail = content_.block(insertAt);
        std::vector<Run> runs = fragment.back().runs;
        const int length = int(blockText(fragment.back()).size());
        runs.insert(runs.end(), tail.runs.begin(), tail.runs.end());
        tail.runs = tidyRuns(runs);
        content_.setBlock(insertAt, std::move(tail));
        --last;
        caret.offset = length;
    }
    // Each insertion shifts the tail down one place, so caret.block ends on the tail.
    for (size_t i = first; i < last; ++i) {
        content_.insertBlock(insertAt, fragment[i]);
        ++insertAt;
    }
    caret.block = insertAt;
    return clamp(caret);
}

void EditorModel::applyToRange(const TextRange& range, const std::function<void(Run&)>& change)
{
    const TextPosition s = range.start();
    const TextPosition e = range.end();
    if (s.inCell())
        return;
    for (int i = s.block; i <= e.block; ++i) {
        const Block& source = content_.block(i);
        if (!isTextBlock(source))
            continue;
        std::vector<Run> runs = source.runs;
        const int from = i == s.block ? s.offset : 0;
        const int to = i == e.block ? e.offset : int(blockText(source).size());
        // An empty paragraph inside a multi-block selection gets the change on its empty run, so
        // what is typed there later carries it.
        if (from >= to) {
            // An empty paragraph inside a longer selection takes the change for what is typed there.
            if (s.block == e.block || !blockText(source).isEmpty() || runs.empty())
                continue;
            change(runs.front());
        } else {
            const size_t a = splitRunsAt(runs, from);
            const size_t b = splitRunsAt(runs, to);
            for (size_t k = a; k < b && k < runs.size(); ++k)
                change(runs[k]);
        }
        Block updated = source;
        updated.runs = tidyRuns(runs);
        content_.setBlock(i, std::move(updated));
    }
}

bool EditorModel::allRunsIn(const TextRange& range, const std::function<bool(const Run&)>& test) const
{
    const TextPosition s = range.start();
    const TextPosition e = range.end();
    bool any = false;
    for (int i = s.block; i <= e.block; ++i) {
        const Block& source = content_.block(i);
        if (!isTextBlock(source))
            continue;
        const int from = i == s.block ? s.offset : 0;
        const int to = i == e.block ? e.offset : int(blockText(source).size());
        int start = 0;
        for (const Run& run : source.runs) {
            const int end = start + int(run.text.size());
            if (end > from && start < to) {
                any = true;
                if (!test(run))
                    return false;
            }
            start = end;
        }
    }
    return any;
}

EditorModel::Result EditorModel::characterCommand(const QString& command, const Json& args)
{
    Result r{true, false, {}};
    static const QStringList toggles{"bold", "italic", "underline", "strikeThrough", "subscript", "superscript"};

    std::function<void(Run&)> change;
    std::function<void(Json&)> cellChange;
    if (toggles.contains(command)) {
        // The mark goes on unless everything affected already has it.
        bool on = true;
        if (!selection_.cells.empty()) {
            const Json& formats = content_.block(selection_.cells.block).attrs.value("cellFormats", Json::array());
            bool all = true;
            const std::string key = command == QLatin1String("strikeThrough") ? "strike" : command.toStdString();
            for (const CellRef& c : selection_.cells.cells) {
                const Json* f = size_t(c.row) < formats.size() && size_t(c.column) < formats[size_t(c.row)].size()
                                    ? &formats[size_t(c.row)][size_t(c.column)]
                                    : nullptr;
                all = all && f && f->is_object() && f->value(key, false) == true;
            }
            on = !all;
        } else {
            const std::vector<TextRange> ranges =
                selection_.findRanges.empty() ? std::vector<TextRange>{selection_.range} : selection_.findRanges;
            bool all = true;
            for (const TextRange& range : ranges)
                all = all
                      && (range.collapsed() ? toggledOn(typingFormat_.value_or(formatAt(range.focus)), command)
                                            : allRunsIn(range, [&](const Run& run) { return toggledOn(run, command); }));
            on = !all;
        }
        change = [command, on](Run& run) { setToggle(run, command, on); };
        // Subscript and superscript have no cell format key, so they are refused on cell
        // selections.
        if (command != QLatin1String("subscript") && command != QLatin1String("superscript")) {
            const std::string key = command == QLatin1String("strikeThrough") ? "strike" : command.toStdString();
            cellChange = [key, on](Json& f) { f[key] = on; };
        }
    } else if (command == QLatin1String("fontName")) {
        // The family must be a listed font. If the profile limits fonts, the profile must also
        // list the family itself or its " (Body)" form.
        const QString family = themeFontFamily(jsonString(args.value("family", Json(""))));
        if (!isListedFont(family) || (!profile_.fonts.isEmpty() && !profile_.fonts.contains(family)
                                      && !profile_.fonts.contains(family + QStringLiteral(" (Body)")))) {
            r.handled = false;
            r.message = QStringLiteral("That font is not available.");
            return r;
        }
        change = [family](Run& run) { run.fontFamily = family; };
        cellChange = [family](Json& f) { f["fontFamily"] = family.toStdString(); };
    } else if (command == QLatin1String("fontSize") || command == QLatin1String("increaseFontSize")
               || command == QLatin1String("decreaseFontSize")) {
        std::optional<double> size;
        // An explicit size is accepted only when, after roundFontSize, it falls in the profile
        // range. The step commands move each run, or each cell, from its own size along the
        // ladder, with 11 where no size is set. Example: an 11-point run with increaseFontSize
        // becomes 12.
        if (command == QLatin1String("fontSize")) {
            const auto n = numberOf(args.value("size", Json(nullptr)));
            if (!n || !std::isfinite(*n) || roundFontSize(*n) < profile_.fontSizeMin
                || roundFontSize(*n) > profile_.fontSizeMax) {
                r.handled = false;
                r.message = QStringLiteral("The font size must be a number between %1 and %2.")
                                .arg(profile_.fontSizeMin)
                                .arg(profile_.fontSizeMax);
                return r;
            }
            size = roundFontSize(*n);
        }
        const int direction = command == QLatin1String("increaseFontSize") ? 1 : -1;
        const int low = profile_.fontSizeMin;
        const int high = profile_.fontSizeMax;
        change = [size, direction, low, high](Run& run) {
            run.fontSize = size ? *size : double(nextFontSize(run.fontSize.value_or(11), direction, low, high));
        };
        cellChange = [size, direction, low, high](Json& f) {
            const double current = numberOf(f.value("fontSize", Json(11))).value_or(11);
            f["fontSize"] = size ? *size : double(nextFontSize(current, direction, low, high));
        };
    } else if (command == QLatin1String("fontColor") || command == QLatin1String("highlightColor")) {
        // A null colour clears it: the run field becomes empty and the cell key is erased.
        const auto colour = colourArgument(args);
        if (!colour) {
            r.handled = false;
            r.message = QStringLiteral("Choose a colour as six hexadecimal digits.");
            return r;
        }
        const bool text = command == QLatin1String("fontColor");
        const std::optional<QString> value = *colour;
        change = [text, value](Run& run) { (text ? run.color : run.highlight) = value; };
        cellChange = [text, value](Json& f) {
            const char* key = text ? "color" : "highlight";
            if (value)
                f[key] = value->toStdString();
            else
                f.erase(key);
        };
    } else if (command == QLatin1String("changeCase")) {
        const QString mode = jsonString(args.value("mode", Json("upper")));
        if (!isCaseMode(mode)) {
            r.handled = false;
            r.message = QStringLiteral("Unknown case: ") + mode;
            return r;
        }
        // A single CaseChanger object is shared by the closure, so every run of this command goes
        // through the same instance. Changing case needs selected text; a bare caret is refused.
        auto changer = std::make_shared<CaseChanger>(mode);
        change = [changer](Run& run) { run.text = changer->apply(run.text); };
        if (selection_.range.collapsed() && selection_.findRanges.empty()) {
            r.handled = false;
            r.message = QStringLiteral("Select the text you want to format first.");
            return r;
        }
    } else if (command == QLatin1String("fontDialog")) {
        // Members of a run, kept only when they read as valid values.
        Json members = args.value("members", args);
        Run probe = nullRun();
        Json base = runToJson(probe);
        for (auto it = members.begin(); it != members.end(); ++it)
            if (it.key() != "text" && base.contains(it.key()))
                base[it.key()] = it.value();
        const Run parsed = canonicalRun(runFromJson(base));
        const Json clean = runToJson(parsed);
        Json keep = Json::object();
        for (auto it = members.begin(); it != members.end(); ++it)
            if (it.key() != "text" && clean.contains(it.key()))
                keep[it.key()] = clean[it.key()];
        // With a bare caret the selection grows to the word around it, made of letters, digits,
        // marks, apostrophes and hyphens. If the caret touches no such character the command is
        // refused.
        if (selection_.range.collapsed() && selection_.findRanges.empty() && selection_.cells.empty()) {
            // The word around the caret.
            const TextPosition at = selection_.range.focus;
            const QString text = isTextBlock(content_.block(at.block)) ? blockText(content_.block(at.block)) : QString();
            const auto wordChar = [](QChar c) {
                return c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QLatin1Char('-') || c.isMark();
            };
            int a = at.offset;
            int b = at.offset;
            while (a > 0 && wordChar(text.at(a - 1)))
                --a;
            while (b < text.size() && wordChar(text.at(b)))
                ++b;
            if (a == b) {
                r.handled = false;
                r.message = QStringLiteral("Select the text you want to format first.");
                return r;
            }
            selection_.range = TextRange({at.block, a}, {at.block, b});
        }
        change = [keep](Run& run) {
            Json j = runToJson(run);
            for (auto it = keep.begin(); it != keep.end(); ++it)
                j[it.key()] = it.value();
            run = runFromJson(j);
        };
    }

    if (!selection_.cells.empty()) {
        if (!cellChange) {
            r.handled = false;
            r.message = QStringLiteral("This command does not apply to table cells.");
            return r;
        }
        Block table = content_.block(selection_.cells.block);
        // Formats are kept as a grid the same shape as rows and filled with nulls; each target
        // cell's entry is padded into existence and made an object before cellChange edits it.
        // Cells outside the table are skipped.
        const Json rows = table.attrs.value("rows", Json::array());   // a copy: adding a key moves members
        if (!table.attrs.contains("cellFormats") || !table.attrs["cellFormats"].is_array()) {
            Json formats = Json::array();
            for (const Json& row : rows)
                formats.push_back(Json(std::vector<Json>(row.size(), Json(nullptr))));
            table.attrs["cellFormats"] = formats;
        }
        Json& formats = table.attrs["cellFormats"];
        for (const CellRef& c : selection_.cells.cells) {
            if (size_t(c.row) >= rows.size() || size_t(c.column) >= rows[size_t(c.row)].size())
                continue;
            while (formats.size() <= size_t(c.row))
                formats.push_back(Json::array());
            while (formats[size_t(c.row)].size() <= size_t(c.column))
                formats[size_t(c.row)].push_back(nullptr);
            Json& f = formats[size_t(c.row)][size_t(c.column)];
            if (!f.is_object())
                f = Json::object();
            cellChange(f);
        }
        ImageTally images;
        const Block canonical = canonicalBlock(table, selection_.cells.block);
        // The whole table is canonicalised and validated before anything is stored; a failing
        // result leaves the content untouched.
        if (!validateBlockAttributes(canonical.type, canonical.attrs, images).ok) {
            r.handled = false;
            r.message = QStringLiteral("That formatting cannot be applied to these cells.");
            return r;
        }
        content_.setBlock(selection_.cells.block, canonical);
        return r;
    }
    if (!selection_.findRanges.empty()) {
        for (const TextRange& range : selection_.findRanges)
            applyToRange(range, change);
        return r;
    }
    // At a collapsed caret only the pending typing format changes, so the document stays the same
    // and dispatch adds no undo step.
    if (selection_.range.collapsed()) {
        // What is typed next takes the change.
        Run next = typingFormat_.value_or(formatAt(selection_.range.focus));
        next.text.clear();
        change(next);
        typingFormat_ = canonicalRun(next);
        return r;
    }
    applyToRange(selection_.range, change);
    return r;
}

EditorModel::Result EditorModel::paragraphCommand(const QString& command, const Json& args)
{
    Result r{true, false, {}};
    std::function<void(Block&)> change;
    static const QMap<QString, QString> aligns{{"alignLeft", "left"},
                                               {"alignCenter", "center"},
                                               {"alignRight", "right"},
                                               {"justify", "justify"}};
    if (aligns.contains(command)) {
        const QString alignment = aligns.value(command);
        if (!selection_.cells.empty()) {
            Block table = content_.block(selection_.cells.block);
            Json& formats = table.attrs["cellFormats"];
            if (!formats.is_array()) {
                formats = Json::array();
                for (const Json& row : table.attrs["rows"])
                    formats.push_back(Json(std::vector<Json>(row.size(), Json(nullptr))));
            }
            for (const CellRef& c : selection_.cells.cells) {
                if (size_t(c.row) >= formats.size() || size_t(c.column) >= formats[size_t(c.row)].size())
                    continue;
                Json& f = formats[size_t(c.row)][size_t(c.column)];
                if (!f.is_object())
                    f = Json::object();
                if (alignment == QLatin1String("left"))
                    f.erase("align");
                else
                    f["align"] = alignment.toStdString();
            }
            content_.setBlock(selection_.cells.block, canonicalBlock(table, selection_.cells.block));
            return r;
        }
        change = [alignment](Block& b) { b.alignment = alignment; };
    } else if (command == QLatin1String("lineSpacing")) {
        // The value must normalise as a line height and read as a number greater than 0 and at
        // most 100.
        const auto value = normaliseMeasurement(args.value("value", Json(nullptr)), MeasurementKind::LineHeight);
        const auto number = value ? value->toDouble() : 0;
        if (!value || number <= 0 || number > 100) {
            r.handled = false;
            r.message = QStringLiteral("Line spacing must be a positive number such as 1.15.");
            return r;
        }
        change = [v = *value](Block& b) { b.attrs["lineHeight"] = v.toStdString(); };
    } else if (command == QLatin1String("shading")) {
        const auto colour = colourArgument(args);
        if (!colour) {
            r.handled = false;
            r.message = QStringLiteral("Choose a colour as six hexadecimal digits.");
            return r;
        }
        // A valid colour is converted with rgbText before storing; null removes the shading.
        const std::optional<QString> rgb = *colour ? rgbText(**colour) : std::nullopt;
        change = [rgb](Block& b) {
            if (rgb)
                b.attrs["backgroundColor"] = rgb->toStdString();
            else
                b.attrs.erase("backgroundColor");
        };
    } else if (command == QLatin1String("paragraphDialog")) {
        // The alignment is checked once up front. Other members are applied only when
        // allowedAttributeKeys lists them for that block's type, and a null value removes the
        // attribute.
        Json members = args;
        if (members.contains("alignment")) {
            const QString a = jsonString(members["alignment"]);
            if (!alignments().contains(a)) {
                r.handled = false;
                r.message = QStringLiteral("Unknown alignment: ") + a;
                return r;
            }
        }
        change = [members](Block& b) {
            for (auto it = members.begin(); it != members.end(); ++it) {
                if (it.key() == "alignment")
                    b.alignment = jsonString(it.value());
                else if (allowedAttributeKeys(b.type).contains(QString::fromStdString(it.key()))) {
                    if (it.value().is_null())
                        b.attrs.erase(it.key());
                    else
                        b.attrs[it.key()] = it.value();
                }
            }
        };
    }

    // Every block between the first and last range is included, even if it is not part of a find
    // hit.
    const TextPosition s = selection_.findRanges.empty() ? selection_.range.start() : selection_.findRanges.front().start();
    const TextPosition e = selection_.findRanges.empty() ? selection_.range.end() : selection_.findRanges.back().end();
    for (int i = s.block; i <= e.block; ++i) {
        Block b = content_.block(i);
        // Alignment goes on every block in the range; the other settings skip blocks that are not
        // text.
        const bool alignment = aligns.contains(command);
        if (!alignment && !isParagraphLike(b))
            continue;
        change(b);
        Block canonical = canonicalBlock(b, i);
        ImageTally images;
        // A failed check returns with earlier blocks already changed; dispatch rolls all of them
        // back because the result is unhandled.
        if (const ValidationResult v = validateBlockAttributes(canonical.type, canonical.attrs, images); !v.ok) {
            r.handled = false;
            r.message = QStringLiteral("That paragraph setting cannot be used: ") + v.message;
            return r;
        }
        content_.setBlock(i, std::move(canonical));
    }
    return r;
}

// --- saving and submitting ----------------------------------------------------------------------

bool EditorModel::pollAutosave()
{
    if (!scheduler_.isDue(now()))
        return false;
    saveNow();
    return true;
}

ActionOutcome EditorModel::saveNow()
{
    const Json snap = snapshot();
    setStatus(QString::fromUtf8(kStatusSaving));
    ActionOutcome outcome;
    try {
        outcome = autosave_ ? autosave_(attemptId_, snap)
                            : ActionOutcome{false, QStringLiteral("Autosave is not configured for this screen.")};
    } catch (...) {
        outcome = {false, QStringLiteral("Autosave failed")};
    }
    scheduler_.saved(outcome.ok);
    if (outcome.ok) {
        lastSaved_ = snap;
        setStatus(QString::fromUtf8(kStatusSaved));
    } else {
        setStatus(outcome.error.isEmpty() ? QStringLiteral("Autosave failed") : outcome.error);
    }
    return outcome;
}

ActionOutcome EditorModel::submit()
{
    // A second call while submitting, or after a one-time submit has succeeded, returns failure
    // with an empty error. Any pending autosave is cancelled before the snapshot is taken.
    if (submitting_ || submitted_)
        return {false, QString()};
    submitting_ = true;
    scheduler_.cancel();
    setStatus(QString::fromUtf8(kStatusSubmitting));
    const Json snap = snapshot();
    ActionOutcome outcome;
    try {
        outcome = submit_ ? submit_(attemptId_, snap)
                          : ActionOutcome{false, QStringLiteral("Submit is not configured for this screen.")};
    } catch (...) {
        outcome = {false, QStringLiteral("Submission failed. Press Submit to try again.")};
    }
    // The guard is released before the outcome is checked, so a failed submission can be tried
    // again. A successful one-time submit locks the model, which then accepts only selectAll and
    // copy.
    submitting_ = false;
    if (outcome.ok) {
        if (oneTimeSubmit_) {
            submitted_ = true;
            setLocked(true);
        }
        setStatus(QString::fromUtf8(kStatusSubmitted));
    } else {
        setStatus(outcome.error);
    }
    return outcome;
}

} // namespace lekhora::word
