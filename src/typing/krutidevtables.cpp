/*
 * Loads the Kruti Dev conversion data once from a JSON resource and builds lookup indexes over it.
 * load reads the lists, drops entries with an empty source and caps the rows at RowSet::kCapacity.
 * It then derives the Unicode-to-Kruti Dev table with buildReverse and the per-character indexes
 * with buildIndexes. RowSet is a bitset of row numbers held in 64-bit words.
 */
#include "typing/krutidevtables.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <bit>
#include <map>

namespace lekhora::typing {

int RowSet::nextAfter(int row) const
{
    int start = row + 1;
    // The scan starts at the word holding row + 1, and in that word the bits below it are masked
    // off. For example, row 65 gives start 66 and word 1; the mask clears bits 64 and 65, and the
    // lowest remaining set bit is the answer. The result is -1 when no later row is set.
    for (size_t w = size_t(start) >> 6; w < words_.size(); ++w) {
        uint64_t bits = words_[w];
        if (w == size_t(start) >> 6)
            bits &= ~uint64_t(0) << (start & 63);
        if (bits)
            return int(w * 64) + std::countr_zero(bits);
    }
    return -1;
}

void RowSet::keepAbove(int row)
{
    for (size_t w = 0; w < words_.size(); ++w) {
        const int first = int(w * 64);
        // Clears every row up to and including `row`. For example, row 70 zeroes word 0 (rows
        // 0–63) and, in word 1, keeps only the bits from 7 up, which clears rows 64–70.
        if (first + 63 <= row)
            words_[w] = 0;
        else if (first <= row)
            words_[w] &= ~uint64_t(0) << (row - first + 1);
    }
}

namespace {

std::u16string toU16(const QJsonValue& value)
{
    const QString s = value.toString();
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

std::vector<TextPair> readPairs(const QJsonValue& value)
{
    std::vector<TextPair> out;
    for (const QJsonValue& item : value.toArray()) {
        const QJsonArray pair = item.toArray();
        out.push_back({toU16(pair.at(0)), toU16(pair.at(1))});
    }
    return out;
}

std::u16string joinList(const QJsonValue& value)
{
    std::u16string out;
    for (const QJsonValue& item : value.toArray())
        out += toU16(item);
    return out;
}

bool containsDevanagari(const std::u16string& s)
{
    return std::any_of(s.begin(), s.end(), [](char16_t c) { return c >= 0x0900 && c <= 0x097F; });
}

// The reverse table: for each Unicode text the shortest Kruti Dev text that gives it (the earlier
// row on a tie), then the amendments, which replace what the rows gave.
std::vector<TextPair> buildReverse(const std::vector<TextPair>& rows, const std::vector<TextPair>& amendments)
{
    std::vector<TextPair> entries;
    std::map<std::u16string, size_t> index;
    auto set = [&](const std::u16string& unicode, const std::u16string& krutiDev, bool onlyIfShorter) {
        auto it = index.find(unicode);
        if (it == index.end()) {
            index.emplace(unicode, entries.size());
            entries.push_back({unicode, krutiDev});
        } else if (!onlyIfShorter || krutiDev.size() < entries[it->second].to.size()) {
            entries[it->second].to = krutiDev;
        }
    };
    for (const TextPair& row : rows) {
        // A row gives no reverse entry if its Unicode side holds no Devanagari or contains "f", or
        // if its key side is empty. Every reverse entry therefore has a non-empty Unicode side,
        // which the front() call in buildIndexes relies on.
        if (!containsDevanagari(row.to) || row.from.empty() || row.to.find(u'f') != std::u16string::npos)
            continue;
        set(row.to, row.from, true);
    }
    for (const TextPair& a : amendments)
        set(a.from, a.to, false);
    return entries;
}

void buildIndexes(KrutiDevTables& t)
{
    // Characters that start a row get a class of their own; class 0 starts nothing.
    t.charClass.assign(65536, 0);
    t.classRows.assign(1, RowSet());
    for (size_t r = 0; r < t.rows.size() && r < size_t(RowSet::kCapacity); ++r) {
        const std::u16string& from = t.rows[r].from;
        if (from.empty())
            continue;
        uint8_t& cls = t.charClass[from.front()];
        if (cls == 0) {
            cls = uint8_t(t.classRows.size());
            t.classRows.emplace_back();
        }
        t.classRows[cls].insert(int(r));
    }
    t.rowFollowers.assign(t.rows.size(), RowSet());
    // For each row, this collects the rows that start with any character of its Unicode output.
    // keepAbove then drops row r itself and every earlier row.
    for (size_t r = 0; r < t.rows.size(); ++r) {
        RowSet follow;
        for (char16_t c : t.rows[r].to)
            follow |= t.rowsStartingWith(c);
        follow.keepAbove(int(r));
        t.rowFollowers[r] = follow;
    }

    t.postIndex.assign(65536, -1);
    // The one-pass flag starts true only when there are fewer than 128 replacements, because
    // postIndex stores indexes as int8_t. It is cleared when a pattern is longer than one unit, a
    // replacement is longer than two, a source character repeats, or (in the next loop) a
    // replacement's output holds a source character.
    t.postReplacementsInOnePass = t.postReplacements.size() < 128;
    for (size_t i = 0; i < t.postReplacements.size() && t.postReplacementsInOnePass; ++i) {
        const TextPair& p = t.postReplacements[i];
        if (p.from.size() != 1 || p.to.size() > 2 || t.postIndex[p.from.front()] >= 0)
            t.postReplacementsInOnePass = false;
        else
            t.postIndex[p.from.front()] = int8_t(i);
    }
    for (const TextPair& p : t.postReplacements)
        for (char16_t c : p.to)
            if (t.postIndex[c] >= 0)
                t.postReplacementsInOnePass = false;

    t.reverseClass.assign(65536, 0);
    t.reverseBuckets.assign(1, {});
    for (size_t i = 0; i < t.reverse.size(); ++i) {
        const char16_t first = t.reverse[i].from.front();
        uint16_t& cls = t.reverseClass[first];
        if (cls == 0) {
            cls = uint16_t(t.reverseBuckets.size());
            t.reverseBuckets.emplace_back();
        }
        t.reverseBuckets[cls].push_back(int(i));
    }
    // Each bucket lists the reverse entries that start with one character, longest Unicode text
    // first. stable_sort keeps table order among entries of equal length.
    for (std::vector<int>& bucket : t.reverseBuckets)
        std::stable_sort(bucket.begin(), bucket.end(), [&](int a, int b) {
            return t.reverse[size_t(a)].from.size() > t.reverse[size_t(b)].from.size();
        });
}

KrutiDevTables load()
{
    KrutiDevTables t;
    QFile file(QStringLiteral(":/krutidev/krutidev.json"));
    QJsonObject root;
    if (file.open(QIODevice::ReadOnly))
        root = QJsonDocument::fromJson(file.readAll()).object();
    t.rows = readPairs(root.value(QStringLiteral("table")));
    t.vowels = joinList(root.value(QStringLiteral("vowels")));
    t.dependentSigns = joinList(root.value(QStringLiteral("dependentSigns")));
    t.wordExceptions = readPairs(root.value(QStringLiteral("wordExceptions")));
    // Word exceptions are ordered longest first, and the file order is kept for equal lengths.
    std::stable_sort(t.wordExceptions.begin(), t.wordExceptions.end(),
                     [](const TextPair& a, const TextPair& b) { return a.from.size() > b.from.size(); });
    t.postReplacements = readPairs(root.value(QStringLiteral("postReplacements")));
    const QJsonObject recognition = root.value(QStringLiteral("recognition")).toObject();
    t.recognitionAfterF = toU16(recognition.value(QStringLiteral("afterF")));
    for (const QJsonValue& v : recognition.value(QStringLiteral("texts")).toArray())
        t.recognitionTexts.push_back(toU16(v));
    // Drop malformed pairs so the conversions never meet an empty pattern.
    auto dropEmpty = [](std::vector<TextPair>& pairs) {
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [](const TextPair& p) { return p.from.empty(); }),
                    pairs.end());
    };
    dropEmpty(t.wordExceptions);
    dropEmpty(t.postReplacements);
    // Rows beyond RowSet::kCapacity are dropped before the reverse table and indexes are built, so
    // no row number exceeds what a RowSet holds.
    if (t.rows.size() > size_t(RowSet::kCapacity))
        t.rows.resize(RowSet::kCapacity);
    std::vector<TextPair> amendments = readPairs(root.value(QStringLiteral("reverseAmendments")));
    dropEmpty(amendments);
    t.reverse = buildReverse(t.rows, amendments);
    buildIndexes(t);
    t.loaded = !t.rows.empty();
    return t;
}

} // namespace

const KrutiDevTables& krutiDevTables()
{
    // The tables are built on the first call. The language guarantees that a function-local static
    // is initialised only once, even with concurrent callers.
    static const KrutiDevTables tables = load();
    return tables;
}

} // namespace lekhora::typing
