/*
 * Builds typing statistics for one keyboard layout from stored attempts: presses and errors per
 * key, times between consecutive keys inside correctly typed words, and mistyped passage words
 * with their kinds of mistake. weakSpots keeps the attempts whose input system maps to the layout
 * and feeds each to addAttemptToWeakSpots. It then sorts keys into keyboard order and words by
 * count. Each attempt's report is rebuilt with reopenReport, and its entries drive the counts. On
 * the Kruti Dev layout, words are first converted to the key codes pressed for them.
 */
#include "typing/weakspots.h"

#include "keyboard/keyboardlayout.h"
#include "storage/jsonvalue.h"
#include "typing/krutidev.h"

#include <QHash>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

// Only the first 64 characters of each word are compared. Passage characters past that are never
// marked matched, so they count as errors.
constexpr int kMaxWordLength = 64;

// For each character of `passage`, whether it was matched in `typed` (longest common
// subsequence of the two words; both are short).
std::vector<bool> matchedCharacters(const QString& passage, const QString& typed)
{
    const int n = int(std::min<qsizetype>(passage.size(), kMaxWordLength));
    const int m = int(std::min<qsizetype>(typed.size(), kMaxWordLength));
    // at(i, j) holds the longest common subsequence of passage[i..] and typed[j..]. Row n and
    // column m stay 0 as the empty-suffix base.
    std::vector<int> table(size_t((n + 1) * (m + 1)), 0);
    const auto at = [&](int i, int j) -> int& { return table[size_t(i * (m + 1) + j)]; };
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            at(i, j) = passage.at(i) == typed.at(j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    std::vector<bool> matched(size_t(passage.size()), false);
    int i = 0, j = 0;
    // Equal characters are matched at once. Otherwise the walk steps toward the larger remaining
    // subsequence and skips the passage character on ties. For passage "kat" and typed "cat", 'k'
    // is skipped and "at" matches, giving false, true, true.
    while (i < n && j < m) {
        if (passage.at(i) == typed.at(j)) {
            matched[size_t(i)] = true;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return matched;
}

// The word as keys are pressed for it: Kruti Dev key codes on the Kruti Dev layout.
QString keyText(const QString& word, bool krutiDev)
{
    if (!krutiDev)
        return word;
    const TextResult r = unicodeToKrutiDev(word);
    // A word that cannot be converted yields an empty string, so none of its keys are counted.
    return r.ok() ? r.text : QString();
}

} // namespace

// Kruti Dev systems map to the Kruti Dev layout and English to QWERTY. Any other system maps to an
// empty string.
QString layoutOfInputSystem(const InputSystem& s)
{
    if (isKrutiDev(s))
        return keyboard::hindiKrutiDev;
    if (s.language == QLatin1String("English"))
        return keyboard::englishQwerty;
    return {};
}

std::vector<KeyStat> WeakSpots::weakestKeys(int count) const
{
    std::vector<KeyStat> out;
    // A key qualifies only with at least kMinPressesForWeakKey presses and one error.
    for (const KeyStat& k : keys)
        if (k.presses >= kMinPressesForWeakKey && k.errors > 0)
            out.push_back(k);
    // Higher error rate comes first, and equal rates are ordered by more errors. The stable sort
    // keeps keys that are still equal in their order within keys.
    std::stable_sort(out.begin(), out.end(), [](const KeyStat& a, const KeyStat& b) {
        if (a.errorRate() != b.errorRate())
            return a.errorRate() > b.errorRate();
        return a.errors > b.errors;
    });
    // A negative count empties the list.
    if (int(out.size()) > count)
        out.resize(size_t(std::max(0, count)));
    return out;
}

std::vector<TransitionStat> WeakSpots::slowestTransitions(int count) const
{
    std::vector<TransitionStat> out;
    // Transitions seen fewer than kMinTransitions times are left out. The rest are sorted by
    // slowest average first.
    for (const TransitionStat& t : transitions)
        if (t.count >= kMinTransitions)
            out.push_back(t);
    std::stable_sort(out.begin(), out.end(),
                     [](const TransitionStat& a, const TransitionStat& b) { return a.averageMs() > b.averageMs(); });
    if (int(out.size()) > count)
        out.resize(size_t(std::max(0, count)));
    return out;
}

namespace {

// The typed text's white-space-separated words with where each starts.
std::vector<std::pair<qsizetype, qsizetype>> wordSpans(const QString& text)
{
    // Each pair is (start, length), not (start, end). For "ab  cd" this gives (0, 2) and (4, 2).
    std::vector<std::pair<qsizetype, qsizetype>> out;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text.at(i).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !text.at(i).isSpace())
            ++i;
        if (i > start)
            out.push_back({start, i - start});
    }
    return out;
}

// Key-to-key times inside the words typed right. The comparison's words are those of the typed
// text split at white space; when the counts differ (a text the preparation changed), no timing
// is taken from the attempt.
void addTransitions(WeakSpots& spots, const keyboard::KeyboardRows& rows, const AttemptDetails& d,
                    const std::vector<Entry>& entries, QHash<QString, size_t>& index)
{
    // One time per typed UTF-16 unit is required, because j indexes both typed and keyTimes.
    if (d.keyTimes.size() != size_t(d.typed.size()))
        return;
    const auto spans = wordSpans(d.typed);
    int typedWords = 0;
    // The number of typed words is taken as the highest typedIndex plus one.
    for (const Entry& e : entries)
        if (e.typedIndex)
            typedWords = std::max(typedWords, *e.typedIndex + 1);
    if (typedWords != int(spans.size()))
        return;
    for (const Entry& e : entries) {
        if (e.status != EntryStatus::Correct || !e.typedIndex)
            continue;
        const auto [start, length] = spans[size_t(*e.typedIndex)];
        // Starts at the word's second character, timing the gap from the previous key.
        for (qsizetype j = start + 1; j < start + length; ++j) {
            const int gap = d.keyTimes[size_t(j)] - d.keyTimes[size_t(j - 1)];
            // Zero, negative and overlong gaps are skipped. They carry no clean key-to-key time.
            if (gap <= 0 || gap > kMaxTransitionMs)
                continue;
            // A character with no key on this layout breaks no count; that pair is simply skipped.
            const auto from = keyboard::findKey(rows, QString(d.typed.at(j - 1)));
            const auto to = keyboard::findKey(rows, QString(d.typed.at(j)));
            if (!from || !to)
                continue;
            // The two key names joined by a line feed form the lookup key. addAttemptToWeakSpots
            // builds the same form when it seeds the index.
            const QString name = from->key + u'\n' + to->key;
            auto it = index.find(name);
            if (it == index.end()) {
                // The index records the position before push_back, so it always equals the new
                // element's place.
                it = index.insert(name, spots.transitions.size());
                spots.transitions.push_back({from->key, to->key, 0, 0});
            }
            TransitionStat& t = spots.transitions[*it];
            ++t.count;
            t.totalMs += gap;
        }
    }
}

} // namespace

