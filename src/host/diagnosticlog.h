#pragma once

#include <QString>

namespace lekhora::host {

// Appends one timestamped line to "lekhora.log" in the data folder (and to stderr in debug
// builds). Used for failures the student need not see, e.g. "Failed to save attempt". When the
// file has grown past kDiagnosticLogLimit bytes it is moved to "lekhora.log.1" first.
inline constexpr qint64 kDiagnosticLogLimit = 1024 * 1024;
void logDiagnostic(const QString& message, const QString& detail = {});

} // namespace lekhora::host
