#include "typing/comparison.h"

#include "typing/wordpaircoster.h"
#include "typing/wordsimilarity.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

namespace lekhora::typing {

namespace {

enum Move : std::uint8_t { PairMove = 0, MissingMove = 1, ExtraMove = 2 };

// One step of the chosen path, with the table cell it leads to (typed words used, passage
// words used).
struct Step {
    Move move;
    int typedUsed;
    int passageUsed;
};

struct Alignment {
    std::vector<Step> steps;  // forward order
    int passageWordsReached = 0;
};

// The rows of the table that are aligned: all of them while the table fits the limit, else a
// band of half-width `width` around the diagonal (clamped to the passage's end).
class Band {
public:
    Band(int typedWords, int passageWords)
        : m_(typedWords), n_(passageWords)
    {
        const std::size_t rows = std::size_t(m_) + 1;
        const std::size_t full = rows * (std::size_t(n_) + 1);
        if (full <= kMaxAlignmentCells) {
            width_ = std::max(m_, n_);
        } else {
            width_ = int(std::max<std::size_t>(1, (kMaxAlignmentCells / rows - 1) / 2));
        }
    }

    int lo(int i) const { return std::max(0, std::min(i, n_) - width_); }
    int hi(int i) const { return int(std::min<std::int64_t>(n_, std::int64_t(i) + width_)); }

private:
    int m_;
    int n_;
    int width_;
};

// Two bits per cell, rows stored back to back over their band.
class MoveTable {
public:
    MoveTable(const Band& band, int rows)
    {
        offsets_.resize(std::size_t(rows) + 1);
        std::size_t total = 0;
        for (int i = 0; i < rows; ++i) {
            offsets_[std::size_t(i)] = total - std::size_t(band.lo(i));
            total += std::size_t(band.hi(i) - band.lo(i) + 1);
        }
        bits_.assign((total + 3) / 4, 0);
    }

    void set(int i, int j, Move move)
    {
        const std::size_t cell = offsets_[std::size_t(i)] + std::size_t(j);
        bits_[cell >> 2] |= std::uint8_t(move << ((cell & 3) * 2));
    }

