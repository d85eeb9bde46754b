#pragma once

// The word-by-word views under the result report: the passage and the typed text lined up with
// every mistake marked, each as a list of drawn entries keeping the passage's line breaks, and the
// tabs that choose between them.

#include "typing/comparisonentry.h"
#include "typing/entrydisplay.h"

#include <QString>

#include <optional>
#include <vector>

namespace lekhora::typing {

enum class ResultTab { Combined, Original, Typed, ErrorsOnly, CategoryAnalysis, SelfAnalysis };

// In order: "Combined Analysis", "Original Passage", "Typed Passage", "Errors Only",
// "Category Analysis", "Self Analysis".
const std::vector<ResultTab>& resultTabs();
QString resultTabTitle(ResultTab tab);
// The four tabs that list entries.
bool isEntryTab(ResultTab tab);

// One entry as a view draws it: a correct or remaining word is plain text in its look, any
// other is a button that shows its details; after it comes its separator, so that the passage's
// line breaks and paragraphs are kept.
struct EntryView {
    int index = 0;  // position in the comparison's entries
    QString id;
    EntryStatus status = EntryStatus::Correct;
    bool marked = false;
    EntryDisplay display;
    QString separator;  // the entry's separator, a space when it has none
    QString tooltip;      // marked words only
    QString spokenLabel;  // marked words only

    bool operator==(const EntryView&) const = default;
};

EntryView entryView(const std::vector<Entry>& entries, int index);
// Every entry of the comparison, drawn.
std::vector<EntryView> entryViews(const std::vector<Entry>& entries);

// Whether a view lists an entry: Combined — all; Original — all but added and repeated words;
// Typed — all but missing and remaining words; Errors Only — all but correct and remaining ones.
bool viewShows(ResultTab tab, EntryStatus status);
// The indexes of the entries a view lists, in order.
std::vector<int> viewEntries(const std::vector<Entry>& entries, ResultTab tab);

// What a view shows instead of its entries: "No text was entered." for the typed passage when
// nothing was typed, "No errors found." for an empty list; nothing otherwise.
std::optional<QString> viewMessage(const std::vector<Entry>& entries, ResultTab tab, bool anythingTyped);

inline const QString kNoErrorsFound = QStringLiteral("No errors found.");
inline const QString kNoTextEntered = QStringLiteral("No text was entered.");
inline const QString kDetailedComparisonTitle = QStringLiteral("Detailed Passage Comparison");

} // namespace lekhora::typing
