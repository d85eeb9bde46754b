#pragma once

#include <QStringList>

namespace lekhora::host {

// Registers every font compiled in under ":/fonts/" with the application font database and
// returns the family names added. Safe to call more than once.
QStringList registerBundledFonts();

// The font families, in order of preference, used to show Unicode Devanagari.
QStringList devanagariFontStack();

} // namespace lekhora::host
