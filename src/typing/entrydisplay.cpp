/*
 * Turns one comparison entry into what the result view draws and says: the shown word, the
 * bracketed expected word, a spacing badge, the tooltip and spoken text, and a details panel with
 * its penalty. spacingMark is shared by entryDisplay, entryTooltip and entryDetails, so a spacing
 * fault reads the same in all three. Each function reads only the entry, plus the profile for
 * penalties, and keeps no state.
 */
#include "typing/entrydisplay.h"

#include "typing/reportformat.h"

#include <algorithm>

namespace lekhora::typing {

namespace {

// Counts only spaces and tabs; spacingMark judges line breaks separately.
int spacesAndTabs(const QString& text)
{
    int n = 0;
    for (QChar c : text)
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            ++n;
    return n;
}

bool hasCategory(const Entry& entry, HalfErrorCategory category)
{
    for (HalfErrorCategory c : entry.halfErrorCategories)
        if (c == category)
            return true;
    return false;
}

} // namespace

// These labels are for people; the JSON names from halfErrorCategoryName differ ("Minor spelling"
// against "minorSpelling").
QString halfErrorCategoryLabel(HalfErrorCategory category)
{
    switch (category) {
    case HalfErrorCategory::Capitalization: return QStringLiteral("Capitalization");
    case HalfErrorCategory::Punctuation: return QStringLiteral("Punctuation");
    case HalfErrorCategory::Spacing: return QStringLiteral("Spacing");
    case HalfErrorCategory::MinorSpelling: return QStringLiteral("Minor spelling");
    case HalfErrorCategory::Matra: return QStringLiteral("Matra (vowel sign)");
    case HalfErrorCategory::Halant: return QStringLiteral("Halant (viram)");
    case HalfErrorCategory::Gender: return QStringLiteral("Gender");
    case HalfErrorCategory::Vachan: return QStringLiteral("Vachan (number)");
    }
    return {};
}

std::optional<SpacingMark> spacingMark(const Entry& entry)
{
    if (!hasCategory(entry, HalfErrorCategory::Spacing))
        return std::nullopt;
    // An absent typed separator reads as nothing typed, and an empty passage separator as one
    // space, so a word typed with nothing after it against a plain passage gives "−1 space".
    const QString typed = entry.typedSeparatorAfter.value_or(QString());
    const QString passage = entry.separatorAfter.isEmpty() ? QStringLiteral(" ") : entry.separatorAfter;
    const bool typedBreak = typed.contains(QLatin1Char('\n'));
    const bool passageBreak = passage.contains(QLatin1Char('\n'));
    // A line break on only one side decides the badge before any spaces are counted; when both
    // sides break or neither does, spaces and tabs are compared.
    if (typedBreak && !passageBreak)
        return SpacingMark{QStringLiteral("↵ Enter"),
                           QStringLiteral("Enter pressed after this word (the passage continues on the same line)")};
    if (passageBreak && !typedBreak)
        return SpacingMark{QStringLiteral("¶ new para"),
                           QStringLiteral("A new paragraph starts after this word, but Enter was not pressed")};
    const int difference = spacesAndTabs(typed) - spacesAndTabs(passage);
    if (difference < 0) {
        // Fewer spaces than the passage has: say so, rather than calling it an extra space.
        const int n = -difference;
        if (n == 1)
            return SpacingMark{QStringLiteral("−1 space"), QStringLiteral("1 space missing after this word")};
        return SpacingMark{QStringLiteral("−%1 spaces").arg(n), QStringLiteral("%1 spaces missing after this word").arg(n)};
    }
    // A zero difference, such as a tab typed where the passage has a space, still gives "+1 space"
    // for a flagged entry. Passage " " against typed "   " gives 2 and "+2 spaces".
    const int n = std::max(1, difference);
    if (n == 1)
        return SpacingMark{QStringLiteral("+1 space"), QStringLiteral("1 extra space typed after this word")};
    return SpacingMark{QStringLiteral("+%1 spaces").arg(n), QStringLiteral("%1 extra spaces typed after this word").arg(n)};
}

EntryDisplay entryDisplay(const Entry& entry)
{
    EntryDisplay d;
    const QString original = entry.original.value_or(QString());
    switch (entry.status) {
    // A missing word draws as empty, and a remaining one shows the passage word. Any other entry
    // shows the typed word, or the passage word when nothing was typed.
    case EntryStatus::Missing: d.text = QString(); break;
    case EntryStatus::Remaining: d.text = original; break;
    default: d.text = entry.typed.value_or(original); break;
    }
    // When only the space after the word is wrong, the word itself matches, and a bracket would
    // repeat it.
    const bool onlySpacingOnSameWord = entry.status == EntryStatus::HalfError && entry.typed == entry.original
                                       && entry.halfErrorCategories.size() == 1
                                       && entry.halfErrorCategories.front() == HalfErrorCategory::Spacing;
    if ((entry.status == EntryStatus::Missing || entry.status == EntryStatus::Substituted
         || entry.status == EntryStatus::HalfError)
        && !onlySpacingOnSameWord)
        d.expected = original;
    d.spacing = spacingMark(entry);
    return d;
}

bool isMarkedEntry(const Entry& entry)
{
    return entry.status != EntryStatus::Correct && entry.status != EntryStatus::Remaining;
}

QString entryKindText(const Entry& entry)
{
    // Labels keep the entry's order: capitalization then punctuation gives "Capitalization,
    // Punctuation". A half error with no categories gives an empty string.
    if (entry.status == EntryStatus::HalfError) {
        QStringList labels;
        for (HalfErrorCategory c : entry.halfErrorCategories)
            labels += halfErrorCategoryLabel(c);
        return labels.join(QStringLiteral(", "));
    }
    return entryStatusName(entry.status);
}

QString entryTooltip(const Entry& entry)
{
    // An absent word reads as "nothing": a missing word gives "missing. Expected quick; typed
    // nothing."
    QString text = entryKindText(entry) + QStringLiteral(". Expected ") + entry.original.value_or(QStringLiteral("nothing"))
                   + QStringLiteral("; typed ") + entry.typed.value_or(QStringLiteral("nothing")) + QLatin1Char('.');
    if (const auto mark = spacingMark(entry))
        text += QLatin1Char(' ') + mark->explanation + QLatin1Char('.');
    return text;
}

QString entrySpokenLabel(const Entry& entry) { return entryTooltip(entry) + QStringLiteral(" Show error details."); }

QString capitalizedFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Only the first UTF-16 unit is uppercased; an empty text comes back unchanged.
    return text.left(1).toUpper() + text.mid(1);
}

QString EntryDetails::expectedLine() const
{
    return QStringLiteral("Expected: ") + expected.value_or(QStringLiteral("Nothing"));
}

QString EntryDetails::typedLine() const { return QStringLiteral("Typed: ") + typed.value_or(QStringLiteral("Nothing")); }

QString EntryDetails::penaltyLine() const { return QStringLiteral("Penalty: ") + reportNumber(penalty); }

EntryDetails entryDetails(const Entry& entry, const ScoringProfile& profile)
{
    EntryDetails d;
    d.heading = capitalizedFirst(entryKindText(entry));
    // This is the raw passage word, even where entryDisplay hides the bracket for a spacing-only
    // fault.
    d.expected = entry.original;
    d.typed = entry.typed;
    d.spacing = spacingMark(entry);
    d.units = mistakeUnits(entry, profile);
    // One full unit and one half unit, with penalties of 1 and 0.5, give 1.5.
    d.penalty = d.units.full * profile.fullErrorPenalty + d.units.half * profile.halfErrorPenalty;
    return d;
}

} // namespace lekhora::typing
