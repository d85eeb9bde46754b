#pragma once

// One line of the word-by-word comparison of a typed text with its passage.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace lekhora::typing {

enum class EntryStatus {
    Correct,      // "correct"
    HalfError,    // "half-error"
    Substituted,  // "substituted"
    Missing,      // "missing"
    Extra,        // "extra"
    Repeated,     // "repeated"
    Remaining,    // "remaining"
};

enum class HalfErrorCategory {
    Capitalization,  // "capitalization"
    Punctuation,     // "punctuation"
    MinorSpelling,   // "minorSpelling"
    Matra,           // "matra"
    Halant,          // "halant"
    Gender,          // "gender"
    Vachan,          // "vachan"
    Spacing,         // "spacing"
};

inline constexpr HalfErrorCategory allHalfErrorCategories[] = {
    HalfErrorCategory::Capitalization, HalfErrorCategory::Punctuation, HalfErrorCategory::Spacing,
    HalfErrorCategory::MinorSpelling,  HalfErrorCategory::Matra,       HalfErrorCategory::Halant,
    HalfErrorCategory::Gender,         HalfErrorCategory::Vachan,
};

QString entryStatusName(EntryStatus status);
std::optional<EntryStatus> entryStatusFromName(const QString& name);
QString halfErrorCategoryName(HalfErrorCategory category);
std::optional<HalfErrorCategory> halfErrorCategoryFromName(const QString& name);

struct Entry {
    // "o<passage index>-t<typed index>" for a pair, "o<i>-missing", "extra-t<i>" or
    // "o<i>-remaining"; made with the entry and never changed afterwards.
    QString id;
    EntryStatus status = EntryStatus::Correct;
    std::optional<QString> original;  // the passage word as it stands
    std::optional<QString> typed;     // the typed word as it stands
    std::optional<int> originalIndex;
    std::optional<int> typedIndex;
    std::vector<HalfErrorCategory> halfErrorCategories;  // in the order found
    QString separatorAfter;  // the passage word's separator (the typed one for added words)
    std::optional<QString> typedSeparatorAfter;  // set only when a spacing fault follows the word

    bool operator==(const Entry&) const = default;
};

// JSON form: `id`, `status`, then the optional members only when set, `halfErrorCategories`
// and the separators.
nlohmann::ordered_json entryToJson(const Entry& entry);
nlohmann::ordered_json entriesToJson(const std::vector<Entry>& entries);
// Reads the JSON form back; nothing when `id` or `status` is missing or unknown.
std::optional<Entry> entryFromJson(const nlohmann::ordered_json& json);

} // namespace lekhora::typing
