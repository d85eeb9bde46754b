#pragma once

#include "efficiency/sheet/sheetdocument.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::sheet {

// Drives a SheetEditor with a script of steps, as lekhora-cli sheet-run and the engine tests do.
// The script is {"now": "2026-01-05T10:00:00Z" (optional), "steps": [ … ]} where each step is one of
//   {"select": "B2"} or {"select": "A1:C3"}        the selection (anchor first corner, focus second)
//   {"type": "text"}                                 typed characters (starts an edit, or types into one)
//   {"key": "Enter"}  {"key": "Ctrl+B"}  {"key": "Shift+Tab"}   one key press (grid or editor)
//   {"point": "B1:B3"}                               a press (and drag) on cells while editing a formula
//   {"paste": "text"}                                text on the system clipboard, then Ctrl+V
//   {"clipboard": "text"}                            only sets the system clipboard
//   {"command": "fillDown"} with arguments           fillDown, fillRight, pasteValues, pasteFormatting,
//       formatPainter {"sticky"}, paintFormat {"range"}, columnWidth {"column","pixels"},
//       rowHeight {"row","pixels"}, zoom {"percent"}, save, submit, confirmSubmit, autoSubmit,
//       completion {"index"}, goTo {"text"}, pick {"choice"}, answerAlert {"accept"}, failSaves {"on"},
//       failSubmits {"on"}, showFormulas, formulaBarEdit, and every ribbon command of SheetRibbon
//       with its arguments in the same step ({"command": "fontSize", "size": 14}; the Format Cells
//       payload: {"command": "formatCells", "category": "Number", "decimals": 3, "borders": {…}})
//   {"undo": 1}  {"redo": 1}                         that many times
// A step with a "command" is always that command, whatever other keys its arguments use.
//   {"wait": 800}                                    the clock moves on (autosave and automatic tries)
// The result holds the document, the selection, status and mode texts, every message shown, the
// alerts raised, the saves and submissions made, and the undo depth.
struct EditScriptResult {
    nlohmann::ordered_json output;
    std::optional<QString> error;   // a malformed script
};
EditScriptResult runEditScript(const SheetDocument& document, int baseRows, int baseCols,
                               const nlohmann::ordered_json& script);

// Parses "Ctrl+Shift+L" style key names into a key code and modifiers; false when unknown.
bool parseKeyName(const QString& name, int& key, int& modifiers, QString& text);

} // namespace lekhora::sheet