void addAttemptToWeakSpots(WeakSpots& spots, const AttemptDetails& details)
{
    const keyboard::KeyboardRows* rows = keyboard::keyboardLayout(spots.layout);
    // For an unknown layout the attempt is ignored entirely and is not counted.
    if (!rows)
        return;
    const bool krutiDev = spots.layout == keyboard::hindiKrutiDev;
    const ReportInput report = reopenReport(details);
    // The attempt is counted even when no entry adds any key or word.
    ++spots.attempts;

    // Key order and position are the keyboard's; a key is listed once it is pressed.
    QHash<QString, size_t> keyIndex;
    // The index is rebuilt from the existing lists on each call, so repeated calls add into the
    // same entries.
    for (size_t i = 0; i < spots.keys.size(); ++i)
        keyIndex.insert(spots.keys[i].key, i);
    // A character with no key on the layout is ignored. A key seen for the first time is appended
    // with zero counts, then incremented.
    const auto count = [&](QChar c, bool error) {
        const std::optional<keyboard::KeyMatch> match = keyboard::findKey(*rows, QString(c));
        if (!match)
            return;
        auto it = keyIndex.find(match->key);
        if (it == keyIndex.end()) {
            it = keyIndex.insert(match->key, spots.keys.size());
            spots.keys.push_back({match->key, 0, 0});
        }
        KeyStat& k = spots.keys[*it];
        ++k.presses;
        if (error)
            ++k.errors;
    };

    QHash<QString, size_t> wordIndex;
    for (size_t i = 0; i < spots.words.size(); ++i)
        wordIndex.insert(spots.words[i].word, i);
    std::vector<WeakWord>& words = spots.words;
    // Each call adds 1 to the word's count, while a kind is listed only once. A half error with
    // two categories therefore adds 2.
    const auto addWord = [&](const QString& word, const QString& kind) {
        if (word.isEmpty())
            return;
        auto it = wordIndex.find(word);
        if (it == wordIndex.end()) {
            it = wordIndex.insert(word, words.size());
            words.push_back({word, 0, {}});
        }
        WeakWord& w = words[*it];
        ++w.count;
        if (!w.kinds.contains(kind))
            w.kinds += kind;
    };

    QHash<QString, size_t> transitionIndex;
    for (size_t i = 0; i < spots.transitions.size(); ++i)
        transitionIndex.insert(spots.transitions[i].from + u'\n' + spots.transitions[i].to, i);
    addTransitions(spots, *rows, details, report.score.analysis.entries, transitionIndex);

    for (const Entry& e : report.score.analysis.entries) {
        const QString passage = e.original.value_or(QString());
        switch (e.status) {
        // Every key of a correct word counts as a press without error.
        case EntryStatus::Correct:
            for (QChar c : keyText(passage, krutiDev))
                count(c, false);
            break;
        case EntryStatus::Substituted:
        case EntryStatus::HalfError: {
            const QString want = keyText(passage, krutiDev);
            const QString got = keyText(e.typed.value_or(QString()), krutiDev);
            // Wanted keys outside the common subsequence count as errors. Extra typed keys are not
            // counted at all. For "kat" typed as "cat", 'k' is an error and 'a', 't' are clean
            // presses.
            const std::vector<bool> matched = matchedCharacters(want, got);
            for (qsizetype i = 0; i < want.size(); ++i)
                count(want.at(i), !matched[size_t(i)]);
            // Only substitutions record the status itself. Both substitutions and half errors
            // record each category.
            if (e.status == EntryStatus::Substituted)
                addWord(passage, entryStatusName(e.status));
            for (HalfErrorCategory c : e.halfErrorCategories)
                addWord(passage, halfErrorCategoryName(c));
            break;
        }
        // A missing word adds no key presses, only the word.
        case EntryStatus::Missing:
            addWord(passage, entryStatusName(e.status));
            break;
        // These entries add no keys and no words.
        case EntryStatus::Extra:
        case EntryStatus::Repeated:
        case EntryStatus::Remaining:
            break;
        }
    }
}

