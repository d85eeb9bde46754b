#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::sheet {

// The sheet settings record (gridlines, print set-up, freeze, filter, conditional formats, charts,
// defined names, validations …) is kept as JSON: every key optional, no unknown key allowed.

// The keys filled in when a document is opened, with their defaults.
nlohmann::ordered_json defaultSettings();
// Adds the missing default keys (a non-object becomes the defaults).
void fillSettingDefaults(nlohmann::ordered_json& settings);
// The first limit the settings break, as a message; nullopt when they keep every limit.
std::optional<QString> settingsProblem(const nlohmann::ordered_json& settings);

// Reads a setting by dotted path ("header.right"); nullopt when any step finds nothing.
std::optional<nlohmann::ordered_json> settingAt(const nlohmann::ordered_json& settings, const QString& path);

// Checks shared with the editor's dialogs.
bool isHexColor(const nlohmann::ordered_json& j);                 // six hexadecimal digits
bool isValidSheetName(const QString& name);
bool isValidDefinedName(const QString& name);

} // namespace lekhora::sheet
