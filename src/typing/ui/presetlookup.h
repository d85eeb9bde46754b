#pragma once

// A screen's way to its Preset: the catalogue the application's services own.

#include "shell/services.h"
#include "typing/presetcatalogue.h"

#include <QString>

#include <optional>

namespace lekhora::typing::ui {

// The Preset `key` names in the services' catalogue; nothing for an unknown key or when the
// services hold no catalogue.
inline std::optional<Preset> findPreset(const shell::Services& services, const QString& key)
{
    const PresetCatalogue* presets = services.get<PresetCatalogue>();
    return presets ? presets->find(key) : std::nullopt;
}

} // namespace lekhora::typing::ui
