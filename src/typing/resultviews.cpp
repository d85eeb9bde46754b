/*
 * Turns the comparison's entries into what the result tabs draw. resultTabs gives the fixed tab
 * order and resultTabTitle their captions. entryView shapes one entry, and entryViews does so for
 * every index. viewShows is the one filter behind both viewEntries and viewMessage, so a tab's
 * listed entries and its empty message always agree.
 */
#include "typing/resultviews.h"

namespace lekhora::typing {

const std::vector<ResultTab>& resultTabs()
{
    // Built once on first call and returned by reference, so callers share one list.
    static const std::vector<ResultTab> tabs = {ResultTab::Combined,   ResultTab::Original,
                                                ResultTab::Typed,      ResultTab::ErrorsOnly,
                                                ResultTab::CategoryAnalysis, ResultTab::SelfAnalysis};
    return tabs;
}

QString resultTabTitle(ResultTab tab)
{
    switch (tab) {
    case ResultTab::Combined: return QStringLiteral("Combined Analysis");
    case ResultTab::Original: return QStringLiteral("Original Passage");
    case ResultTab::Typed: return QStringLiteral("Typed Passage");
    case ResultTab::ErrorsOnly: return QStringLiteral("Errors Only");
    case ResultTab::CategoryAnalysis: return QStringLiteral("Category Analysis");
    case ResultTab::SelfAnalysis: return QStringLiteral("Self Analysis");
    }
    // Reached only for a value outside the named enumerators; it gives an empty title.
    return {};
}

bool isEntryTab(ResultTab tab)
{
    return tab == ResultTab::Combined || tab == ResultTab::Original || tab == ResultTab::Typed
           || tab == ResultTab::ErrorsOnly;
}

EntryView entryView(const std::vector<Entry>& entries, int index)
{
    // The index is not checked; the caller must pass 0..size−1.
    const Entry& entry = entries[size_t(index)];
    EntryView v;
    v.index = index;
    v.id = entry.id;
    v.status = entry.status;
    v.marked = isMarkedEntry(entry);
    v.display = entryDisplay(entry);
    // An empty separator becomes a space so adjacent words do not run together; a non-empty one,
    // such as a line break, is kept.
    v.separator = entry.separatorAfter.isEmpty() ? QStringLiteral(" ") : entry.separatorAfter;
    // Unmarked entries leave tooltip and spokenLabel empty.
    if (v.marked) {
        v.tooltip = entryTooltip(entry);
        v.spokenLabel = entrySpokenLabel(entry);
    }
    return v;
}

std::vector<EntryView> entryViews(const std::vector<Entry>& entries)
{
    std::vector<EntryView> views;
    views.reserve(entries.size());
    for (int i = 0; i < int(entries.size()); ++i)
        views.push_back(entryView(entries, i));
    return views;
}

bool viewShows(ResultTab tab, EntryStatus status)
{
    switch (tab) {
    case ResultTab::Combined: return true;
    case ResultTab::Original: return status != EntryStatus::Extra && status != EntryStatus::Repeated;
    case ResultTab::Typed: return status != EntryStatus::Missing && status != EntryStatus::Remaining;
    case ResultTab::ErrorsOnly: return status != EntryStatus::Correct && status != EntryStatus::Remaining;
    case ResultTab::CategoryAnalysis:
    case ResultTab::SelfAnalysis: return false;
    }
    return false;
}

std::vector<int> viewEntries(const std::vector<Entry>& entries, ResultTab tab)
{
    std::vector<int> shown;
    for (int i = 0; i < int(entries.size()); ++i)
        if (viewShows(tab, entries[size_t(i)].status))
            shown.push_back(i);
    return shown;
}

std::optional<QString> viewMessage(const std::vector<Entry>& entries, ResultTab tab, bool anythingTyped)
{
    if (!isEntryTab(tab))
        return std::nullopt;
    // This check comes before the entry scan, so an untyped attempt shows this message even though
    // the Typed tab could still list entries.
    if (tab == ResultTab::Typed && !anythingTyped)
        return kNoTextEntered;
    // Example: Errors Only over entries that are all Correct or Remaining finds none and returns
    // "No errors found."; Original with only Extra entries does the same.
    for (const Entry& entry : entries)
        if (viewShows(tab, entry.status))
            return std::nullopt;
    return kNoErrorsFound;
}

} // namespace lekhora::typing
