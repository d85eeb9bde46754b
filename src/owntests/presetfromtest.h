#pragma once

// How a Test record (an own test or a feed test) becomes a Preset.
//
// The record is laid over a built-in base Preset:
//  - stenography tests: the stenography Preset of the record's own board in its language, else
//    the general English or Hindi stenography Preset;
//  - exam tests, and practice tests opened with a board: the typing exam Preset of that board
//    (or of the record's board, or of rajasthan-ldc) in the record's language — with all its
//    timing, rules and Scoring profile;
//  - practice tests without a board (every own typing test): the general typing Preset of the
//    language (rssb-ldc-english / rssb-ldc-hindi).
// Except on an exam base the record brings its own time, backspace mode, and — when it has
// them — speed and accuracy, which also become the Scoring profile's pass figures.
//
// The Preset's id is "own-" + the own test id without "own:", or the feed Preset id
// "remote-" + test id (+ "--" + board when opened from a board page). Marks methods are dropped.
// The passage is kept in Unicode; every Kruti Dev input system of the base types the record's
// passage in Kruti Dev. A Unicode Hindi passage holding a sign Kruti Dev 010 cannot draw keeps
// such lines unconverted in its Kruti Dev form, so the test still opens.

#include "owntests/testrecord.h"
#include "typing/preset.h"
#include "typing/presetcatalogue.h"

#include <optional>

namespace lekhora::owntests {

// Nothing when no base Preset exists or the passage is blank or longer than
// kMaxPassageCharacters.
std::optional<typing::Preset> presetFromTest(const typing::PresetCatalogue& catalogue, const TestRecord& record,
                                             const std::optional<QString>& boardSlug = {});

// The Preset id of a record: "own-…" for an own test, else the feed Preset id.
QString presetIdForTest(const TestRecord& record, const std::optional<QString>& boardSlug = {});

// "remote-" + test id, followed by "--" + board slug when one is given.
QString feedPresetId(const QString& testId, const std::optional<QString>& boardSlug = {});

} // namespace lekhora::owntests
