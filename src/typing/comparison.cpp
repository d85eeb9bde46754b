/*
 * Compares a passage with typed text word by word and returns one entry per alignment step.
 * compareTokens aligns the two token lists through a WordPairCoster and turns each Pair, Missing
 * or Extra step into an entry. It then rewrites the list in two passes, first for repeated words
 * and then for spacing, and may finally append a Remaining entry for each passage word past the
 * point reached. Entry ids carry the passage index after "o" and the typed index after "t", plus a
 * part naming the kind.
 */
#include "typing/comparison.h"

#include "typing/wordalignment.h"
#include "typing/wordpaircoster.h"
#include "typing/wordsimilarity.h"

#include <algorithm>

namespace lekhora::typing {

namespace {

// E.g. passage word 3 paired with typed word 4 gives "o3-t4"; the other kinds add "-missing" or
// "-remaining", or use the "extra-t" prefix, so ids stay distinct.
QString pairId(int passageIndex, int typedIndex)
{
    return QLatin1Char('o') + QString::number(passageIndex) + QStringLiteral("-t") + QString::number(typedIndex);
}

Entry pairEntry(const WordToken& p, const WordToken& t, const ScoringProfile& profile)
{
    Entry e;
    e.id = pairId(p.index, t.index);
    e.original = p.raw;
    e.typed = t.raw;
    e.originalIndex = p.index;
    e.typedIndex = t.index;
    e.separatorAfter = p.separatorAfter;
    // An exact match wins first. Half-error categories are checked before similarity, so a word
    // with one is never let through as Correct by the spelling distance.
    if (p.raw == t.raw) {
        e.status = EntryStatus::Correct;
    } else if (auto categories = halfErrorCategoriesOf(p, t, profile); !categories.empty()) {
        e.status = EntryStatus::HalfError;
        e.halfErrorCategories = std::move(categories);
    } else if (isSimilar(p, t, profile.minorSpellingMaxDistance)) {
        e.status = EntryStatus::Correct;
    } else {
        e.status = EntryStatus::Substituted;
    }
    return e;
}

Entry missingEntry(const WordToken& p)
{
    Entry e;
    e.id = QLatin1Char('o') + QString::number(p.index) + QStringLiteral("-missing");
    e.status = EntryStatus::Missing;
    e.original = p.raw;
    e.originalIndex = p.index;
    e.separatorAfter = p.separatorAfter;
    return e;
}

Entry extraEntry(const WordToken& t)
{
    Entry e;
    e.id = QStringLiteral("extra-t") + QString::number(t.index);
    e.status = EntryStatus::Extra;
    e.typed = t.raw;
    e.typedIndex = t.index;
    e.separatorAfter = t.separatorAfter;
    return e;
}

Entry remainingEntry(const WordToken& p)
{
    Entry e;
    e.id = QLatin1Char('o') + QString::number(p.index) + QStringLiteral("-remaining");
    e.status = EntryStatus::Remaining;
    e.original = p.raw;
    e.originalIndex = p.index;
    e.separatorAfter = p.separatorAfter;
    return e;
}

bool isPair(const Entry& e) { return e.originalIndex.has_value() && e.typedIndex.has_value(); }

// How far back in the passage a repeated stretch of words is looked for.
constexpr int kRepeatLookBack = 64;

// Recognises repeated words among the runs of added words: a copy typed ahead of its place
// (the run and the pairs after it trade places), or words typed again that occur in the passage
// shortly before the point reached.
void markRepeatedWords(std::vector<Entry>& entries, const WordPairCoster& coster)
{
    const std::size_t count = entries.size();
    int highest = -1;  // highest passage index among the entries before the current one
    std::size_t k = 0;
    while (k < count) {
        if (entries[k].status != EntryStatus::Extra) {
            if (entries[k].originalIndex)
                highest = std::max(highest, *entries[k].originalIndex);
            ++k;
            continue;
        }
        const std::size_t runStart = k;
        std::size_t runEnd = k;
        while (runEnd < count && entries[runEnd].status == EntryStatus::Extra)
            ++runEnd;
        const std::size_t length = runEnd - runStart;
        // q is the next passage index expected after everything before the run; Extra entries
        // carry no passage index, so the run leaves highest unchanged.
        const int q = highest + 1;

        // A moved copy: the run of length L is followed by L pairs on passage words q, q+1, …,
        // each typed exactly and identical to the run's words. E.g. passage "the cat sat" with
        // entries the/the, +cat, cat/cat, sat/sat: q is 1, so the first "cat" takes passage word 1
        // as Correct and the second becomes Repeated.
        bool moved = runEnd + length <= count;
        for (std::size_t r = 0; moved && r < length; ++r) {
            const Entry& partner = entries[runEnd + r];
            const Entry& copy = entries[runStart + r];
            moved = isPair(partner) && *partner.originalIndex == q + int(r) && partner.typed == copy.typed
                    && partner.typed == partner.original;
        }
        if (moved) {
            for (std::size_t r = 0; r < length; ++r) {
                Entry& copy = entries[runStart + r];
                Entry& partner = entries[runEnd + r];
                copy.status = EntryStatus::Correct;
                copy.original = partner.original;
                copy.originalIndex = partner.originalIndex;
                copy.separatorAfter = partner.separatorAfter;
                partner.status = EntryStatus::Repeated;
                partner.original.reset();
                partner.originalIndex.reset();
                highest = std::max(highest, *copy.originalIndex);
            }
            // The partners are already handled, so the scan resumes after them.
            k = runEnd + length;
            continue;
        }

        // Longest stretch first, then the latest place in the window before q.
        const int windowStart = std::max(0, q - kRepeatLookBack);
        std::size_t s = 0;
        while (s < length) {
            const int rest = int(length - s);
            int bestLength = 0;
            int bestStart = -1;
            // Searching from q − 1 downward and replacing only on a longer match keeps the latest
            // start among equal lengths, and limit stops a stretch at q − 1. E.g. with q 10 and a
            // run "x y" where passage words 8 and 9 are "x y", start 9 matches nothing and start 8
            // matches both, so both words become Repeated.
            for (int start = q - 1; start >= windowStart; --start) {
                const int limit = std::min(rest, q - start);
                int matched = 0;
                while (matched < limit
                       && coster.passageWord(start + matched)
                              == coster.typedWord(*entries[runStart + s + std::size_t(matched)].typedIndex))
                    ++matched;
                if (matched > bestLength) {
                    bestLength = matched;
                    bestStart = start;
                }
            }
            // A run word found nowhere in the window stays Extra, and the search moves on to the
            // next word.
            if (bestStart < 0) {
                ++s;
                continue;
            }
            for (int r = 0; r < bestLength; ++r)
                entries[runStart + s + std::size_t(r)].status = EntryStatus::Repeated;
            s += std::size_t(bestLength);
        }
        k = runEnd;
    }
}

// Separators match when equal, or when both hold a line break.
bool separatorsMatch(const QString& passageSeparator, const QString& typedSeparator)
{
    // E.g. "\n" and " \n" match, but two spaces and one space do not.
    return passageSeparator == typedSeparator
           || (passageSeparator.contains(QLatin1Char('\n')) && typedSeparator.contains(QLatin1Char('\n')));
}

// Spacing faults between two neighbouring pairs whose passage and typed words both follow on.
void markSpacing(std::vector<Entry>& entries, const std::vector<WordToken>& passage,
                 const std::vector<WordToken>& typed, const ScoringProfile& profile)
{
    if (!isGraded(profile.spacingErrors))
        return;
    for (std::size_t k = 0; k + 1 < entries.size(); ++k) {
        Entry& a = entries[k];
        const Entry& b = entries[k + 1];
        // Only pairs that follow on in both texts are checked, so a Missing or Extra entry between
        // them, or a partner turned Repeated, leaves that gap unjudged.
        if (!isPair(a) || !isPair(b) || *b.originalIndex != *a.originalIndex + 1
            || *b.typedIndex != *a.typedIndex + 1)
            continue;
        const QString& passageSeparator = passage[std::size_t(*a.originalIndex)].separatorAfter;
        const QString& typedSeparator = typed[std::size_t(*a.typedIndex)].separatorAfter;
        if (separatorsMatch(passageSeparator, typedSeparator))
            continue;
        a.halfErrorCategories.push_back(HalfErrorCategory::Spacing);
        a.typedSeparatorAfter = typedSeparator;
        // A Substituted pair keeps its status but still gains the Spacing category.
        if (a.status == EntryStatus::Correct)
            a.status = EntryStatus::HalfError;
    }
}

} // namespace

std::vector<Entry> compareTokens(const std::vector<WordToken>& passage, const std::vector<WordToken>& typed,
                                 const ScoringProfile& profile, bool includeRemaining)
{
    const WordPairCoster coster(passage, typed, profile);
    const WordAlignment alignment = alignWords(coster, kMaxAlignmentCells);

    std::vector<Entry> entries;
    entries.reserve(alignment.steps.size() + passage.size());
    for (const WordStep& step : alignment.steps) {
        switch (step.move) {
        case WordMove::Pair:
            // passageUsed and typedUsed are word counts after the step, so the word it consumes is
            // at count − 1.
            entries.push_back(pairEntry(passage[std::size_t(step.passageUsed - 1)],
                                        typed[std::size_t(step.typedUsed - 1)], profile));
            break;
        case WordMove::Missing:
            entries.push_back(missingEntry(passage[std::size_t(step.passageUsed - 1)]));
            break;
        case WordMove::Extra:
            entries.push_back(extraEntry(typed[std::size_t(step.typedUsed - 1)]));
            break;
        }
    }
    // Spacing runs after the repeat pass, so it judges the pairs as they stand once copies have
    // moved.
    markRepeatedWords(entries, coster);
    markSpacing(entries, passage, typed, profile);
    // Remaining entries come after both passes, so they are never taken as repeat partners or
    // spacing neighbours.
    if (includeRemaining)
        for (std::size_t j = std::size_t(alignment.passageWordsReached); j < passage.size(); ++j)
            entries.push_back(remainingEntry(passage[j]));
    return entries;
}

std::vector<Entry> compareTexts(const QString& passage, const QString& typed, const ScoringProfile& profile,
                                bool includeRemaining)
{
    return compareTokens(tokenize(passage), tokenize(typed), profile, includeRemaining);
}

} // namespace lekhora::typing
