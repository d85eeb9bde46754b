#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace lekhora::typing {

// Splits a text into its user-perceived characters (extended grapheme clusters, UAX #29);
// a consonant, halant and consonant stay in one cluster. Short texts (up to 64 UTF-16 units)
// are cached, because comparison and scoring split the same words again and again.
QStringList graphemes(const QString& text);

// The same clusters as numbers, for comparing long texts without a string per character: a cluster
// of one UTF-16 unit is that unit's code, a longer one a number from 0x10000 up given by
// `longClusters` (share it between the texts compared, so equal clusters get equal numbers).
std::vector<int> graphemeIds(const QString& text, QHash<QString, int>& longClusters);
// The number of clusters.
int graphemeCount(const QString& text);

} // namespace lekhora::typing
