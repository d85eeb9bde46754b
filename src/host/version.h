/*
 * Fixed strings naming the program and its window titles.
 */
#pragma once

#include <QString>

namespace lekhora::host {

// Application identity.
inline QString productName() { return QStringLiteral("Lekhora"); }
// LEKHORA_VERSION must expand to a string literal, since QStringLiteral requires one.
inline QString version() { return QStringLiteral(LEKHORA_VERSION); }
inline QString startTitle() { return QStringLiteral("Lekhora - Vidhara"); }
// The version text is inserted directly after "v", with no separator added.
inline QString runningTitle(const QString& v) { return QStringLiteral("Lekhora v") + v + QStringLiteral(" - Vidhara"); }

} // namespace lekhora::host
