/*
 * Turns the passage and typed tokens into word ids, then answers pair costs for alignWords from
 * those ids alone. Each distinct raw text gets one WordInfo holding interned core, normalized core
 * and punctuation ids, a run of grapheme ids in the shared clusters_ store and, for Devanagari
 * words, NFC code points. cost compares two such records with integer checks, a Hindi class lookup
 * and a bounded grapheme edit distance. buildMatrix then works out cost once for every distinct
 * typed and passage word pair while their product fits kMaxMatrixEntries, and costRow hands out
 * one row of it.
 */
#include "typing/wordpaircoster.h"

#include "typing/editdistance.h"
#include "typing/graphemes.h"
#include "typing/wordsimilarity.h"

#include <QHash>

#include <cstdlib>
#include <span>

namespace lekhora::typing {

namespace {

// Largest cost matrix kept, in entries (one byte each).
constexpr std::size_t kMaxMatrixEntries = std::size_t(1) << 24;

// Gives each distinct text a dense id in first-seen order, so within one interner equal ids mean
// equal texts.
class TextInterner {
public:
    int intern(const QString& text)
    {
        auto it = ids_.constFind(text);
        if (it != ids_.cend())
            return it.value();
        // The id is the number of texts seen so far: interning "a", "b", "a" gives 0, 1, 0.
        const int id = int(ids_.size());
        ids_.insert(text, id);
        return id;
    }

private:
    QHash<QString, int> ids_;
};

} // namespace

WordPairCoster::WordPairCoster(const std::vector<WordToken>& passage, const std::vector<WordToken>& typed,
                               const ScoringProfile& profile)
    : profile_(profile),
      capitalizationGraded_(isGraded(profile.capitalizationErrors)),
      punctuationGraded_(isGraded(profile.punctuationErrors)),
      minorSpellingGraded_(isGraded(profile.minorSpellingErrors))
{
    // Each field has its own interner, and one longClusters map serves every word, so a multi-unit
    // cluster gets the same id in both texts.
    TextInterner cores, normalizedCores, punctuations;
    QHash<QString, int> longClusters;
    QHash<QString, int> wordIds;
    // Tokens with equal raw text share one id and one WordInfo, which lets cost settle them with a
    // == b.
    auto wordId = [&](const WordToken& token) {
        auto it = wordIds.constFind(token.raw);
        if (it != wordIds.cend())
            return it.value();
        WordInfo info;
        info.core = cores.intern(token.core);
        info.punctuation = punctuations.intern(token.punctuation);
        info.normalizedCore = normalizedCores.intern(token.normalizedCore);
        // Each word's grapheme ids are stored once, back to back, and found again through
        // clustersBegin and clustersEnd.
        info.clustersBegin = std::uint32_t(clusters_.size());
        // Single UTF-16 units stand for themselves; longer clusters get ids above them.
        const std::vector<int> ids = graphemeIds(token.normalizedCore, longClusters);
        clusters_.insert(clusters_.end(), ids.begin(), ids.end());
        info.clustersEnd = std::uint32_t(clusters_.size());
        info.devanagari = hasDevanagariScript(token.core);
        if (info.devanagari)
            info.codePoints = token.core.normalized(QString::NormalizationForm_C).toStdU32String();
        const int id = int(words_.size());
        words_.push_back(std::move(info));
        wordIds.insert(token.raw, id);
        return id;
    };

    passageWords_.reserve(passage.size());
    for (const WordToken& t : passage)
        passageWords_.push_back(wordId(t));
    typedWords_.reserve(typed.size());
    for (const WordToken& t : typed)
        typedWords_.push_back(wordId(t));
    // buildMatrix calls cost, which reads words_ and clusters_, so it must run after both id
    // loops.
    buildMatrix();
}

void WordPairCoster::buildMatrix()
{
    // Distinct passage words become columns in first-seen order: passage ids 3, 5, 3 give
    // columnWord {3, 5} and later passageColumns_ 0, 1, 0.
    std::vector<int> columnOf(words_.size(), -1);
    std::vector<int> columnWord;
    for (int w : passageWords_) {
        if (columnOf[std::size_t(w)] < 0) {
            columnOf[std::size_t(w)] = int(columnWord.size());
            columnWord.push_back(w);
        }
    }
    std::vector<int> rowOf(words_.size(), -1);
    std::vector<int> rowWord;
    for (int w : typedWords_) {
        if (rowOf[std::size_t(w)] < 0) {
            rowOf[std::size_t(w)] = int(rowWord.size());
            rowWord.push_back(w);
        }
    }
    const std::size_t entries = columnWord.size() * rowWord.size();
    // With an empty text or more than 2^24 one-byte entries, no matrix is built; matrix_ stays
    // empty, costRow returns null and the aligner works out costs per cell.
    if (entries == 0 || entries > kMaxMatrixEntries)
        return;
    columns_ = int(columnWord.size());
    matrix_.resize(entries);
    for (std::size_t r = 0; r < rowWord.size(); ++r)
        for (std::size_t c = 0; c < columnWord.size(); ++c)
            matrix_[r * columnWord.size() + c] = std::int8_t(cost(columnWord[c], rowWord[r]));
    passageColumns_.reserve(passageWords_.size());
    for (int w : passageWords_)
        passageColumns_.push_back(columnOf[std::size_t(w)]);
    typedRows_.reserve(typedWords_.size());
    for (int w : typedWords_)
        typedRows_.push_back(rowOf[std::size_t(w)]);
}

const std::int8_t* WordPairCoster::costRow(int typedIndex) const
{
    if (matrix_.empty())
        return nullptr;
    // The typed position is mapped to its distinct-word row, then offset by row times column
    // count.
    return matrix_.data() + std::size_t(typedRows_[std::size_t(typedIndex)]) * std::size_t(columns_);
}

int WordPairCoster::cost(int a, int b) const
{
    // Equal ids mean equal raw texts, so no field needs comparing.
    if (a == b)
        return kSimilarPairCost;
    const WordInfo& p = words_[std::size_t(a)];
    const WordInfo& t = words_[std::size_t(b)];
    const bool punctuationFault = punctuationGraded_ && p.punctuation != t.punctuation;
    // Same normalized core: only a graded capitalization difference (cores differ) or a graded
    // punctuation difference can make it a half error.
    if (p.normalizedCore == t.normalizedCore) {
        const bool capitalizationFault = capitalizationGraded_ && p.core != t.core;
        return (capitalizationFault || punctuationFault) ? kHalfErrorPairCost : kSimilarPairCost;
    }
    const int limit = profile_.minorSpellingMaxDistance;
    const int lengthA = int(p.clustersEnd - p.clustersBegin);
    const int lengthB = int(t.clustersEnd - t.clustersBegin);
    std::optional<HindiDifference> difference;
    if (p.devanagari && t.devanagari) {
        // Every Hindi class changes at most one code point on each side.
        const auto a = std::ptrdiff_t(p.codePoints.size());
        const auto b = std::ptrdiff_t(t.codePoints.size());
        if (std::abs(a - b) <= 1)
            difference = classifyHindiCodePoints(p.codePoints, t.codePoints);
        // A set switch decides on its own, true giving a half error and false a similar pair
        // unless punctuation differs; an unset switch falls through to the spelling check.
        if (difference)
            if (const auto classSwitch = profileSwitchFor(profile_, *difference))
                return (*classSwitch || punctuationFault) ? kHalfErrorPairCost : kSimilarPairCost;
    }
    // With limit 1, lengths 5 and 8 give 100 without running the edit distance; a classified Hindi
    // pair skips this shortcut so it can still end as similar.
    if (!difference && std::abs(lengthA - lengthB) > limit)
        return kUnitCost;  // too far apart in length to be a spelling slip
    const std::span<const int> cp(clusters_.data() + p.clustersBegin, std::size_t(lengthA));
    const std::span<const int> ct(clusters_.data() + t.clustersBegin, std::size_t(lengthB));
    if (boundedEditDistance(cp, ct, limit) <= limit)
        return (minorSpellingGraded_ || punctuationFault) ? kHalfErrorPairCost : kSimilarPairCost;
    // A Hindi difference whose switch is unset and which lies outside the spelling limit still
    // counts as similar, as in isSimilar.
    return difference ? kSimilarPairCost : kUnitCost;
}

} // namespace lekhora::typing
