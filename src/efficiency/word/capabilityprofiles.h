#pragma once

#include "efficiency/word/capabilityprofile.h"

#include <QString>

#include <optional>

namespace lekhora::efficiency {

// The capability profile the editor receives for a word-processor paper: every built-in paper
// offers the full ribbon, the whole font list and sizes 1 to 1638. Nothing for an unknown slug.
std::optional<word::CapabilityProfile> capabilityProfileFor(const QString& slug);

} // namespace lekhora::efficiency
