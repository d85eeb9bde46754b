#pragma once

// Choosing a test's passage from the passage bank. A board's test walks the bank passages of its
// language in an order of its own (a fixed shuffle made from the test's id), so consecutive tests
// on one board never show the same passage until every passage has been shown; the passage
// shown last on each test is kept in the preference store. A passage shorter than the test's
// length continues with the following passages of that order, never with itself.
//
// The student can turn the bank off ("sample"): every test then shows its built-in sample as
// before. Own tests, feed tests and stenography tests keep their own passages.

#include "typing/passagebank.h"
#include "typing/preset.h"

#include <QList>
#include <QString>

#include <optional>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::typing {

inline const QString kPassageSourceKey = QStringLiteral("lekhora-passage-source");
inline const QString kLastPassageKeyPrefix = QStringLiteral("lekhora-passage-last-");
inline const QString kPassageSourceBank = QStringLiteral("bank");
inline const QString kPassageSourceSample = QStringLiteral("sample");

// "bank" unless the store holds "sample".
QString readPassageSource(storage::KeyValueStore* store);
bool writePassageSource(storage::KeyValueStore* store, const QString& source);

// Board typing tests and the two general typing tests draw from the bank.
bool drawsFromBank(const Preset& preset);

// The bank passages `preset` walks, in its own order. Boards that ask 40 WPM or more in the
// language take only passages of levels 2 and 3.
QList<const BankPassage*> passageOrder(const PassageBank& bank, const Preset& preset);

// Position in `order` of the passage after `lastId`; 0 when lastId is not in it.
int nextPassageIndex(const QList<const BankPassage*>& order, const QString& lastId);

// Exactly `words` words: order[index], then order[index + 1] and so on (wrapping round), each
// passage at most once; fewer words only when the whole order holds fewer.
QString continuedPassage(const QList<const BankPassage*>& order, int index, int words);

// What the start panel says about the passage: "Passage 17 of 40 · Economy".
struct BankDraw {
    QString passageId;
    QString title;
    QString topic;
    int number = 0;  // position in the language's bank list, from 1
    int of = 0;      // passages of the language
};
QString drawLine(const BankDraw& draw);

struct DrawnPreset {
    Preset preset;  // passage (and Kruti Dev passages) from the bank, same word counts as before
    BankDraw draw;
};

// The Preset with its passages taken from the bank starting at order[index].
DrawnPreset presetWithBankPassage(const PassageBank& bank, const Preset& preset,
                                  const QList<const BankPassage*>& order, int index);

// The next passage for `preset` after the one recorded in `store`, recorded in turn. Nothing when
// the Preset keeps its own passage, the student chose "sample", or the bank has no passage for it.
std::optional<DrawnPreset> drawBankPassage(const PassageBank& bank, const Preset& preset,
                                           storage::KeyValueStore* store);

// The Preset starting with bank passage `id`, recorded as the one shown last. Nothing when the
// Preset keeps its own passage or `id` is not among its passages.
std::optional<DrawnPreset> chooseBankPassage(const PassageBank& bank, const Preset& preset, const QString& id,
                                             storage::KeyValueStore* store);

// The passage "Another passage" moves to after `currentId` on this Preset; empty when none.
QString followingPassageId(const PassageBank& bank, const Preset& preset, const QString& currentId);

} // namespace lekhora::typing
