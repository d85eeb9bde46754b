#pragma once

// The marks methods the catalogue's Presets use, by name, read from ":/boards/marksmethods.json":
// correct-word methods "englishClerk", "hindiClerk" and "dataEntry"; speed-band methods "english"
// and "hindi".

#include "typing/marksmethods.h"

#include <QString>

#include <optional>

namespace lekhora::typing {

std::optional<CorrectWordMarksMethod> catalogueCorrectWordMarks(const QString& name);
std::optional<SpeedBandMarksMethod> catalogueSpeedBandMarks(const QString& name);

} // namespace lekhora::typing
