/*
 * Runs a JSON script of user actions against a SheetEditor and reports the editor's final state as
 * JSON. The editor gets a script-controlled clock, an in-memory session store and clipboard, and
 * save and submit callbacks that record each call. Each step is one object whose first recognised
 * key decides its kind, but a step holding "command" is always a command. Saves and submissions
 * answer at once and succeed unless a failSaves or failSubmits command turned failure on. The
 * listener logs each change of message and alert, so the output holds their history as well as the
 * final values. The first bad step stops the run with an error naming its index.
 */
#include "efficiency/sheet/editscript.h"

#include "efficiency/sheet/sheeteditor.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetribbon.h"
#include "storage/keyvaluestore.h"

#include <QDateTime>
#include <QHash>
#include <QtCore/qnamespace.h>

#include <optional>

namespace lekhora::sheet {

using nlohmann::ordered_json;

namespace {

// Repeats and waits in a script are bounded: a count of billions would keep the editor busy for
// hours. A step without a number means once (undo, redo) or no time (wait).
constexpr qint64 kMaxRepeats = 10000;
// One day in milliseconds.
constexpr qint64 kMaxWaitMs = 24LL * 60 * 60 * 1000;

// A missing or non-number value gives the fallback, a fractional number gives nullopt, and an
// integer is kept only within 0..most. For example, 3 gives 3, while 2.5 and -1 give nullopt and
// "x" gives the fallback.
std::optional<qint64> countArg(const ordered_json& v, qint64 most, qint64 fallback = 1)
{
    if (!v.is_number())
        return fallback;
    if (!v.is_number_integer())
        return std::nullopt;
    // The JSON library stores non-negative integers as unsigned, so they are checked as quint64
    // and a huge value cannot wrap when read as signed.
    if (v.is_number_unsigned())
        return v.get<quint64>() <= quint64(most) ? std::optional<qint64>(qint64(v.get<quint64>())) : std::nullopt;
    const qint64 n = v.get<qint64>();
    return n >= 0 && n <= most ? std::optional<qint64>(n) : std::nullopt;
}

// Holds the editor's session data in memory for the run only. The output reports whether the
// editor's session key is still present at the end.
class MemoryStore : public storage::KeyValueStore {
public:
    std::optional<QString> getItem(const QString& key) override
    {
        const auto it = items_.find(key);
        return it == items_.end() ? std::nullopt : std::optional<QString>(*it);
    }
    bool setItem(const QString& key, const QString& value) override
    {
        items_.insert(key, value);
        return true;
    }
    bool removeItem(const QString& key) override
    {
        items_.remove(key);
        return true;
    }
    QHash<QString, QString> items_;
};

} // namespace

bool parseKeyName(const QString& name, int& key, int& modifiers, QString& text)
{
    static const QHash<QString, int> named = {
        {QStringLiteral("enter"), Qt::Key_Return},     {QStringLiteral("return"), Qt::Key_Return},
        {QStringLiteral("tab"), Qt::Key_Tab},          {QStringLiteral("escape"), Qt::Key_Escape},
        {QStringLiteral("esc"), Qt::Key_Escape},       {QStringLiteral("delete"), Qt::Key_Delete},
        {QStringLiteral("backspace"), Qt::Key_Backspace}, {QStringLiteral("up"), Qt::Key_Up},
        {QStringLiteral("down"), Qt::Key_Down},        {QStringLiteral("left"), Qt::Key_Left},
        {QStringLiteral("right"), Qt::Key_Right},      {QStringLiteral("f2"), Qt::Key_F2},
        {QStringLiteral("f3"), Qt::Key_F3},            {QStringLiteral("space"), Qt::Key_Space},
        {QStringLiteral("`"), Qt::Key_QuoteLeft},      {QStringLiteral("~"), Qt::Key_AsciiTilde},
    };
    // "ctrl++" splits into "ctrl", "" and "", so the two empty tail parts are replaced by a single
    // "+" key.
    QStringList parts = name.split(u'+');
    if (name.endsWith(QLatin1String("++"))) {
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    modifiers = 0;
    text.clear();
    // Every part before the last must be ctrl, shift or alt in any case; anything else makes the
    // whole name unknown.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        const QString m = parts[i].toLower();
        if (m == QLatin1String("ctrl"))
            modifiers |= Qt::ControlModifier;
        else if (m == QLatin1String("shift"))
            modifiers |= Qt::ShiftModifier;
        else if (m == QLatin1String("alt"))
            modifiers |= Qt::AltModifier;
        else
            return false;
    }
    const QString k = parts.last();
    if (auto it = named.find(k.toLower()); it != named.end()) {
        key = *it;
        // Shift+Tab becomes Key_Backtab rather than Tab with Shift.
        if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier))
            key = Qt::Key_Backtab;
        return true;
    }
    if (k.size() == 1) {
        const QChar c = k[0];
        // Letters map onto Key_A..Key_Z whatever their case, digits onto Key_0..Key_9, and other
        // characters onto their code unit.
        key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - u'A') : c.unicode();
        if (c.isDigit())
            key = Qt::Key_0 + (c.unicode() - u'0');
        // Text is produced only without Ctrl or Alt, and Shift upper-cases it. "shift+a" gives
        // Key_A with text "A", while "ctrl+a" gives Key_A and no text.
        if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
            text = (modifiers & Qt::ShiftModifier) ? QString(c.toUpper()) : QString(c);
        return true;
    }
    return false;
}