WeakSpots weakSpots(const std::vector<AttemptDetails>& attempts, const QString& layout)
{
    WeakSpots spots;
    spots.layout = layout;
    // Only attempts typed on this layout are added.
    for (const AttemptDetails& d : attempts)
        if (layoutOfInputSystem(d.inputSystem) == layout)
            addAttemptToWeakSpots(spots, d);
    // Keyboard order for the keys.
    if (const keyboard::KeyboardRows* rows = keyboard::keyboardLayout(layout)) {
        // Each key gets its position counted across all rows. A key missing from the map reads as
        // 0 and sorts with the first key.
        QHash<QString, int> order;
        int n = 0;
        for (const keyboard::KeyboardRow& row : *rows)
            for (const keyboard::KeyRecord& k : row)
                order.insert(k.key, n++);
        std::stable_sort(spots.keys.begin(), spots.keys.end(),
                         [&](const KeyStat& a, const KeyStat& b) { return order.value(a.key) < order.value(b.key); });
    }
    // The stable sort keeps words with equal counts in first-seen order, before the list is cut to
    // kMaxWeakWords.
    std::stable_sort(spots.words.begin(), spots.words.end(),
                     [](const WeakWord& a, const WeakWord& b) { return a.count > b.count; });
    if (spots.words.size() > size_t(kMaxWeakWords))
        spots.words.resize(size_t(kMaxWeakWords));
    return spots;
}

