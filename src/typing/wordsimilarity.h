#pragma once

// How a typed word is judged against the passage word it stands for: the grapheme edit
// distance, the Hindi difference classes, the half-mistake categories and the alignment cost.

#include "typing/comparisonentry.h"
#include "typing/scoringprofile.h"
#include "typing/wordtoken.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace lekhora::typing {

enum class HindiDifference { Halant, Gender, Vachan, Matra };

QString hindiDifferenceName(HindiDifference difference);  // "halant", "gender", "vachan", "matra"
HalfErrorCategory categoryOf(HindiDifference difference);
// The profile's switch for the class (`halantErrors`, …): true, false or unset.
std::optional<bool> profileSwitchFor(const ScoringProfile& profile, HindiDifference difference);

// Levenshtein distance counted in grapheme clusters (time grows with the product of the lengths).
int editDistance(const QString& a, const QString& b);
// Whether that distance is at most `limit`, in time linear in the lengths for a small limit: what
// the spelling checks ask.
bool withinEditDistance(const QString& a, const QString& b, int limit);

// The class of a small Devanagari difference between two cores, or nothing.
std::optional<HindiDifference> classifyHindiDifference(const WordToken& passage, const WordToken& typed);
// The same on cores given as NFC code points, both known to hold a Devanagari character.
std::optional<HindiDifference> classifyHindiCodePoints(const std::u32string& passageCore,
                                                       const std::u32string& typedCore);
// True when the text holds a character of the Devanagari script (by the Unicode script
// property, so the danda and double danda, shared with other scripts, do not count).
bool hasDevanagariScript(const QString& text);

std::vector<HalfErrorCategory> halfErrorCategoriesOf(const WordToken& passage, const WordToken& typed,
                                                     const ScoringProfile& profile);

bool isSimilar(const WordToken& passage, const WordToken& typed, int maxDistance);

// Alignment cost of pairing the two words, in hundredths: 0, 45 or 100. Costs are added as
// whole hundredths so that equal path costs compare equal.
int pairCostHundredths(const WordToken& passage, const WordToken& typed, const ScoringProfile& profile);
// The same as 0, 0.45 or 1.
double pairCost(const WordToken& passage, const WordToken& typed, const ScoringProfile& profile);

inline constexpr int kSimilarPairCost = 0;
inline constexpr int kHalfErrorPairCost = 45;
inline constexpr int kUnitCost = 100;  // a different, missing or added word

// Whether a category is graded: each is, unless its switch is false.
bool isGraded(const std::optional<bool>& categorySwitch);

} // namespace lekhora::typing
