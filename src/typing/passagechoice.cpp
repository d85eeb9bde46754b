/*
 * Picks which bank passage a test shows and rewrites the Preset's passages from it. passageOrder
 * filters the bank by language and level and shuffles it with a seed taken from the preset id.
 * nextPassageIndex and continuedPassage then choose the starting passage and cut exactly the
 * needed number of words. drawBankPassage and chooseBankPassage read and write the last shown id
 * in the key-value store, so successive calls step through the shuffled order.
 */
#include "typing/passagechoice.h"

#include "storage/keyvaluestore.h"
#include "typing/krutidev.h"

namespace lekhora::typing {

namespace {

// At or above this speed requirement (in WPM), a preset draws only level 2 and 3 passages.
constexpr double kHardBoardSpeed = 40;

// FNV-1a over the UTF-16 code units: stable across runs, platforms and Qt versions.
quint32 stableHash(const QString& text)
{
    quint32 h = 2166136261u;
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// A 32-bit xorshift step. A zero state stays zero forever, so callers seed it with a nonzero
// value.
quint32 xorshift(quint32& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

bool isBoardTypingPreset(const Preset& preset)
{
    return preset.category == TestCategory::Typing && preset.id.startsWith(QStringLiteral("exam-cat-"));
}

bool isGeneralTypingPreset(const Preset& preset)
{
    return preset.id == QLatin1String("rssb-ldc-english") || preset.id == QLatin1String("rssb-ldc-hindi");
}

} // namespace

QString readPassageSource(storage::KeyValueStore* store)
{
    if (store) {
        const std::optional<QString> v = store->getItem(kPassageSourceKey);
        if (v && *v == kPassageSourceSample)
            return kPassageSourceSample;
    }
    return kPassageSourceBank;
}

bool writePassageSource(storage::KeyValueStore* store, const QString& source)
{
    if (!store || (source != kPassageSourceBank && source != kPassageSourceSample))
        return false;
    return store->setItem(kPassageSourceKey, source);
}

bool drawsFromBank(const Preset& preset)
{
    return isBoardTypingPreset(preset) || isGeneralTypingPreset(preset);
}

QList<const BankPassage*> passageOrder(const PassageBank& bank, const Preset& preset)
{
    const bool hard = preset.speedRequirement >= kHardBoardSpeed;
    QList<const BankPassage*> order;
    for (const BankPassage* p : bank.list(languageName(preset.language), QStringLiteral("typing")))
        if (!hard || p->level >= 2)
            order.append(p);
    // OR-ing in 1 keeps the seed nonzero for xorshift.
    quint32 state = stableHash(preset.id) | 1u;
    // A Fisher-Yates shuffle from the back: each position i swaps with one of 0..i, so the same
    // preset id always gives the same order. With 3 passages, for example, i=2 picks from 0..2 and
    // then i=1 picks from 0..1.
    for (qsizetype i = order.size() - 1; i > 0; --i)
        order.swapItemsAt(i, qsizetype(xorshift(state) % quint32(i + 1)));
    return order;
}

int nextPassageIndex(const QList<const BankPassage*>& order, const QString& lastId)
{
    // Finding lastId at the end wraps round: with 3 passages, a last id at position 2 gives
    // (2+1)%3 = 0.
    for (int i = 0; i < order.size(); ++i)
        if (order.at(i)->id == lastId)
            return (i + 1) % int(order.size());
    return 0;
}

QString continuedPassage(const QList<const BankPassage*>& order, int index, int words)
{
    if (order.isEmpty() || words <= 0)
        return {};
    QStringList out;
    out.reserve(words);
    const int n = int(order.size());
    // The k < n bound uses each passage at most once. For example, asking for 60 words from
    // passages of 30 and 50 words, starting at index 1, takes all 50 words of order[1] and then
    // the first 10 of order[0].
    for (int k = 0; k < n && out.size() < words; ++k) {
        const QStringList w = passageWords(order.at((index + k) % n)->text);
        out.append(w.mid(0, words - out.size()));
    }
    return out.join(QLatin1Char(' '));
}

QString drawLine(const BankDraw& draw)
{
    QString line = QStringLiteral("Passage %1 of %2").arg(draw.number).arg(draw.of);
    if (!draw.topic.isEmpty())
        line += QStringLiteral(" · ") + draw.topic;
    return line;
}

DrawnPreset presetWithBankPassage(const PassageBank& bank, const Preset& preset,
                                  const QList<const BankPassage*>& order, int index)
{
    // order.at(index) needs a valid index; callers pass one from nextPassageIndex or from a
    // matching id.
    DrawnPreset out{preset, {}};
    const BankPassage* first = order.at(index);
    // The bank text takes the sample passage's word count, so the test keeps the length the preset
    // defined.
    out.preset.passage = continuedPassage(order, index, passageWordCount(preset.passage));
    out.preset.bankPassageId = first->id;
    for (InputSystem& system : out.preset.inputSystems) {
        if (!system.passageOverride)
            continue;
        const int words = passageWordCount(*system.passageOverride);
        // Each Kruti Dev override is rebuilt from the same run of bank words at its own length.
        // When conversion fails, the override keeps its previous text.
        const TextResult kd = unicodeToKrutiDev(continuedPassage(order, index, words));
        if (kd.ok())
            system.passageOverride = kd.text;
    }
    const QList<const BankPassage*> all = bank.list(first->language, first->kind);
    // number and of come from the full bank list of the passage's language and kind, not from the
    // filtered, shuffled order. A passage therefore carries the same number on every preset.
    out.draw = {first->id, first->title, first->topic, int(all.indexOf(first)) + 1, int(all.size())};
    return out;
}

std::optional<DrawnPreset> drawBankPassage(const PassageBank& bank, const Preset& preset,
                                           storage::KeyValueStore* store)
{
    if (!drawsFromBank(preset) || readPassageSource(store) != kPassageSourceBank)
        return std::nullopt;
    const QList<const BankPassage*> order = passageOrder(bank, preset);
    if (order.isEmpty())
        return std::nullopt;
    const QString key = kLastPassageKeyPrefix + preset.id;
    // Without a store the last id is empty, so the draw always starts at order[0] and nothing is
    // recorded.
    const QString last = store ? store->getItem(key).value_or(QString()) : QString();
    const int index = nextPassageIndex(order, last);
    DrawnPreset drawn = presetWithBankPassage(bank, preset, order, index);
    // Recording the drawn id makes the next call move one step further along the order.
    if (store)
        store->setItem(key, drawn.draw.passageId);
    return drawn;
}

std::optional<DrawnPreset> chooseBankPassage(const PassageBank& bank, const Preset& preset, const QString& id,
                                             storage::KeyValueStore* store)
{
    // Unlike drawBankPassage, this does not consult the passage-source setting.
    if (!drawsFromBank(preset))
        return std::nullopt;
    const QList<const BankPassage*> order = passageOrder(bank, preset);
    for (int i = 0; i < order.size(); ++i) {
        if (order.at(i)->id != id)
            continue;
        DrawnPreset drawn = presetWithBankPassage(bank, preset, order, i);
        if (store)
            store->setItem(kLastPassageKeyPrefix + preset.id, id);
        return drawn;
    }
    return std::nullopt;
}

QString followingPassageId(const PassageBank& bank, const Preset& preset, const QString& currentId)
{
    if (!drawsFromBank(preset))
        return {};
    const QList<const BankPassage*> order = passageOrder(bank, preset);
    // With fewer than two passages there is nothing else to move to. An unknown currentId gives
    // order[0].
    if (order.size() < 2)
        return {};
    return order.at(nextPassageIndex(order, currentId))->id;
}

} // namespace lekhora::typing
