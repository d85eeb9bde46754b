/*
 * Builds the error summaries of a finished analysis: penalty cards by category, full-error and
 * half-error panels that group identical mistakes, and a self-analysis of weak words, weak
 * characters and a practice passage. categoryGroups turns entries into groups keyed by label,
 * passage word and typed word, and categoryAnalysis splits those groups by weight into two panels.
 * weakWords and weakCharacters count texts from marked entries through TextCounter, whose
 * first-seen order settles ties, and selfAnalysis passes the top words to practicePassage.
 * Penalties come from the scoring profile's per-error amounts.
 */
#include "typing/erroranalysis.h"

#include "typing/graphemes.h"
#include "typing/reportformat.h"

#include <QHash>

#include <algorithm>

namespace lekhora::typing {

namespace {

// Counts texts, keeping the order in which each was first met for ties.
class TextCounter {
public:
    // positions_ maps each text to its index in items_, so a repeat only raises that item's count,
    // and items_ stays in first-seen order.
    void add(const QString& text)
    {
        const auto it = positions_.constFind(text);
        if (it != positions_.constEnd()) {
            ++items_[size_t(*it)].count;
            return;
        }
        positions_.insert(text, int(items_.size()));
        items_.push_back({text, 1});
    }

    std::vector<CountedText> top(size_t limit) const
    {
        std::vector<CountedText> sorted = items_;
        // stable_sort keeps first-seen order among equal counts: adding a, b, b, c, a gives a (2),
        // b (2), c (1), with a ahead of b.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const CountedText& a, const CountedText& b) { return a.count > b.count; });
        if (sorted.size() > limit)
            sorted.resize(limit);
        return sorted;
    }

private:
    std::vector<CountedText> items_;
    QHash<QString, int> positions_;
};

// This caps the weak words and weak characters listed, and so also the words in the practice
// passage.
constexpr size_t kWeakItems = 10;

// HalfError is left out here: its weight comes from its categories, and each category is added as
// its own half group.
bool isFullStatus(EntryStatus s)
{
    return s == EntryStatus::Substituted || s == EntryStatus::Missing || s == EntryStatus::Extra
           || s == EntryStatus::Repeated;
}

QString groupKey(const QString& label, const std::optional<QString>& passage, const std::optional<QString>& typed)
{
    // Absent and empty words are kept apart by a marker no word can hold.
    return label + QChar(0x1F) + passage.value_or(QStringLiteral("\x01")) + QChar(0x1F)
           + typed.value_or(QStringLiteral("\x01"));
}

CategoryAnalysisPanel panelOf(const QString& title, int total, const std::vector<CategoryGroup>& groups,
                              MistakeWeight weight)
{
    CategoryAnalysisPanel panel;
    panel.title = title;
    panel.total = total;
    for (const CategoryGroup& g : groups) {
        // Only groups of the panel's weight are listed, in the order they were first met.
        if (g.weight != weight)
            continue;
        panel.lines.push_back({capitalizedFirst(g.label),
                               countWithNoun(g.count, QStringLiteral("occurrence")) + QStringLiteral(" · ")
                                   + reportNumber(g.penalty) + QStringLiteral(" penalty"),
                               QStringLiteral("Expected: ") + g.expectedText() + QStringLiteral(" · Typed: ")
                                   + g.typedText()});
    }
    if (panel.lines.empty())
        panel.emptyMessage = kNoErrorsInSection;
    return panel;
}

} // namespace

QString CategoryCard::penaltyText() const { return QStringLiteral("Penalty ") + reportNumber(penalty); }

std::vector<CategoryCard> categoryCards(const Analysis& analysis, const ScoringProfile& profile, int backspaces,
                                        bool stenography)
{
    const double full = profile.fullErrorPenalty;
    const double half = profile.halfErrorPenalty;
    const CategoryCounts& k = analysis.categoryCounts;
    // Each card's penalty is its count times the per-error amount; with a full penalty of 1, three
    // substitutions give 3. The Full error and Half error cards take the analysis totals rather
    // than adding up the cards above.
    std::vector<CategoryCard> cards = {
        {QStringLiteral("Correct"), analysis.counts.correct, 0, Tone::Green},
        {QStringLiteral("Substitution"), k.substituted, k.substituted * full, Tone::Red},
        {QStringLiteral("Missing"), k.missing, k.missing * full, Tone::Orange},
        {QStringLiteral("Repeated"), k.repeated, k.repeated * full, Tone::Rose},
        {QStringLiteral("Extra"), k.extra, k.extra * full, Tone::Blue},
        {QStringLiteral("Full error"), analysis.fullErrors, analysis.fullErrors * full, Tone::Red},
        {QStringLiteral("Half error"), analysis.halfErrors, analysis.halfErrors * half, Tone::Purple},
    };
    std::vector<HalfErrorCategory> categories = {HalfErrorCategory::Capitalization, HalfErrorCategory::Punctuation,
                                                 HalfErrorCategory::Spacing, HalfErrorCategory::MinorSpelling};
    // The matra, halant, gender and vachan cards appear only for stenography, after the four
    // general ones.
    if (stenography)
        categories.insert(categories.end(), {HalfErrorCategory::Matra, HalfErrorCategory::Halant,
                                             HalfErrorCategory::Gender, HalfErrorCategory::Vachan});
    for (HalfErrorCategory c : categories)
        cards.push_back({halfErrorCategoryLabel(c), k.of(c), k.of(c) * half, Tone::Purple});
    // Backspaces are listed but carry no penalty.
    cards.push_back({QStringLiteral("Backspaces"), backspaces, 0, Tone::Slate});
    return cards;
}

QString CategoryGroup::expectedText() const
{
    return passageWord.value_or(QStringLiteral("—"));
}

QString CategoryGroup::typedText() const
{
    if (!typedWord)
        return QStringLiteral("—");
    // A spacing fault is shown after the typed word, as in "quick +2 spaces"; an absent typed word
    // shows a dash.
    if (spacing)
        return *typedWord + QLatin1Char(' ') + spacing->mark;
    return *typedWord;
}

std::vector<CategoryGroup> categoryGroups(const std::vector<Entry>& entries, double fullPenalty, double halfPenalty)
{
    std::vector<CategoryGroup> groups;
    QHash<QString, size_t> byKey;
    auto add = [&](const QString& label, MistakeWeight weight, const Entry& entry, double penalty,
                   std::optional<SpacingMark> spacing) {
        // The same label, passage word and typed word fold into one group: its count rises and the
        // penalties add up, while the spacing mark stays that of the group's first entry.
        const QString key = groupKey(label, entry.original, entry.typed);
        const auto it = byKey.constFind(key);
        if (it != byKey.constEnd()) {
            CategoryGroup& g = groups[*it];
            ++g.count;
            g.penalty += penalty;
            return;
        }
        byKey.insert(key, groups.size());
        groups.push_back({label, weight, entry.original, entry.typed, std::move(spacing), 1, penalty});
    };
    for (const Entry& entry : entries) {
        // One entry can feed several groups: once for a full status, and once more for each of its
        // half-error categories.
        if (isFullStatus(entry.status))
            add(entryStatusName(entry.status), MistakeWeight::Full, entry, fullPenalty, std::nullopt);
        for (HalfErrorCategory c : entry.halfErrorCategories)
            add(halfErrorCategoryLabel(c), MistakeWeight::Half, entry, halfPenalty,
                c == HalfErrorCategory::Spacing ? spacingMark(entry) : std::nullopt);
    }
    return groups;
}

CategoryAnalysis categoryAnalysis(const Analysis& analysis, const ScoringProfile& profile)
{
    const std::vector<CategoryGroup> groups =
        categoryGroups(analysis.entries, profile.fullErrorPenalty, profile.halfErrorPenalty);
    CategoryAnalysis result;
    // The panel totals are the analysis counts, not the sum of the groups listed.
    result.full = panelOf(QStringLiteral("Full Errors"), analysis.fullErrors, groups, MistakeWeight::Full);
    result.half = panelOf(QStringLiteral("Half Errors"), analysis.halfErrors, groups, MistakeWeight::Half);
    return result;
}

// Shown as "quick (3×)".
QString CountedText::display() const { return text + QStringLiteral(" (") + QString::number(count) + QStringLiteral("×)"); }

std::vector<CountedText> weakWords(const std::vector<Entry>& entries)
{
    TextCounter counter;
    for (const Entry& entry : entries) {
        if (!isMarkedEntry(entry))
            continue;
        // Both sides of a marked entry count: typing quik for quick adds one to each. A half error
        // whose typed word equals the passage word adds that word twice.
        if (entry.original)
            counter.add(*entry.original);
        if (entry.typed)
            counter.add(*entry.typed);
    }
    return counter.top(kWeakItems);
}

std::vector<CountedText> weakCharacters(const std::vector<Entry>& entries)
{
    TextCounter counter;
    for (const Entry& entry : entries) {
        if (!isMarkedEntry(entry))
            continue;
        // The passage word and typed word are joined and split into grapheme clusters; clusters
        // made only of white space are skipped.
        const QString both = entry.original.value_or(QString()) + entry.typed.value_or(QString());
        for (const QString& cluster : graphemes(both))
            if (!cluster.trimmed().isEmpty())
                counter.add(cluster);
    }
    return counter.top(kWeakItems);
}

QString practicePassage(const std::vector<CountedText>& weak)
{
    if (weak.empty())
        return kNoFocusedPractice;
    QStringList words;
    for (const CountedText& w : weak)
        words += w.text;
    // Weak words quick and brown give "quick brown. quick brown. quick brown".
    const QString line = words.join(QLatin1Char(' '));
    return QStringList{line, line, line}.join(QStringLiteral(". "));
}

SelfAnalysis selfAnalysis(const Analysis& analysis)
{
    const std::vector<CountedText> words = weakWords(analysis.entries);
    const std::vector<CountedText> characters = weakCharacters(analysis.entries);
    SelfAnalysisCard repeated{QStringLiteral("Repeated mistakes"), {}};
    for (const RepeatedMistake& m : analysis.topRepeatedMistakes)
        repeated.items += CountedText{m.label, m.count}.display();
    SelfAnalysisCard weakWordCard{QStringLiteral("Weak words"), {}};
    // The recommended card lists the same weak words as the card above, without their counts.
    SelfAnalysisCard recommended{QStringLiteral("Recommended next-practice words"), {}};
    for (const CountedText& w : words) {
        weakWordCard.items += w.display();
        recommended.items += w.text;
    }
    SelfAnalysisCard weakCharacterCard{QStringLiteral("Weak characters"), {}};
    for (const CountedText& c : characters)
        weakCharacterCard.items += c.display();

    SelfAnalysis result;
    // The cards keep this fixed order: repeated mistakes, weak words, weak characters, then
    // recommended words.
    result.cards = {repeated, weakWordCard, weakCharacterCard, recommended};
    result.practicePassage = practicePassage(words);
    result.teacherAdvice =
        QStringLiteral("Reserved for future institution feedback. No teacher data is stored in this phase.");
    return result;
}

} // namespace lekhora::typing
