#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

namespace lekhora::typing {

// A number for JSON output: integral values are written as integers (44, not 44.0), -0 as 0, and
// a value that is not finite as 0, so the output never holds NaN or infinity.
inline nlohmann::ordered_json jsonNumber(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return static_cast<std::int64_t>(value);
    return value;
}

} // namespace lekhora::typing
