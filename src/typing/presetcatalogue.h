#pragma once

// The Preset catalogue: every built-in test definition and the lookup by id or slug that every
// typing test, dictation and re-scoring starts from.
//
// Lookup order: the general Presets (English typing, Hindi typing, English stenography, Hindi
// stenography), then the exam boards' typing Presets in catalogue order (English before Hindi),
// then the stenography boards' Presets; when none matches, the student's own tests ("own-…") and
// then the content feed's tests ("remote-…").
//
// A catalogue is an object with an owner: the application's services own one
// (`services.get<typing::PresetCatalogue>()`), the command line's context owns one, and a test
// builds its own. A new catalogue holds the typing groups. The stenography groups and the two
// dynamic id forms belong to the stenography catalogue, own tests and the content feed; the
// owner's start-up code registers them with `registerGroup` and `registerLookup`.

#include "typing/board.h"
#include "typing/preset.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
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

// Builds a group's Presets (each already finished by `completePreset`), adding a line to
// `problems` for each Preset that could not be built. Called on the first lookup after a
// registration; the result is kept until the next one.
using PresetGroupBuilder = std::function<std::vector<Preset>(QStringList& problems)>;
// Finds a Preset of one dynamic id form, or nothing. Called on every lookup that reaches it.
using PresetFinder = std::function<std::optional<Preset>(const QString& key)>;

class PresetCatalogue {
public:
    // Holds the typing groups (general and board typing Presets).
    PresetCatalogue();
    PresetCatalogue(const PresetCatalogue&) = delete;
    PresetCatalogue& operator=(const PresetCatalogue&) = delete;

    // Installs (or replaces) the builder of a group / the finder of an id form.
    void registerGroup(PresetGroup group, PresetGroupBuilder build);
    void registerLookup(PresetLookupForm form, PresetFinder find);
    // Removes what was registered for a group or form (a typing group goes back to its built-in
    // builder).
    void unregisterGroup(PresetGroup group);
    void unregisterLookup(PresetLookupForm form);

    // Every built-in Preset, groups in lookup order.
    const std::vector<Preset>& builtInPresets() const;
    // Presets that could not be built ("Invalid … marks-method preset configuration." and the
    // like); empty when the built-in content is sound.
    QStringList problems() const;

    // The first Preset whose id or slug equals `key`, in lookup order; nothing for an unknown key.
    std::optional<Preset> find(const QString& key) const;
    // The same among the built-in Presets only: the own-test and feed forms are not consulted.
    std::optional<Preset> findBuiltIn(const QString& key) const;

private:
    void rebuild() const;

    std::map<PresetGroup, PresetGroupBuilder> builders_;
    std::map<PresetLookupForm, PresetFinder> finders_;
    mutable std::vector<Preset> presets_;
    mutable QStringList problems_;
    mutable bool dirty_ = true;
    mutable bool building_ = false;
};

// "exam-cat-" + slug + "-" + language in lower case, e.g. "exam-cat-ssc-chsl-hindi".
QString boardPresetId(const QString& boardSlug, const QString& language);

// Builders of the typing groups; each Preset that could not be built adds a line to `problems`.
PresetBuild buildBoardPreset(const Board& board, const QString& language);
std::vector<Preset> generalTypingPresets(QStringList& problems);
std::vector<Preset> boardTypingPresets(QStringList& problems);

} // namespace lekhora::typing
