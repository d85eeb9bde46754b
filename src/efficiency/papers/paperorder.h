#pragma once

#include "efficiency/papers/paper.h"

#include <optional>

namespace lekhora::efficiency {

// The first run of decimal digits in a title, read as a number ("EFFICIENCY TEST 8" → 8).
std::optional<qint64> titleNumber(const QString& title);

// Order of papers inside one language group: by title number, titles without digits last, equal
// numbers by the titles as text.
bool titleOrderLess(const QString& a, const QString& b);

// Catalogue order: languages English then Hindi (others after, by name), then titleOrderLess;
// the slug breaks remaining ties so the order is stable.
bool catalogueOrderLess(const Paper& a, const Paper& b);

// Rank of a language in the hub: 0 English, 1 Hindi, 2 anything else.
int languageRank(const QString& language);

} // namespace lekhora::efficiency
