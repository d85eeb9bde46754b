#pragma once

#include "storage/attempt.h"

#include <nlohmann/json.hpp>

namespace lekhora::storage {

// An Attempt record as a JSON object with its field names, in the record's order; whole numbers
// are written without ".0".
nlohmann::ordered_json attemptToJson(const Attempt& attempt);

} // namespace lekhora::storage
