#pragma once

// The stenography Presets: two general practice tests and two tests (English, Hindi) for every
// stenography board, all on the built-in stenography passage of their language and finished by
// the Preset catalogue's `completePreset`. They join a catalogue's lookup through
// `registerStenographyPresets`, which the catalogue's owner (application, command line, a test)
// calls once.

#include "steno/stenoboard.h"
#include "typing/preset.h"
#include "typing/presetcatalogue.h"

#include <QString>

#include <vector>

namespace lekhora::steno {

// "steno-cat-" + slug + "-" + language in lower case, e.g. "steno-cat-ssc-steno-cd-hindi".
QString stenoPresetId(const QString& boardSlug, const QString& language);

// The input systems of a stenography test: English QWERTY, or the six Hindi systems with the
// Kruti Dev system carrying the Hindi stenography passage in Kruti Dev.
std::vector<typing::InputSystem> stenographyInputSystems(const QString& language);

// One board's Preset for "English" or "Hindi".
typing::PresetBuild buildStenoBoardPreset(const StenoBoard& board, const QString& language);

// English then Hindi general practice Presets ("english-stenography", "hindi-stenography").
std::vector<typing::Preset> generalStenographyPresets();
// Two per board, English before Hindi, boards in catalogue order.
std::vector<typing::Preset> boardStenographyPresets();

// Installs both groups into a Preset catalogue. Safe to call more than once.
void registerStenographyPresets(typing::PresetCatalogue& catalogue);

} // namespace lekhora::steno
