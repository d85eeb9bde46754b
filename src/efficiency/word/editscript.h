#pragma once

// Edit scripts: a list of steps run against the editor model, for the command line and tests.
// Each step is an object naming what it does:
//   {"select": [block, offset]}                 caret
//   {"select": [block, offset, block, offset]}  a range (anchor, then focus)
//   {"select": {"anchor": P, "focus": P}}       P = {"block", "offset", optional "row", "column"}
//   {"cells": {"block": b, "cells": [[row, column], …]}}
//   {"find": [[block, offset, block, offset], …]}
//   {"type": "text"}                            typing
//   {"key": "enter" | "backspace" | "delete"}
//   {"command": "bold", "args": {…}}            any dispatcher command
//   {"paste": "text"} / {"paste": null}         paste with that clipboard text / an unreadable one
//   {"copy": true}, {"cut": true}, {"undo": true}, {"redo": true}, {"save": true}
// Any step may carry "at": the clock's time in milliseconds from then on (typing merges within
// 1200 ms; `savedAt` is written from it).

#include "efficiency/papers/jsontext.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lekhora::word {

using efficiency::Json;

inline constexpr int kMaxScriptSteps = 100000;

struct ScriptResult {
    bool ok = false;
    QString error;               // a bad document or step
    Json snapshot;               // after the last step
    QStringList messages;        // every non-empty editor message, in order
    std::vector<Json> snapshots; // after every step, when asked for
    int undoStates = 0;
};

ScriptResult runEditScript(const Json& document, const Json& script, bool snapshotEveryStep = false);

} // namespace lekhora::word
