#pragma once

// The result report as JSON, as `lekhora-cli report` prints it: the layout and verdict, the
// sections in order with their titles, figures and texts, the entries with their display texts,
// the views, the category analysis, the self analysis and the guide.

#include "typing/report.h"

#include <nlohmann/json.hpp>

namespace lekhora::typing {

nlohmann::ordered_json reportToJson(const ReportModel& report);

} // namespace lekhora::typing
