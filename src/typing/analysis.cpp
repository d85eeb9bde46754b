/*
 * Turns compared word entries into an Analysis: counts per status and per half-error category,
 * full and half mistake units under the scoring profile, the resulting penalty, how much of the
 * passage was left untyped, and the five most frequent mistake labels. analyseTexts runs
 * compareTexts first and passes its entries to analyseEntries, which walks them once and then
 * ranks the labels through topMistakes.
 */
#include "typing/analysis.h"

#include "typing/comparison.h"
#include "typing/graphemes.h"

#include <QList>
#include <QHash>

#include <algorithm>

namespace lekhora::typing {

// Maps a category to its counter field; the return after the switch only serves values outside the
// listed enumerators, which fall to vachan.
int& CategoryCounts::of(HalfErrorCategory category)
{
    switch (category) {
    case HalfErrorCategory::Capitalization: return capitalization;
    case HalfErrorCategory::Punctuation: return punctuation;
    case HalfErrorCategory::Spacing: return spacing;
    case HalfErrorCategory::MinorSpelling: return minorSpelling;
    case HalfErrorCategory::Matra: return matra;
    case HalfErrorCategory::Halant: return halant;
    case HalfErrorCategory::Gender: return gender;
    case HalfErrorCategory::Vachan: return vachan;
    }
    return vachan;
}

int CategoryCounts::of(HalfErrorCategory category) const
{
    // Reuses the non-const lookup; the reference it returns is only read here, so the object is
    // not changed.
    return const_cast<CategoryCounts*>(this)->of(category);
}

int CategoryCounts::halfCategoryTotal() const
{
    int total = 0;
    // Sums only the counters of the categories in allHalfErrorCategories; the substituted,
    // missing, extra and repeated counters are left out.
    for (HalfErrorCategory c : allHalfErrorCategories)
        total += of(c);
    return total;
}

MistakeUnits mistakeUnits(const Entry& entry, const ScoringProfile& profile)
{
    switch (entry.status) {
    case EntryStatus::Missing:
    case EntryStatus::Extra:
    case EntryStatus::Repeated:
    case EntryStatus::Substituted:
        return {1, 0};
    case EntryStatus::HalfError:
        break;
    default:
        return {0, 0};
    }
    // Example: categories {Matra, MinorSpelling, Punctuation} with minorSpellingIsFullMistake set
    // give spellingIsFull and half 2, so the result is {1, 2}; adding the per-word cap gives {1,
    // 0}. With the cap alone, half 3 is cut to {0, 2}. Only one MinorSpelling is subtracted, even
    // if it is listed twice.
    const auto& categories = entry.halfErrorCategories;
    const bool spellingIsFull =
        profile.minorSpellingIsFullMistake.value_or(false)
        && std::find(categories.begin(), categories.end(), HalfErrorCategory::MinorSpelling) != categories.end();
    const int half = int(categories.size()) - (spellingIsFull ? 1 : 0);
    if (profile.capMistakeUnitsPerWord.value_or(false))
        return spellingIsFull ? MistakeUnits{1, 0} : MistakeUnits{0, std::min(half, 2)};
    return {spellingIsFull ? 1 : 0, half};
}

QString mistakeLabel(const Entry& entry)
{
    const QString original = entry.original.value_or(QString());
    const QString typed = entry.typed.value_or(QString());
    switch (entry.status) {
    case EntryStatus::Missing: return QStringLiteral("Missing: ") + original;
    case EntryStatus::Extra: return QStringLiteral("Extra: ") + typed;
    case EntryStatus::Repeated: return QStringLiteral("Repeated: ") + typed;
    case EntryStatus::Substituted:
    case EntryStatus::HalfError: return original + QStringLiteral(" → ") + typed;
    case EntryStatus::Correct:
    case EntryStatus::Remaining: break;
    }
    // Correct and Remaining give a null string, which topMistakes uses to skip them.
    return {};
}

namespace {

// Text order by code points (UTF-16 order differs for characters beyond the first plane).
bool codePointLess(const QString& a, const QString& b)
{
    return QStringView(a).toUcs4() < QStringView(b).toUcs4();
}

std::vector<RepeatedMistake> topMistakes(const std::vector<Entry>& entries)
{
    QHash<QString, int> counts;
    std::vector<QString> order;  // labels in the order first seen
    for (const Entry& e : entries) {
        const QString label = mistakeLabel(e);
        if (label.isNull() || e.status == EntryStatus::Correct || e.status == EntryStatus::Remaining)
            continue;
        auto it = counts.find(label);
        if (it == counts.end()) {
            counts.insert(label, 1);
            order.push_back(label);
        } else {
            ++it.value();
        }
    }
    std::vector<RepeatedMistake> items;
    items.reserve(order.size());
    for (const QString& label : order)
        items.push_back({label, counts.value(label)});
    // Higher counts come first, and equal counts fall back to code-point order; since each label
    // occurs once, the order is fully fixed even though std::sort is not stable.
    std::sort(items.begin(), items.end(), [](const RepeatedMistake& a, const RepeatedMistake& b) {
        if (a.count != b.count)
            return a.count > b.count;
        return codePointLess(a.label, b.label);
    });
    if (items.size() > 5)
        items.resize(5);
    return items;
}

} // namespace

Analysis analyseEntries(std::vector<Entry> entries, const ScoringProfile& profile)
{
    Analysis a;
    a.entries = std::move(entries);
    QString remainingText;
    MistakeUnits units;
    for (const Entry& e : a.entries) {
        switch (e.status) {
        case EntryStatus::Correct: ++a.counts.correct; break;
        case EntryStatus::Substituted: ++a.counts.substituted; ++a.categoryCounts.substituted; break;
        case EntryStatus::Missing: ++a.counts.missing; ++a.categoryCounts.missing; break;
        case EntryStatus::Remaining:
            ++a.counts.remaining;
            remainingText += e.original.value_or(QString()) + e.separatorAfter;
            break;
        case EntryStatus::Extra: ++a.counts.extra; ++a.categoryCounts.extra; break;
        case EntryStatus::Repeated: ++a.counts.repeated; ++a.categoryCounts.repeated; break;
        case EntryStatus::HalfError: ++a.counts.halfError; break;
        }
        // Categories are counted for every entry, whatever its status.
        for (HalfErrorCategory c : e.halfErrorCategories)
            ++a.categoryCounts.of(c);
        const MistakeUnits u = mistakeUnits(e, profile);
        units.full += u.full;
        units.half += u.half;
    }
    // Either profile rule makes the summed per-entry units the totals; otherwise full errors are
    // the four full-mistake statuses and half errors are the category total. Example: 2 full and 3
    // half errors with penalties 1 and 0.5 give a totalPenalty of 3.5.
    if (profile.minorSpellingIsFullMistake.value_or(false) || profile.capMistakeUnitsPerWord.value_or(false)) {
        a.fullErrors = units.full;
        a.halfErrors = units.half;
    } else {
        a.fullErrors = a.counts.missing + a.counts.extra + a.counts.repeated + a.counts.substituted;
        a.halfErrors = a.categoryCounts.halfCategoryTotal();
    }
    a.totalPenalty = a.fullErrors * profile.fullErrorPenalty + a.halfErrors * profile.halfErrorPenalty;
    a.remainingWords = a.counts.remaining;
    // The remaining words are joined with their separators and measured in graphemes; an empty
    // join skips the count and gives 0.
    a.remainingCharacters = remainingText.isEmpty() ? 0 : graphemeCount(remainingText);
    a.topRepeatedMistakes = topMistakes(a.entries);
    return a;
}

Analysis analyseTexts(const QString& passage, const QString& typed, const ScoringProfile& profile,
                      bool includeRemaining)
{
    return analyseEntries(compareTexts(passage, typed, profile, includeRemaining), profile);
}

} // namespace lekhora::typing