    Move get(int i, int j) const
    {
        const std::size_t cell = offsets_[std::size_t(i)] + std::size_t(j);
        return Move((bits_[cell >> 2] >> ((cell & 3) * 2)) & 3);
    }

private:
    std::vector<std::size_t> offsets_;
    std::vector<std::uint8_t> bits_;
};

struct Cell {
    std::int64_t cost;
    std::int32_t exact;
};

constexpr std::int64_t kUnreachable = std::numeric_limits<std::int64_t>::max() / 4;

// Fills the cost, exact and move tables row by row (two rows of costs are kept), picks the end
// point and walks back along the moves.
Alignment alignWords(WordPairCoster& coster)
{
    const std::vector<int>& passage = coster.passageWords();
    const std::vector<int>& typed = coster.typedWords();
    const int m = int(typed.size());
    const int n = int(passage.size());

    // Earliest passage position of each word id, for the "typed word appears earlier in the
    // passage" tie-break.
    int maxId = -1;
    for (int w : passage)
        maxId = std::max(maxId, w);
    for (int w : typed)
        maxId = std::max(maxId, w);
    std::vector<int> firstInPassage(std::size_t(maxId + 1), INT_MAX);
    for (int j = n - 1; j >= 0; --j)
        firstInPassage[std::size_t(passage[std::size_t(j)])] = j;

    const Band band(m, n);
    MoveTable moves(band, m + 1);
    std::vector<Cell> previous(std::size_t(n) + 2, Cell{kUnreachable, 0});
    std::vector<Cell> current(std::size_t(n) + 2, Cell{kUnreachable, 0});

    for (int j = 0; j <= band.hi(0); ++j) {
        previous[std::size_t(j)] = Cell{std::int64_t(j) * kUnitCost, 0};
        if (j > 0)
            moves.set(0, j, MissingMove);
    }
    if (band.hi(0) + 1 <= n)
        previous[std::size_t(band.hi(0) + 1)] = Cell{kUnreachable, 0};

    for (int i = 1; i <= m; ++i) {
        const int word = typed[std::size_t(i - 1)];
        const int earliest = firstInPassage[std::size_t(word)];
        coster.beginRow(word);
        const int lo = band.lo(i);
        const int hi = band.hi(i);
        int j = lo;
        if (lo == 0) {
            current[0] = Cell{previous[0].cost + kUnitCost, previous[0].exact};
            moves.set(i, 0, ExtraMove);
            j = 1;
        } else {
            current[std::size_t(lo - 1)] = Cell{kUnreachable, 0};
        }
        for (; j <= hi; ++j) {
            const int passageWord = passage[std::size_t(j - 1)];
            const Cell& diagonal = previous[std::size_t(j - 1)];
            const Cell& above = previous[std::size_t(j)];
            const Cell& left = current[std::size_t(j - 1)];
            const std::int64_t pairCost = diagonal.cost + coster.costInRow(passageWord);
            const std::int32_t pairExact = diagonal.exact + (passageWord == word ? 1 : 0);
            const std::int64_t missingCost = left.cost + kUnitCost;
            const std::int64_t extraCost = above.cost + kUnitCost;
            const std::int64_t best = std::min({pairCost, missingCost, extraCost});
            std::int32_t bestExact = -1;
            if (pairCost == best)
                bestExact = pairExact;
            if (missingCost == best)
                bestExact = std::max(bestExact, left.exact);
            if (extraCost == best)
                bestExact = std::max(bestExact, above.exact);
            const bool pairCandidate = pairCost == best && pairExact == bestExact;
            const bool missingCandidate = missingCost == best && left.exact == bestExact;
            const bool extraCandidate = extraCost == best && above.exact == bestExact;

            Move move;
            if (extraCandidate && j >= 2 && passage[std::size_t(j - 2)] == word)
                move = ExtraMove;  // the word just typed repeats the previous passage word
            else if (missingCandidate && earliest <= j - 2)
                move = MissingMove;  // the typed word belongs to an earlier passage word
            else if (pairCandidate)
                move = PairMove;
            else if (missingCandidate)
                move = MissingMove;
            else
                move = ExtraMove;
            moves.set(i, j, move);
            current[std::size_t(j)] = Cell{best, bestExact};
        }
        if (hi + 1 <= n)
            current[std::size_t(hi + 1)] = Cell{kUnreachable, 0};
        std::swap(previous, current);
    }

    // End point: most exact pairs, then lowest cost, then most passage words.
    int end = band.lo(m);
    for (int j = band.lo(m) + 1; j <= band.hi(m); ++j) {
        const Cell& c = previous[std::size_t(j)];
        const Cell& e = previous[std::size_t(end)];
        if (c.exact > e.exact || (c.exact == e.exact && c.cost <= e.cost))
            end = j;
    }

    Alignment result;
    result.passageWordsReached = end;
    result.steps.reserve(std::size_t(m) + std::size_t(end));
    int i = m;
    int j = end;
    while (i > 0 || j > 0) {
        const Move move = moves.get(i, j);
        result.steps.push_back(Step{move, i, j});
        if (move != MissingMove)
            --i;
        if (move != ExtraMove)
            --j;
    }
    std::reverse(result.steps.begin(), result.steps.end());
    return result;
}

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
        const int q = highest + 1;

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
        if (!isPair(a) || !isPair(b) || *b.originalIndex != *a.originalIndex + 1
            || *b.typedIndex != *a.typedIndex + 1)
            continue;
        const QString& passageSeparator = passage[std::size_t(*a.originalIndex)].separatorAfter;
        const QString& typedSeparator = typed[std::size_t(*a.typedIndex)].separatorAfter;
        if (separatorsMatch(passageSeparator, typedSeparator))
            continue;
        a.halfErrorCategories.push_back(HalfErrorCategory::Spacing);
        a.typedSeparatorAfter = typedSeparator;
        if (a.status == EntryStatus::Correct)
            a.status = EntryStatus::HalfError;
    }
}

} // namespace

std::vector<Entry> compareTokens(const std::vector<WordToken>& passage, const std::vector<WordToken>& typed,
                                 const ScoringProfile& profile, bool includeRemaining)
{
    WordPairCoster coster(passage, typed, profile);
    const Alignment alignment = alignWords(coster);

    std::vector<Entry> entries;
    entries.reserve(alignment.steps.size() + passage.size());
    for (const Step& step : alignment.steps) {
        switch (step.move) {
        case PairMove:
            entries.push_back(pairEntry(passage[std::size_t(step.passageUsed - 1)],
                                        typed[std::size_t(step.typedUsed - 1)], profile));
            break;
        case MissingMove:
            entries.push_back(missingEntry(passage[std::size_t(step.passageUsed - 1)]));
            break;
        case ExtraMove:
            entries.push_back(extraEntry(typed[std::size_t(step.typedUsed - 1)]));
            break;
        }
    }
    markRepeatedWords(entries, coster);
    markSpacing(entries, passage, typed, profile);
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
