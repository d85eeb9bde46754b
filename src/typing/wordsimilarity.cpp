/*
 * Judges a typed word against its passage word. classifyHindiCodePoints strips the common prefix
 * and suffix of the two NFC code-point strings and names what is left as a halant, gender, vachan
 * or matra difference. halfErrorCategoriesOf combines that class and its profile switch with
 * capitalization, punctuation and a grapheme edit distance to list the half-mistake categories,
 * and pairCostHundredths reduces the outcome to 0, 45 or 100. The edit-distance helpers build
 * grapheme id sequences with a fresh long-cluster map on each call, so ids are only comparable
 * inside one call.
 */
#include "typing/wordsimilarity.h"

#include "typing/editdistance.h"
#include "typing/graphemes.h"

#include <QList>
#include <QChar>

namespace lekhora::typing {

namespace {

constexpr char32_t kHalant = 0x094D;
constexpr char32_t kAa = 0x093E;        // ा
constexpr char32_t kIi = 0x0940;        // ी
constexpr char32_t kE = 0x0947;         // े
constexpr char32_t kAnusvara = 0x0902;  // ं
constexpr char32_t kLetterAa = 0x0906;  // आ
constexpr char32_t kLetterIi = 0x0908;  // ई

// Dependent vowel signs in the two ranges; the ā, ī and e signs fall in the first, the anusvara
// and halant do not.
bool isMatraSign(char32_t c)
{
    return (c >= 0x093E && c <= 0x094C) || (c >= 0x0955 && c <= 0x0957);
}

// A removed/inserted pair given as at most one code point each (0 for nothing).
struct EndingPair {
    char32_t removed;
    char32_t inserted;
};

// Gender swaps the ā and ī signs, or the letters आ and ई, either way; vachan swaps ā and e, or
// adds or drops an anusvara. A zero stands for an empty side.
constexpr EndingPair kGenderEndings[] = {{kAa, kIi}, {kIi, kAa}, {kLetterAa, kLetterIi}, {kLetterIi, kLetterAa}};
constexpr EndingPair kVachanEndings[] = {{kAa, kE}, {kE, kAa}, {0, kAnusvara}, {kAnusvara, 0}};

template <size_t N>
bool isEnding(const EndingPair (&pairs)[N], std::u32string_view removed, std::u32string_view inserted)
{
    // Only edits of at most one code point on each side can match: removed ा with inserted ी is
    // gender.
    if (removed.size() > 1 || inserted.size() > 1)
        return false;
    const char32_t r = removed.empty() ? 0 : removed[0];
    const char32_t i = inserted.empty() ? 0 : inserted[0];
    for (const EndingPair& p : pairs)
        if (p.removed == r && p.inserted == i)
            return true;
    return false;
}

std::u32string nfcCodePoints(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C).toStdU32String();
}

} // namespace

QString hindiDifferenceName(HindiDifference difference)
{
    switch (difference) {
    case HindiDifference::Halant: return QStringLiteral("halant");
    case HindiDifference::Gender: return QStringLiteral("gender");
    case HindiDifference::Vachan: return QStringLiteral("vachan");
    case HindiDifference::Matra: return QStringLiteral("matra");
    }
    return {};
}

HalfErrorCategory categoryOf(HindiDifference difference)
{
    switch (difference) {
    case HindiDifference::Halant: return HalfErrorCategory::Halant;
    case HindiDifference::Gender: return HalfErrorCategory::Gender;
    case HindiDifference::Vachan: return HalfErrorCategory::Vachan;
    case HindiDifference::Matra: return HalfErrorCategory::Matra;
    }
    return HalfErrorCategory::Matra;
}

std::optional<bool> profileSwitchFor(const ScoringProfile& profile, HindiDifference difference)
{
    switch (difference) {
    case HindiDifference::Halant: return profile.halantErrors;
    case HindiDifference::Gender: return profile.genderErrors;
    case HindiDifference::Vachan: return profile.vachanErrors;
    case HindiDifference::Matra: return profile.matraErrors;
    }
    return std::nullopt;
}

// An unset switch counts as graded.
bool isGraded(const std::optional<bool>& categorySwitch) { return categorySwitch.value_or(true); }

int editDistance(const QString& a, const QString& b)
{
    // One map for both strings, so a long cluster gets the same id in each.
    QHash<QString, int> longClusters;
    const std::vector<int> ga = graphemeIds(a, longClusters);
    const std::vector<int> gb = graphemeIds(b, longClusters);
    return editDistanceOf(std::span<const int>(ga), std::span<const int>(gb));
}

bool withinEditDistance(const QString& a, const QString& b, int limit)
{
    // A negative limit admits no pair, not even equal strings.
    if (limit < 0)
        return false;
    QHash<QString, int> longClusters;
    const std::vector<int> ga = graphemeIds(a, longClusters);
    const std::vector<int> gb = graphemeIds(b, longClusters);
    return boundedEditDistance(std::span<const int>(ga), std::span<const int>(gb), limit) <= limit;
}

