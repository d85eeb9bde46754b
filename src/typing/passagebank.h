#pragma once

// The passage bank: original practice passages, per language ("English", "Hindi") and kind
// ("typing" for typing tests, "steno" for dictation), compiled in under ":/passages/bank/".
// One file per language and kind keeps a language's passages together for review and keeps the
// ids in one numbered run ("en-typing-01" …). The bank is read once, at first use, and is
// immutable afterwards.

#include <QList>
#include <QString>

namespace lekhora::typing {

struct BankPassage {
    QString id;        // "en-typing-07", "hi-steno-12"
    QString title;
    QString topic;     // "Economy", "Law", "Official letter" …
    int level = 1;     // 1 plain words, 2 longer words and more punctuation, 3 numbers, dates, terms
    QString language;  // "English" or "Hindi"
    QString kind;      // "typing" or "steno"
    int wpm = 0;       // dictation speed the passage is graded for (steno only)
    QString text;      // Unicode NFC, one paragraph
    int words = 0;
};

class PassageBank {
public:
    // Reads one bank file (JSON: language, kind, passages[]). A malformed file, or a passage
    // missing its id, title or text, gives an error naming it; the bank keeps what it read before.
    QString addFile(const QByteArray& json, const QString& name);

    const QList<BankPassage>& all() const { return passages_; }
    // The passages of one language and kind in bank order.
    QList<const BankPassage*> list(const QString& language, const QString& kind) const;
    const BankPassage* find(const QString& id) const;

private:
    QList<BankPassage> passages_;
};

// The compiled-in bank. Files that fail to read are logged and skipped.
const PassageBank& builtInPassageBank();

} // namespace lekhora::typing