QStringList mistakenPassageWords(const std::vector<Entry>& entries, int count)
{
    QStringList order;
    QHash<QString, int> counts;
    for (const Entry& e : entries) {
        // Correct words, words still remaining, entries without a passage word and blank words are
        // all skipped.
        if (e.status == EntryStatus::Correct || e.status == EntryStatus::Remaining || !e.original
            || e.original->trimmed().isEmpty())
            continue;
        if (!counts.contains(*e.original))
            order += *e.original;
        ++counts[*e.original];
    }
    // Words keep first-seen order within equal counts. For mistakes on a, b, a the result is a
    // (2), then b (1). A negative count gives an empty list.
    std::stable_sort(order.begin(), order.end(),
                     [&](const QString& a, const QString& b) { return counts.value(a) > counts.value(b); });
    return order.mid(0, std::max(0, count));
}

QString wordsDrillAddress(const QString& language, const QStringList& words)
{
    // With no words there is no address.
    if (words.isEmpty())
        return {};
    QUrlQuery query;
    // Each word becomes its own "word" item, and duplicates are kept.
    for (const QString& w : words)
        query.addQueryItem(QStringLiteral("word"), w);
    // Hindi selects the krutidev course, and every other language selects english.
    const QString course = language == QLatin1String("Hindi") ? QStringLiteral("krutidev") : QStringLiteral("english");
    return QStringLiteral("/learn/") + course + QStringLiteral("/weak-spots?") + query.toString(QUrl::FullyEncoded);
}

QString mistakeKindLabel(const QString& kind)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("missing"), QStringLiteral("Omission error")},
        {QStringLiteral("substituted"), QStringLiteral("Substitution error")},
        {QStringLiteral("extra"), QStringLiteral("Addition error")},
        {QStringLiteral("repeated"), QStringLiteral("Repeated word error")},
        {QStringLiteral("minorSpelling"), QStringLiteral("Minor spelling error")},
        {QStringLiteral("capitalization"), QStringLiteral("Capitalization error")},
        {QStringLiteral("spacing"), QStringLiteral("Spacing error")},
        {QStringLiteral("punctuation"), QStringLiteral("Punctuation error")},
        {QStringLiteral("matra"), QStringLiteral("Matra error")},
        {QStringLiteral("halant"), QStringLiteral("Halant (viram) error")},
        {QStringLiteral("gender"), QStringLiteral("Gender error")},
        {QStringLiteral("vachan"), QStringLiteral("Vachan (number) error")},
    };
    // An unknown kind is returned unchanged as its own label.
    return labels.value(kind, kind);
}

ordered_json weakSpotsToJson(const WeakSpots& spots)
{
    ordered_json out = ordered_json::object();
    out["layout"] = spots.layout.toStdString();
    out["attempts"] = spots.attempts;
    ordered_json keys = ordered_json::array();
    for (const KeyStat& k : spots.keys)
        keys.push_back({{"key", k.key.toStdString()},
                        {"presses", k.presses},
                        {"errors", k.errors},
                        {"errorRate", storage::jsonNumber(std::round(k.errorRate() * 10000) / 10000)}});
    out["keys"] = std::move(keys);
    ordered_json weakest = ordered_json::array();
    // Only the ten weakest keys and the ten slowest transitions are written.
    for (const KeyStat& k : spots.weakestKeys(10))
        weakest.push_back(k.key.toStdString());
    out["weakestKeys"] = std::move(weakest);
    ordered_json transitions = ordered_json::array();
    for (const TransitionStat& t : spots.slowestTransitions(10))
        transitions.push_back({{"from", t.from.toStdString()},
                               {"to", t.to.toStdString()},
                               {"count", t.count},
                               {"averageMs", int(std::lround(t.averageMs()))}});
    out["slowestTransitions"] = std::move(transitions);
    ordered_json words = ordered_json::array();
    for (const WeakWord& w : spots.words) {
        ordered_json kinds = ordered_json::array();
        for (const QString& k : w.kinds)
            kinds.push_back(k.toStdString());
        words.push_back({{"word", w.word.toStdString()}, {"count", w.count}, {"kinds", std::move(kinds)}});
    }
    out["words"] = std::move(words);
    return out;
}

} // namespace lekhora::typing