bool hasDevanagariScript(const QString& text)
{
    // Walking UCS-4 checks characters outside the BMP as whole code points.
    for (char32_t c : QStringView(text).toUcs4())
        if (QChar::script(c) == QChar::Script_Devanagari)
            return true;
    return false;
}

std::optional<HindiDifference> classifyHindiCodePoints(const std::u32string& a, const std::u32string& b)
{
    const size_t shorter = std::min(a.size(), b.size());
    size_t prefix = 0;
    while (prefix < shorter && a[prefix] == b[prefix])
        ++prefix;
    size_t suffix = 0;
    // The suffix is capped at shorter − prefix so prefix and suffix never overlap: क+ा against क+ी
    // gives prefix 1, suffix 0, removed ा, inserted ी.
    while (suffix < shorter - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    const std::u32string_view removed(a.data() + prefix, a.size() - prefix - suffix);
    const std::u32string_view inserted(b.data() + prefix, b.size() - prefix - suffix);
    // Equal code-point strings have no difference to name.
    if (removed.empty() && inserted.empty())
        return std::nullopt;
    // Halant is tested first, so a lone halant added or dropped is never read as a matra.
    if ((removed.size() == 1 && removed[0] == kHalant && inserted.empty())
        || (inserted.size() == 1 && inserted[0] == kHalant && removed.empty()))
        return HindiDifference::Halant;
    // Gender and vachan only at the word's end: suffix 0 means the changed part is the tail, while
    // the same swap inside the word falls to matra.
    if (suffix == 0) {
        if (isEnding(kGenderEndings, removed, inserted))
            return HindiDifference::Gender;
        if (isEnding(kVachanEndings, removed, inserted))
            return HindiDifference::Vachan;
    }
    // Any other single matra swapped, added or dropped is a matra difference; a consonant change
    // anywhere gives nothing.
    if (removed.size() <= 1 && inserted.size() <= 1) {
        const bool removedOk = removed.empty() || isMatraSign(removed[0]);
        const bool insertedOk = inserted.empty() || isMatraSign(inserted[0]);
        if (removedOk && insertedOk)
            return HindiDifference::Matra;
    }
    return std::nullopt;
}

std::optional<HindiDifference> classifyHindiDifference(const WordToken& passage, const WordToken& typed)
{
    if (!hasDevanagariScript(passage.core) || !hasDevanagariScript(typed.core))
        return std::nullopt;
    return classifyHindiCodePoints(nfcCodePoints(passage.core), nfcCodePoints(typed.core));
}

std::vector<HalfErrorCategory> halfErrorCategoriesOf(const WordToken& passage, const WordToken& typed,
                                                     const ScoringProfile& profile)
{
    std::vector<HalfErrorCategory> categories;
    auto addPunctuation = [&] {
        if (isGraded(profile.punctuationErrors) && passage.punctuation != typed.punctuation)
            categories.push_back(HalfErrorCategory::Punctuation);
    };
    // Same normalized core: capitalization (graded and cores differ) and punctuation are the only
    // categories that can apply, and the list may be empty.
    if (passage.normalizedCore == typed.normalizedCore) {
        if (isGraded(profile.capitalizationErrors) && passage.core != typed.core)
            categories.push_back(HalfErrorCategory::Capitalization);
        addPunctuation();
        return categories;
    }
    if (const auto difference = classifyHindiDifference(passage, typed)) {
        // A class with a set switch decides alone: its category when true, none when false, plus
        // punctuation either way; an unset switch falls through to the spelling check.
        if (const auto classSwitch = profileSwitchFor(profile, *difference)) {
            if (*classSwitch)
                categories.push_back(categoryOf(*difference));
            addPunctuation();
            return categories;
        }
    }
    // Outside the spelling limit nothing is reported, not even a punctuation difference.
    if (withinEditDistance(passage.normalizedCore, typed.normalizedCore, profile.minorSpellingMaxDistance)) {
        if (isGraded(profile.minorSpellingErrors))
            categories.push_back(HalfErrorCategory::MinorSpelling);
        addPunctuation();
    }
    return categories;
}

bool isSimilar(const WordToken& passage, const WordToken& typed, int maxDistance)
{
    return passage.normalizedCore == typed.normalizedCore
           || withinEditDistance(passage.normalizedCore, typed.normalizedCore, maxDistance)
           || classifyHindiDifference(passage, typed).has_value();
}

int pairCostHundredths(const WordToken& passage, const WordToken& typed, const ScoringProfile& profile)
{
    // Identical raw texts cost nothing before any category is looked for.
    if (passage.raw == typed.raw)
        return kSimilarPairCost;
    // Any half-mistake category costs 45; with capitalization switched off, "The" against "the"
    // lists none and, being similar, costs 0.
    if (!halfErrorCategoriesOf(passage, typed, profile).empty())
        return kHalfErrorPairCost;
    return isSimilar(passage, typed, profile.minorSpellingMaxDistance) ? kSimilarPairCost : kUnitCost;
}

double pairCost(const WordToken& passage, const WordToken& typed, const ScoringProfile& profile)
{
    return pairCostHundredths(passage, typed, profile) / 100.0;
}

} // namespace lekhora::typing
