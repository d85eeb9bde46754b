#pragma once

#include <QString>

namespace lekhora::host {

// Appends one timestamped line to "lekhora.log" in the data folder (and to stderr in debug
// builds). Used for failures the student need not see, e.g. "Failed to save attempt".
void logDiagnostic(const QString& message, const QString& detail = {});

} // namespace lekhora::host
