#pragma once

#include <QStringList>

namespace lekhora::host {

// Registers every font compiled in under ":/fonts/" with the application font database and
// returns the family names added. Safe to call more than once. Afterwards the family
// "Kruti Dev 010" resolves to the bundled legacy-encoding font.
QStringList registerBundledFonts();

// The family screens ask for to show Kruti Dev legacy-encoded Hindi.
inline const QString kKrutiDevFamily = QStringLiteral("Kruti Dev 010");

// The font families, in order of preference, used to show Unicode Devanagari.
QStringList devanagariFontStack();

} // namespace lekhora::host
