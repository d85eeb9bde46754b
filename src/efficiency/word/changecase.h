#pragma once

// Change case of the Home tab: five modes applied character by character, so the text keeps its
// length and every run its formatting. The changer carries its state from one piece of text to the
// next, so a selection spread over several runs or paragraphs changes as one text.

#include <QString>
#include <QStringList>

namespace lekhora::word {

// "sentence" (Sentence case.), "lower" (lowercase), "upper" (UPPERCASE), "title" (Capitalize Each
// Word), "toggle" (tOGGLE cASE).
const QStringList& caseModes();
bool isCaseMode(const QString& mode);

class CaseChanger {
public:
    explicit CaseChanger(QString mode) : mode_(std::move(mode)) {}
    // The next piece of the text, changed.
    QString apply(const QString& text);

private:
    uint change(uint c, bool wordStart, bool sentenceStart) const;

    QString mode_;
    bool seenLetter_ = false;   // sentence case: the first letter of the text is a capital
    int sentence_ = 0;          // 1: after . ! ?   2: after those and white space
    bool inWord_ = false;       // a word: a letter followed by letters or combining marks
};

QString changeCase(const QString& text, const QString& mode);

} // namespace lekhora::word
