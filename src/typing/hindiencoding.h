#pragma once

#include <QString>

namespace lekhora::typing {

enum class HindiEncoding { Empty, Mixed, Unicode, KrutiDev, Unknown };

// Which encoding a Hindi text is in: Unicode Devanagari, Kruti Dev key codes, both, or neither.
HindiEncoding detectHindiEncoding(const QString& text);

// "empty", "mixed", "unicode", "krutidev" or "unknown".
QString hindiEncodingName(HindiEncoding encoding);

// Whether the text holds a character of the Devanagari block (U+0900–U+097F).
bool containsDevanagari(const QString& text);

} // namespace lekhora::typing
