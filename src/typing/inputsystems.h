#pragma once

// The built-in input systems: English QWERTY, Kruti Dev 010 and the five Unicode Hindi keyboards,
// read from ":/boards/inputsystems.json" at first use.

#include "typing/inputsystem.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace lekhora::typing {

// Parses an input-systems document ({"inputSystems": [...]}); entries without an id, label,
// language, script or encoding are left out.
std::vector<InputSystem> parseInputSystems(const QByteArray& json);

// The seven input systems in catalogue order.
const std::vector<InputSystem>& builtInInputSystems();
std::optional<InputSystem> inputSystemById(const QString& id);

// What an English Preset offers: English QWERTY only.
std::vector<InputSystem> englishInputSystems();

// What a Hindi Preset offers, Kruti Dev first (the one a test starts with), then the Unicode
// keyboards. The Kruti Dev system carries `krutiDevPassage` as its passage.
std::vector<InputSystem> hindiInputSystems(const QString& krutiDevPassage);

} // namespace lekhora::typing
