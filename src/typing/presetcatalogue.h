#pragma once

// The Preset catalogue: every built-in test definition and the lookup by id or slug that every
// typing test, dictation and re-scoring starts from.
//
// Lookup order: the general Presets (English typing, Hindi typing, English stenography, Hindi
// stenography), then the exam boards' typing Presets in catalogue order (English before Hindi),
// then the stenography boards' Presets; when none matches, the student's own tests ("own-…") and
// then the content feed's tests ("remote-…").
//
// The typing groups are built here. The stenography groups and the two dynamic id forms belong to
// the stenography catalogue, own tests and the content feed, which install them once at start-up
// (the application's and the CLI's start-up code, and test set-up) with `registerPresetGroup` and
// `registerPresetLookup`. Install from a function that start-up calls: a static initializer in an
// engine file is dropped by the linker when nothing else in that file is used.

#include "typing/board.h"
#include "typing/preset.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace lekhora::typing {

// Built-in groups, in lookup order.
enum class PresetGroup {
    GeneralTyping,       // english-typing, hindi-typing
    GeneralStenography,  // english-stenography, hindi-stenography
    BoardTyping,         // "exam-cat-" + board + "-english"/"-hindi"
    BoardStenography,    // "steno-cat-" + board + "-english"/"-hindi"
};

// Id forms found outside the built-in lists, tried in this order after them.
enum class PresetLookupForm {
    OwnTest,  // "own-" + own test id
    Feed,     // "remote-" + feed test id, optionally "--" + board slug
};

// Builds a group's Presets (each already finished by `completePreset`). Called once, on the first
// lookup after registration; the result is kept for the run.
using PresetGroupBuilder = std::function<std::vector<Preset>()>;
// Finds a Preset of one dynamic id form, or nothing. Called on every lookup that reaches it.
using PresetFinder = std::function<std::optional<Preset>(const QString& key)>;

// Installs (or replaces) the builder of a group / the finder of an id form.
void registerPresetGroup(PresetGroup group, PresetGroupBuilder build);
void registerPresetLookup(PresetLookupForm form, PresetFinder find);
// Removes what was registered for a group or form (the built-in typing groups stay). For tests.
void unregisterPresetGroup(PresetGroup group);
void unregisterPresetLookup(PresetLookupForm form);

// "exam-cat-" + slug + "-" + language in lower case, e.g. "exam-cat-ssc-chsl-hindi".
QString boardPresetId(const QString& boardSlug, const QString& language);

// Builders of the typing groups.
PresetBuild buildBoardPreset(const Board& board, const QString& language);
std::vector<Preset> generalTypingPresets();
std::vector<Preset> boardTypingPresets();

// Every built-in Preset, groups in lookup order.
const std::vector<Preset>& builtInPresets();
// Presets that could not be built ("Invalid … marks-method preset configuration." and the like);
// empty when the built-in content is sound.
QStringList presetCatalogueProblems();

// The first Preset whose id or slug equals `key`, in lookup order; nothing for an unknown key.
std::optional<Preset> findPreset(const QString& key);

} // namespace lekhora::typing
