#pragma once

// How one entry of the word-by-word comparison is drawn and explained: the text shown, the
// expected word in brackets, the badge of a spacing fault, the tooltip and spoken label of a
// marked word, and the details shown when it is chosen.

#include "typing/analysis.h"
#include "typing/comparisonentry.h"
#include "typing/scoringprofile.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lekhora::typing {

// "Capitalization", "Punctuation", "Spacing", "Minor spelling", "Matra (vowel sign)",
// "Halant (viram)", "Gender", "Vachan (number)".
QString halfErrorCategoryLabel(HalfErrorCategory category);

// The badge after a word followed by the wrong white space: "↵ Enter", "¶ new para",
// "+1 space", "+3 spaces" (or "−1 space" when spaces were left out), with its explanation.
struct SpacingMark {
    QString mark;
    QString explanation;

    bool operator==(const SpacingMark&) const = default;
};

// Only for an entry whose categories include spacing.
std::optional<SpacingMark> spacingMark(const Entry& entry);

struct EntryDisplay {
    QString text;                       // the word drawn (empty for a missing word)
    std::optional<QString> expected;    // the passage word shown in brackets, when it is shown
    std::optional<SpacingMark> spacing;

    bool operator==(const EntryDisplay&) const = default;
};

EntryDisplay entryDisplay(const Entry& entry);

// A marked word is any entry other than a correct or a remaining one; it can be chosen.
bool isMarkedEntry(const Entry& entry);

// The categories' labels joined by ", " for a half error, otherwise the status word
// ("substituted", "missing", …).
QString entryKindText(const Entry& entry);

// "substituted. Expected quick; typed quik." (with the spacing explanation when there is one);
// the spoken label adds " Show error details.".
QString entryTooltip(const Entry& entry);
QString entrySpokenLabel(const Entry& entry);

// What the details panel shows for a chosen word.
struct EntryDetails {
    QString heading;                    // the kind, first letter in capitals
    std::optional<QString> expected;    // the passage word, or nothing ("Nothing")
    std::optional<QString> typed;       // the typed word, or nothing
    std::optional<SpacingMark> spacing;
    MistakeUnits units;
    double penalty = 0;                 // full units × full penalty + half units × half penalty

    QString expectedLine() const;       // "Expected: quick" / "Expected: Nothing"
    QString typedLine() const;          // "Typed: quik" (without the spacing badge)
    QString penaltyLine() const;        // "Penalty: 0.5"
    bool operator==(const EntryDetails&) const = default;
};

EntryDetails entryDetails(const Entry& entry, const ScoringProfile& profile);

// The text with its first letter in capitals ("substituted" → "Substituted").
QString capitalizedFirst(const QString& text);

} // namespace lekhora::typing
