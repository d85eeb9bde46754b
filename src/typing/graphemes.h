#pragma once

#include <QString>
#include <QStringList>

namespace lekhora::typing {

// Splits a text into its user-perceived characters (extended grapheme clusters, UAX #29);
// a consonant, halant and consonant stay in one cluster. Short texts (up to 64 UTF-16 units)
// are cached, because comparison and scoring split the same words again and again.
QStringList graphemes(const QString& text);

} // namespace lekhora::typing
