/*
 * Converts comparison entries and their enums to and from the string names and JSON used outside
 * the comparison. Each status and category has one fixed name, and the reverse lookups search
 * constant lists for that name, so a new enumerator needs both a case in the switch and a place in
 * the list. entryToJson and entryFromJson are paired: the writer leaves out unset optionals, and
 * the reader treats an absent or wrongly typed member as unset.
 */
#include "typing/comparisonentry.h"

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

// Searched in order by entryStatusFromName; a status left out here could be written but never read
// back.
constexpr EntryStatus allStatuses[] = {EntryStatus::Correct, EntryStatus::HalfError, EntryStatus::Substituted,
                                       EntryStatus::Missing, EntryStatus::Extra,     EntryStatus::Repeated,
                                       EntryStatus::Remaining};

// nlohmann strings hold UTF-8, which toStdString produces.
std::string utf8(const QString& s) { return s.toStdString(); }

} // namespace

QString entryStatusName(EntryStatus status)
{
    switch (status) {
    case EntryStatus::Correct: return QStringLiteral("correct");
    case EntryStatus::HalfError: return QStringLiteral("half-error");
    case EntryStatus::Substituted: return QStringLiteral("substituted");
    case EntryStatus::Missing: return QStringLiteral("missing");
    case EntryStatus::Extra: return QStringLiteral("extra");
    case EntryStatus::Repeated: return QStringLiteral("repeated");
    case EntryStatus::Remaining: return QStringLiteral("remaining");
    }
    // Reached only for a value outside the enumerators; the empty name it returns matches nothing
    // in entryStatusFromName.
    return {};
}

std::optional<EntryStatus> entryStatusFromName(const QString& name)
{
    // The match is exact and case-sensitive: "Correct" or "half_error" give nothing.
    for (EntryStatus s : allStatuses)
        if (entryStatusName(s) == name)
            return s;
    return std::nullopt;
}

QString halfErrorCategoryName(HalfErrorCategory category)
{
    switch (category) {
    case HalfErrorCategory::Capitalization: return QStringLiteral("capitalization");
    case HalfErrorCategory::Punctuation: return QStringLiteral("punctuation");
    case HalfErrorCategory::MinorSpelling: return QStringLiteral("minorSpelling");
    case HalfErrorCategory::Matra: return QStringLiteral("matra");
    case HalfErrorCategory::Halant: return QStringLiteral("halant");
    case HalfErrorCategory::Gender: return QStringLiteral("gender");
    case HalfErrorCategory::Vachan: return QStringLiteral("vachan");
    case HalfErrorCategory::Spacing: return QStringLiteral("spacing");
    }
    return {};
}

std::optional<HalfErrorCategory> halfErrorCategoryFromName(const QString& name)
{
    // Lookup order does not matter here because the names are distinct.
    for (HalfErrorCategory c : allHalfErrorCategories)
        if (halfErrorCategoryName(c) == name)
            return c;
    return std::nullopt;
}

ordered_json entryToJson(const Entry& e)
{
    // ordered_json keeps insertion order, so the keys come out in the order they are written
    // below.
    ordered_json out;
    out["id"] = utf8(e.id);
    out["status"] = utf8(entryStatusName(e.status));
    if (e.original)
        out["original"] = utf8(*e.original);
    if (e.typed)
        out["typed"] = utf8(*e.typed);
    if (e.originalIndex)
        out["originalIndex"] = *e.originalIndex;
    if (e.typedIndex)
        out["typedIndex"] = *e.typedIndex;
    // Always written, as an empty array when there are no categories; separatorAfter is also
    // always written, even when empty.
    ordered_json categories = ordered_json::array();
    for (HalfErrorCategory c : e.halfErrorCategories)
        categories.push_back(utf8(halfErrorCategoryName(c)));
    out["halfErrorCategories"] = std::move(categories);
    out["separatorAfter"] = utf8(e.separatorAfter);
    if (e.typedSeparatorAfter)
        out["typedSeparatorAfter"] = utf8(*e.typedSeparatorAfter);
    return out;
}

ordered_json entriesToJson(const std::vector<Entry>& entries)
{
    ordered_json out = ordered_json::array();
    for (const Entry& e : entries)
        out.push_back(entryToJson(e));
    return out;
}

std::optional<Entry> entryFromJson(const ordered_json& json)
{
    // Any non-object, such as an array or null, gives nothing.
    if (!json.is_object())
        return std::nullopt;
    auto text = [&](const char* name) -> std::optional<QString> {
        auto it = json.find(name);
        if (it == json.end() || !it->is_string())
            return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    auto integer = [&](const char* name) -> std::optional<int> {
        auto it = json.find(name);
        // A string or fractional index reads as absent rather than failing the whole entry.
        if (it == json.end() || !it->is_number_integer())
            return std::nullopt;
        return it->get<int>();
    };
    Entry e;
    const auto id = text("id");
    const auto statusName = text("status");
    const auto status = statusName ? entryStatusFromName(*statusName) : std::nullopt;
    // Only these two members are required; every other member falls back to unset or empty.
    if (!id || !status)
        return std::nullopt;
    e.id = *id;
    e.status = *status;
    e.original = text("original");
    e.typed = text("typed");
    e.originalIndex = integer("originalIndex");
    e.typedIndex = integer("typedIndex");
    auto cats = json.find("halfErrorCategories");
    // Non-string items and unknown category names are dropped without an error, and the rest keep
    // their order.
    if (cats != json.end() && cats->is_array())
        for (const ordered_json& c : *cats)
            if (c.is_string())
                if (auto cat = halfErrorCategoryFromName(QString::fromStdString(c.get<std::string>())))
                    e.halfErrorCategories.push_back(*cat);
    // A missing separator reads as the empty string, because this field is not optional.
    e.separatorAfter = text("separatorAfter").value_or(QString());
    e.typedSeparatorAfter = text("typedSeparatorAfter");
    return e;
}

} // namespace lekhora::typing
