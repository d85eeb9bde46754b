#pragma once

#include <QString>

namespace lekhora::feed {

// Whether version `a` is newer than version `b`. Both are split at "." and compared part by part
// as numbers up to the longer one, a missing part counting as 0; the first unequal part decides.
// A part that is not a number makes that position undecidable, and then `a` is not newer.
// 0.1.30 is newer than 0.1.29; 0.2 is newer than 0.1.99; 1.0 is not newer than 1.0.0.
bool isVersionNewer(const QString& a, const QString& b);

} // namespace lekhora::feed
