#pragma once

// JSON forms of the scoring results, with the field names of the records. Integral numbers are
// written without a fraction and nothing is ever NaN.

#include "typing/analysis.h"
#include "typing/marks.h"
#include "typing/resultsummary.h"
#include "typing/scoring.h"

#include <nlohmann/json.hpp>

namespace lekhora::typing {

nlohmann::ordered_json analysisToJson(const Analysis& analysis);
nlohmann::ordered_json scoreToJson(const Score& score);
nlohmann::ordered_json resultSummaryToJson(const ResultSummary& summary);
nlohmann::ordered_json correctWordMarksToJson(const CorrectWordMarks& marks);
nlohmann::ordered_json speedBandMarksToJson(const SpeedBandMarks& marks);

} // namespace lekhora::typing
