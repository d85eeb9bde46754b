/*
 * Runs a JSON edit script against a new EditorModel opened on the given document and reports the
 * outcome. Each step may first set a shared clock, then performs the action of the first matching
 * key in a fixed order, and may record a snapshot. The first malformed step ends the run with an
 * error prefixed by its 1-based step number, and ok stays false. A run that gets through every
 * step records the final snapshot and the size of the undo history.
 */
#include "efficiency/word/editscript.h"

#include "efficiency/word/editormodel.h"

#include <memory>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

namespace {

// Accepts a two-integer array [block, offset] or an object with an integer "block". In the object
// form a missing or non-integer "offset" becomes 0, and row and column are read only when both are
// integers; otherwise p keeps the row and column it already had.
bool readPosition(const Json& v, TextPosition& p)
{
    if (v.is_array() && v.size() == 2 && v[0].is_number_integer() && v[1].is_number_integer()) {
        p = {v[0].get<int>(), v[1].get<int>()};
        return true;
    }
    if (!v.is_object() || !v.contains("block") || !v["block"].is_number_integer())
        return false;
    p.block = v["block"].get<int>();
    p.offset = v.value("offset", Json(0)).is_number_integer() ? v.value("offset", Json(0)).get<int>() : 0;
    if (v.contains("row") && v["row"].is_number_integer() && v.contains("column") && v["column"].is_number_integer()) {
        p.row = v["row"].get<int>();
        p.column = v["column"].get<int>();
    }
    return true;
}

// Tries a four-integer array first, then a single position (a collapsed caret), then an object
// with "anchor" and "focus". A four-element array holding any non-integer fails at once rather
// than falling through.
bool readRange(const Json& v, TextRange& r)
{
    if (v.is_array() && v.size() == 4) {
        for (const Json& n : v)
            if (!n.is_number_integer())
                return false;
        r = TextRange({v[0].get<int>(), v[1].get<int>()}, {v[2].get<int>(), v[3].get<int>()});
        return true;
    }
    TextPosition caret;
    if (readPosition(v, caret)) {
        r = TextRange(caret);
        return true;
    }
    if (v.is_object() && v.contains("anchor") && v.contains("focus"))
        return readPosition(v["anchor"], r.anchor) && readPosition(v["focus"], r.focus);
    return false;
}

} // namespace

ScriptResult runEditScript(const Json& document, const Json& script, bool snapshotEveryStep)
{
    ScriptResult result;
    // A script is either a bare array of steps or an object whose "steps" member holds that array.
    const Json* steps = &script;
    if (script.is_object() && script.contains("steps"))
        steps = &script["steps"];
    if (!steps->is_array()) {
        result.error = QStringLiteral("the script must be a list of steps");
        return result;
    }
    if (steps->size() > size_t(kMaxScriptSteps)) {
        result.error = QStringLiteral("the script has more than %1 steps").arg(kMaxScriptSteps);
        return result;
    }
    // Both clock lambdas hold copies of the shared pointer, so they keep the value alive for the
    // model's lifetime and see every later write from an "at" step; time starts at 0.
    auto time = std::make_shared<qint64>(0);
    EditorModel model([time] { return *time; }, [time] { return *time; });
    QString error;
    if (!model.open(document, &error)) {
        result.error = error;
        return result;
    }
    // Saves report success at once, so a "save" step never fails.
    model.setAutosaveAction([](const QString&, const Json&) { return ActionOutcome{true, {}}; });
    QObject::connect(&model, &EditorModel::messageChanged, [&result](const QString& m) {
        if (!m.isEmpty())
            result.messages += m;
    });

    int index = 0;
    for (const Json& step : *steps) {
        ++index;
        const QString where = QStringLiteral("step %1: ").arg(index);
        if (!step.is_object()) {
            result.error = where + QStringLiteral("not an object");
            return result;
        }
        // The clock moves before the step's action runs, so that action already sees the new time.
        if (const auto at = step.find("at"); at != step.end()) {
            const auto ms = numberOf(*at);
            if (!ms || *ms < 0 || *ms > 9e15) {
                result.error = where + QStringLiteral("\"at\" must be a time in milliseconds");
                return result;
            }
            *time = qint64(*ms);
        }
        // Only the first of these keys found is acted on; a step with both "select" and "type"
        // only selects.
        if (step.contains("select")) {
            TextRange range;
            if (!readRange(step["select"], range)) {
                result.error = where + QStringLiteral("unreadable selection");
                return result;
            }
            model.setRange(range);
        } else if (step.contains("cells")) {
            const Json& c = step["cells"];
            CellSelection cells;
            // A missing or non-integer block becomes -1 and fails the check below; malformed [row,
            // column] pairs are skipped rather than rejected.
            cells.block = c.value("block", Json(-1)).is_number_integer() ? c.value("block", Json(-1)).get<int>() : -1;
            if (cells.block < 0 || cells.block >= model.content().blockCount()
                || model.content().block(cells.block).type != QLatin1String("table")) {
                result.error = where + QStringLiteral("\"cells\" must name a table block");
                return result;
            }
            for (const Json& rc : c.value("cells", Json::array()))
                if (rc.is_array() && rc.size() == 2 && rc[0].is_number_integer() && rc[1].is_number_integer())
                    cells.cells.push_back({rc[0].get<int>(), rc[1].get<int>()});
            model.setCellSelection(cells);
        } else if (step.contains("find")) {
            std::vector<TextRange> ranges;
            for (const Json& r : step["find"]) {
                TextRange range;
                if (!readRange(r, range)) {
                    result.error = where + QStringLiteral("unreadable find range");
                    return result;
                }
                ranges.push_back(range);
            }
            model.setFindRanges(ranges);
        } else if (step.contains("type")) {
            model.dispatch(QStringLiteral("type"), Json::object({{"text", step["type"]}}));
        } else if (step.contains("key")) {
            // Matching is case-insensitive ("Enter" works), and the lowercased name is what gets
            // dispatched.
            const QString key = jsonString(step["key"]).toLower();
            if (key != QLatin1String("enter") && key != QLatin1String("backspace") && key != QLatin1String("delete")) {
                result.error = where + QStringLiteral("unknown key ") + key;
                return result;
            }
            model.dispatch(key);
        } else if (step.contains("command")) {
            model.dispatch(jsonString(step["command"]), step.value("args", Json::object()));
        } else if (step.contains("paste")) {
            // A non-string "paste" value dispatches paste with no text argument.
            Json args = Json::object();
            if (step["paste"].is_string())
                args["text"] = step["paste"];
            model.dispatch(QStringLiteral("paste"), args);
        } else if (step.contains("save")) {
            model.saveNow();
        } else {
            bool done = false;
            // Unlike the chain above, every one of these keys present is dispatched, in this
            // order.
            for (const char* name : {"copy", "cut", "undo", "redo"})
                if (step.contains(name)) {
                    model.dispatch(QString::fromLatin1(name));
                    done = true;
                }
            if (!done) {
                result.error = where + QStringLiteral("unknown step");
                return result;
            }
        }
        if (snapshotEveryStep)
            result.snapshots.push_back(model.snapshot());
    }
    result.ok = true;
    result.snapshot = model.snapshot();
    result.undoStates = model.history().size();
    return result;
}

} // namespace lekhora::word
