#pragma once

// Rounding as exam boards publish their figures: to the nearest whole number with halves going
// up, and to two decimals as round(x × 100) ÷ 100.

#include <cmath>

namespace lekhora::typing {

inline double roundHalfUp(double x)
{
    if (!std::isfinite(x))
        return x;
    const double whole = std::floor(x);
    return (x - whole >= 0.5) ? whole + 1 : whole;
}

inline double roundTo2Decimals(double x) { return roundHalfUp(x * 100) / 100; }

// A rounded value as a whole number; 0 for a value that is not finite.
inline long long roundToWhole(double x)
{
    const double r = roundHalfUp(x);
    return std::isfinite(r) ? static_cast<long long>(r) : 0;
}

} // namespace lekhora::typing
