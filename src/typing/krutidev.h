#pragma once

#include "typing/textresult.h"

#include <QString>

namespace lekhora::typing {

// Kruti Dev 010 is a legacy font encoding: Latin-1 and punctuation key codes that the Kruti Dev
// font draws as Devanagari glyphs (‘dk;Z’ is drawn as कार्य). These functions translate between
// that encoding and Unicode Devanagari. They are pure and safe on any input.

// Kruti Dev text → Unicode (NFC). Never fails; unknown characters pass through unchanged.
QString krutiDevToUnicode(const QString& text);

// Unicode text → Kruti Dev key codes, or a failure naming the first Devanagari sign that
// Kruti Dev 010 cannot draw.
TextResult unicodeToKrutiDev(const QString& text);

// Converts a Unicode Hindi text line by line, keeping every line break as it is and every line
// that cannot be converted as it was. Texts that are not plain Unicode Hindi come back unchanged.
QString unicodeLinesToKrutiDev(const QString& text);

// Prefix of the failure message of unicodeToKrutiDev; the offending sign follows it.
inline const QString kUnsupportedSignMessage =
    QStringLiteral("This Devanagari sign is not supported by Kruti Dev 010: ");

} // namespace lekhora::typing
