#pragma once

#include <vector>

namespace lekhora::efficiency {

// Test lengths offered for every paper of both kinds, in seconds (10 to 30 minutes). Whatever a
// paper stores is ignored: these are the choices, and the first is preselected.
const std::vector<int>& paperDurationOptions();
int defaultPaperDuration();

} // namespace lekhora::efficiency