EditScriptResult runEditScript(const SheetDocument& document, int baseRows, int baseCols, const ordered_json& script)
{
    EditScriptResult result;
    // Without a "steps" array nothing runs, and only the error is set.
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
        result.error = QStringLiteral("the script must be an object with a \"steps\" list");
        return result;
    }
    qint64 now = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
    // A "now" string replaces the default start time and must be an ISO date and time, with
    // optional milliseconds.
    if (auto t = script.find("now"); t != script.end() && t->is_string()) {
        const QDateTime parsed = QDateTime::fromString(textOf(*t), Qt::ISODateWithMs);
        if (!parsed.isValid()) {
            result.error = QStringLiteral("\"now\" is not a date and time");
            return result;
        }
        now = parsed.toMSecsSinceEpoch();
    }
    MemoryStore session;
    MemoryClipboard clipboard;
    ordered_json messages = ordered_json::array();
    ordered_json alerts = ordered_json::array();
    ordered_json saves = ordered_json::array();
    ordered_json submissions = ordered_json::array();
    ordered_json dialogs = ordered_json::array();
    bool failSaves = false, failSubmits = false;

    SheetEditor::Options options;
    options.initial = document;
    options.baseRows = baseRows;
    options.baseCols = baseCols;
    SheetEditor::Actions actions;
    // Each save is logged with the clock time and the cell count. done is called at once, with an
    // error text only while failSaves is on.
    actions.autosave = [&](const SheetDocument& d, SheetEditor::Done done) {
        saves.push_back({{"at", now}, {"cells", d.cells.size()}, {"ok", !failSaves}});
        done(failSaves ? std::optional<QString>(QStringLiteral("Could not save your work.")) : std::nullopt);
    };
    actions.submit = [&](const SheetDocument& d, SheetEditor::Done done) {
        submissions.push_back({{"at", now}, {"cells", d.cells.size()}, {"ok", !failSubmits}});
        done(failSubmits ? std::optional<QString>(QStringLiteral("The sheet could not be submitted.")) : std::nullopt);
    };
    // The editor reads the clock through this lambda, so wait steps that advance now move the
    // editor's time.
    SheetEditor editor(options, actions, [&] { return now; }, &session, &clipboard);
    editor.dialogRequested = [&](const QString& d) { dialogs.push_back(d.toStdString()); };
    SheetRibbon ribbon(editor);
    QString lastMessage;
    EditorAlert::Kind lastAlert = EditorAlert::Kind::None;
    // Only changes are logged. A message repeated unchanged is logged once, and a message cleared
    // to empty or an alert going back to None adds nothing.
    editor.setListener([&] {
        if (editor.message() != lastMessage) {
            lastMessage = editor.message();
            if (!lastMessage.isEmpty())
                messages.push_back(lastMessage.toStdString());
        }
        if (editor.alert().kind != lastAlert) {
            lastAlert = editor.alert().kind;
            if (lastAlert != EditorAlert::Kind::None)
                alerts.push_back({{"title", editor.alert().title.toStdString()},
                                  {"message", editor.alert().message.toStdString()}});
        }
    });

    auto rangeArg = [](const ordered_json& j) { return parseRange(textOf(j)); };
    int index = 0;
    // Steps run in order, and index names the step in any error.
    for (const ordered_json& step : script["steps"]) {
        const QString where = QStringLiteral("step %1: ").arg(index++);
        if (!step.is_object() || step.empty()) {
            result.error = where + QStringLiteral("not an object");
            return result;
        }
        // A step naming a command is that command: its arguments may share the other steps' keys
        // ("type", "select", "paste").
        const bool isCommand = step.contains("command");
        // The range is checked with parseRange first. Its corners are then read again so the
        // editor gets them as typed: "B5:A1" keeps B5 first. For a single address, the first and
        // last parts are the same text.
        if (auto it = step.find("select"); it != step.end() && !isCommand) {
            const QString t = textOf(*it);
            const auto r = rangeArg(*it);
            if (!r) {
                result.error = where + QStringLiteral("cannot read the range");
                return result;
            }
            const QStringList corners = t.split(u':');
            const auto a = parseAddress(corners.first());
            const auto b = parseAddress(corners.last());
            editor.select(*a, *b);
        } else if (auto type = step.find("type"); type != step.end() && !isCommand) {
            const QString t = textOf(*type);
            // Empty text does nothing. Outside an edit the text starts one, and if startEdit
            // returns false the step is dropped.
            if (t.isEmpty())
                continue;
            if (!editor.isEditing()) {
                if (!editor.startEdit(t))
                    continue;
            } else {
                const QString text = editor.editText();
                const int c = editor.editCaret();
                // During an edit the text goes in at the caret, and the caret moves to its end.
                editor.setEditText(text.left(c) + t + text.mid(c), c + int(t.size()));
            }
        } else if (auto key = step.find("key"); key != step.end() && !isCommand) {
            int k = 0, mods = 0;
            QString text;
            if (!parseKeyName(textOf(*key), k, mods, text)) {
                result.error = where + QStringLiteral("unknown key");
                return result;
            }
            const bool wasEditing = editor.isEditing();
            // While editing, a key goes to editorKeyPress first. Only if that returns false are
            // Backspace, Left, Right and characters with text applied to the edit text here;
            // Backspace at caret 0 changes nothing. Outside an edit the key goes to keyPress with
            // its text.
            if (wasEditing && !editor.editorKeyPress(k, mods)) {
                const QString et = editor.editText();
                const int c = editor.editCaret();
                if (k == Qt::Key_Backspace && c > 0)
                    editor.setEditText(et.left(c - 1) + et.mid(c), c - 1);
                else if (k == Qt::Key_Left)
                    editor.setEditText(et, c - 1);
                else if (k == Qt::Key_Right)
                    editor.setEditText(et, c + 1);
                else if (!text.isEmpty())
                    editor.setEditText(et.left(c) + text + et.mid(c), c + 1);
            } else if (!wasEditing) {
                editor.keyPress(k, mods, text);
            }
        } else if (auto point = step.find("point"); point != step.end() && !isCommand) {
            // "point" takes one address or two joined by a colon; both corners must parse.
            const QStringList corners = textOf(*point).split(u':');
            const auto a = parseAddress(corners.first());
            const auto b = parseAddress(corners.last());
            if (!a || !b) {
                result.error = where + QStringLiteral("cannot read the range");
                return result;
            }
            // When pointAt returns false the step acts like clicking: any edit is committed, the
            // first corner is selected, and for a range the second corner goes to selectCell with
            // true.
            if (!editor.pointAt(*a, *b)) {
                if (editor.isEditing())
                    editor.commitEdit();
                editor.selectCell(*a);
                if (!(*a == *b))
                    editor.selectCell(*b, true);
            }
        } else if (auto paste = step.find("paste"); paste != step.end() && !isCommand) {
            // The text is put on the clipboard and then pasted with paste(true). The "paste"
            // command instead calls paste(false) on the clipboard as it stands.
            clipboard.setText(textOf(*paste));
            editor.paste(true);
        } else if (auto clip = step.find("clipboard"); clip != step.end() && !isCommand) {
            // This only sets the clipboard, so a later paste command can use it.
            clipboard.setText(textOf(*clip));
        } else if (auto u = step.find("undo"); u != step.end() && !isCommand) {
            // Without a number, undo runs once. It stops early when there is nothing left to undo.
            const auto times = countArg(*u, kMaxRepeats);
            if (!times) {
                result.error = where + QStringLiteral("undo takes a whole number from 0 to %1").arg(kMaxRepeats);
                return result;
            }
            for (qint64 i = 0; i < *times && editor.canUndo(); ++i)
                editor.undo();
        } else if (auto r = step.find("redo"); r != step.end() && !isCommand) {
            // Redo follows the same rules as undo.
            const auto times = countArg(*r, kMaxRepeats);
            if (!times) {
                result.error = where + QStringLiteral("redo takes a whole number from 0 to %1").arg(kMaxRepeats);
                return result;
            }
            for (qint64 i = 0; i < *times && editor.canRedo(); ++i)
                editor.redo();
        } else if (auto w = step.find("wait"); w != step.end() && !isCommand) {
            // Without a number, wait passes no time.
            const auto waited = countArg(*w, kMaxWaitMs, 0);
            if (!waited) {
                result.error = where + QStringLiteral("wait takes milliseconds from 0 to %1").arg(kMaxWaitMs);
                return result;
            }
            const qint64 total = *waited;
            // Time passes in small steps so every timer falls due in order.
            for (qint64 passed = 0; passed < total;) {
                const qint64 stepMs = std::min<qint64>(100, total - passed);
                now += stepMs;
                passed += stepMs;
                editor.tick();
            }
        } else if (auto cmd = step.find("command"); cmd != step.end()) {
            const QString c = textOf(*cmd);
            // Command names are matched exactly, including case.
            if (c == QLatin1String("fillDown"))
                editor.fillDown();
            else if (c == QLatin1String("fillRight"))
                editor.fillRight();
            else if (c == QLatin1String("pasteValues"))
                editor.pasteValues();
            else if (c == QLatin1String("pasteFormatting"))
                editor.pasteFormatting();
            else if (c == QLatin1String("paste"))
                editor.paste(false);
            else if (c == QLatin1String("formatPainter"))
                editor.startFormatPainter(step.value("sticky", false));
            else if (c == QLatin1String("paintFormat")) {
                const auto range = rangeArg(step.value("range", ordered_json()));
                if (!range) {
                    result.error = where + QStringLiteral("cannot read the range");
                    return result;
                }
                editor.paintFormat(*range);
            } else if (c == QLatin1String("columnWidth"))
                editor.setColumnWidthPixels(columnIndex(textOf(step.value("column", ordered_json()))),
                                            step.value("pixels", 72));
            else if (c == QLatin1String("rowHeight"))
                editor.setRowHeightPixels(step.value("row", 1), step.value("pixels", 20));
            else if (c == QLatin1String("zoom"))
                editor.setZoom(step.value("percent", 100));
            else if (c == QLatin1String("save"))
                editor.saveNow();
            else if (c == QLatin1String("submit"))
                editor.pressSubmit();
            else if (c == QLatin1String("confirmSubmit"))
                editor.answerAlert(true);
            else if (c == QLatin1String("autoSubmit"))
                editor.setAutoSubmit(true);
            else if (c == QLatin1String("completion"))
                editor.applyCompletion(step.value("index", -1));
            else if (c == QLatin1String("goTo"))
                editor.goTo(textOf(step.value("text", ordered_json())));
            else if (c == QLatin1String("pick"))
                editor.pickChoice(textOf(step.value("choice", ordered_json())));
            else if (c == QLatin1String("answerAlert"))
                editor.answerAlert(step.value("accept", true));
            else if (c == QLatin1String("failSaves"))
                failSaves = step.value("on", true);
            else if (c == QLatin1String("failSubmits"))
                failSubmits = step.value("on", true);
            else if (c == QLatin1String("showFormulas"))
                editor.toggleShowFormulas();
            else if (c == QLatin1String("formulaBarEdit"))
                editor.startEdit(std::nullopt, true);
            else {
                // Ribbon commands and dialog payloads take their arguments from the step itself.
                QString error;
                // Any other name goes to the ribbon with the whole step, and an unknown command
                // comes back through its error text.
                if (!ribbon.run(c, step, &error)) {
                    result.error = where + error;
                    return result;
                }
            }
        } else {
            result.error = where + QStringLiteral("unknown step");
            return result;
        }
    }

    ordered_json out = ordered_json::object();
    // The output describes the state after the last step, starting with the document the editor
    // builds.
    out["document"] = documentToJson(editor.buildDocument());
    const CellRect sel = editor.selection();
    out["selection"] = rangeText(sel).toStdString();
    out["activeCell"] = addressText(editor.activeCell()).toStdString();
    out["nameBox"] = editor.nameBoxText().toStdString();
    out["formulaBar"] = editor.formulaBarText().toStdString();
    out["status"] = editor.status().toStdString();
    out["mode"] = editor.modeText().toStdString();
    out["summary"] = editor.summaryText().toStdString();
    ordered_json page = ordered_json::array();
    for (const QString& t : editor.pageTexts())
        page.push_back(t.toStdString());
    out["pageTexts"] = page;
    // "editing" holds the edit text during an edit and null otherwise.
    out["editing"] = editor.isEditing() ? ordered_json(editor.editText().toStdString()) : ordered_json(nullptr);
    ordered_json completions = ordered_json::array();
    for (const QString& c : editor.completions())
        completions.push_back(c.toStdString());
    out["completions"] = completions;
    ordered_json highlights = ordered_json::array();
    for (const auto& [rect, colour] : editor.referenceHighlights())
        highlights.push_back({{"range", rangeText(rect).toStdString()}, {"colour", colour}});
    out["highlights"] = highlights;
    out["message"] = editor.message().toStdString();
    out["messages"] = messages;
    out["alerts"] = alerts;
    out["dialogs"] = dialogs;
    out["findResult"] = ribbon.lastResult().toStdString();
    out["saves"] = saves;
    out["submissions"] = submissions;
    out["locked"] = editor.locked();
    out["deadlinePassed"] = editor.deadlinePassed();
    // The undo and redo depths and the count of distinct rows are read from the editor's history.
    out["undoDepth"] = editor.history().undoCount();
    out["redoDepth"] = editor.history().redoCount();
    out["sharedRows"] = editor.history().distinctRows();
    // True when the editor left an entry under its session key in the in-memory store.
    out["unsavedKept"] = session.items_.contains(editor.sessionKey());
    result.output = std::move(out);
    return result;
}

} // namespace lekhora::sheet
