#include "typing/wordpaircoster.h"

#include "typing/editdistance.h"
#include "typing/graphemes.h"
#include "typing/wordsimilarity.h"

#include <QHash>

#include <span>

namespace lekhora::typing {

namespace {

// Largest cost cache kept, in entries (one byte each).
constexpr size_t kMaxCacheEntries = size_t(1) << 24;

class TextInterner {
public:
    int intern(const QString& text)
    {
        auto it = ids_.constFind(text);
        if (it != ids_.cend())
            return it.value();
        const int id = int(ids_.size());
        ids_.insert(text, id);
        return id;
    }

private:
    QHash<QString, int> ids_;
};

struct Interners {
    TextInterner raw, core, normalizedCore, punctuation, cluster;
};

} // namespace

WordPairCoster::WordPairCoster(const std::vector<WordToken>& passage, const std::vector<WordToken>& typed,
                               const ScoringProfile& profile)
    : profile_(profile)
{
    Interners in;
    QHash<QString, int> wordIds;
    auto wordId = [&](const WordToken& token) {
        auto it = wordIds.constFind(token.raw);
        if (it != wordIds.cend())
            return it.value();
        WordInfo info;
        info.core = in.core.intern(token.core);
        info.punctuation = in.punctuation.intern(token.punctuation);
        const int normId = in.normalizedCore.intern(token.normalizedCore);
        info.normalizedCore = normId;
        info.clustersBegin = std::uint32_t(clusters_.size());
        for (const QString& cluster : graphemes(token.normalizedCore)) {
            // Single UTF-16 units stand for themselves; longer clusters get ids above them.
            clusters_.push_back(cluster.size() == 1 ? int(cluster.at(0).unicode())
                                                    : 0x10000 + in.cluster.intern(cluster));
        }
        info.clustersEnd = std::uint32_t(clusters_.size());
        info.devanagari = containsDevanagari(token.core);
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

    passageSlot_.assign(words_.size(), -1);
    typedSlot_.assign(words_.size(), -1);
    for (int w : passageWords_)
        if (passageSlot_[size_t(w)] < 0)
            passageSlot_[size_t(w)] = passageSlots_++;
    int typedSlots = 0;
    for (int w : typedWords_)
        if (typedSlot_[size_t(w)] < 0)
            typedSlot_[size_t(w)] = typedSlots++;
    const size_t entries = size_t(passageSlots_) * size_t(typedSlots);
    if (entries > 0 && entries <= kMaxCacheEntries)
        cache_.assign(entries, std::int8_t(-1));
}

int WordPairCoster::computeCost(int a, int b) const
{
    if (a == b)
        return kSimilarPairCost;
    const WordInfo& p = words_[size_t(a)];
    const WordInfo& t = words_[size_t(b)];
    const bool punctuationFault = isGraded(profile_.punctuationErrors) && p.punctuation != t.punctuation;
    if (p.normalizedCore == t.normalizedCore) {
        const bool capitalizationFault = isGraded(profile_.capitalizationErrors) && p.core != t.core;
        return (capitalizationFault || punctuationFault) ? kHalfErrorPairCost : kSimilarPairCost;
    }
    std::optional<HindiDifference> difference;
    if (p.devanagari && t.devanagari) {
        difference = classifyHindiCodePoints(p.codePoints, t.codePoints);
        if (difference)
            if (const auto classSwitch = profileSwitchFor(profile_, *difference))
                return (*classSwitch || punctuationFault) ? kHalfErrorPairCost : kSimilarPairCost;
    }
    const std::span<const int> cp(clusters_.data() + p.clustersBegin, p.clustersEnd - p.clustersBegin);
    const std::span<const int> ct(clusters_.data() + t.clustersBegin, t.clustersEnd - t.clustersBegin);
    const int limit = profile_.minorSpellingMaxDistance;
    if (boundedEditDistance(cp, ct, limit) <= limit)
        return (isGraded(profile_.minorSpellingErrors) || punctuationFault) ? kHalfErrorPairCost
                                                                             : kSimilarPairCost;
    return difference ? kSimilarPairCost : kUnitCost;
}

int WordPairCoster::cost(int passageWordId, int typedWordId)
{
    beginRow(typedWordId);
    return costInRow(passageWordId);
}

void WordPairCoster::beginRow(int typedWordId)
{
    rowWord_ = typedWordId;
    row_ = nullptr;
    if (cache_.empty() || typedWordId < 0 || size_t(typedWordId) >= typedSlot_.size())
        return;
    const int slot = typedSlot_[size_t(typedWordId)];
    if (slot >= 0)
        row_ = cache_.data() + size_t(slot) * size_t(passageSlots_);
}

int WordPairCoster::costInRow(int passageWordId)
{
    if (row_) {
        const int column = passageSlot_[size_t(passageWordId)];
        if (column >= 0) {
            std::int8_t& cached = row_[column];
            if (cached < 0)
                cached = std::int8_t(computeCost(passageWordId, rowWord_));
            return cached;
        }
    }
    return computeCost(passageWordId, rowWord_);
}

} // namespace lekhora::typing
