/*
 * Changes letter case code point by code point in one pass, keeping word and sentence position in
 * the changer's members so that successive apply calls carry on where the last stopped. Surrogate
 * pairs are decoded to one code point and written back only when the changed code point needs the
 * same number of UTF-16 units, so the text never changes length.
 */
#include "efficiency/word/changecase.h"

namespace lekhora::word {

const QStringList& caseModes()
{
    static const QStringList modes{"sentence", "lower", "upper", "title", "toggle"};
    return modes;
}

// Exactly the five strings of caseModes, compared case-sensitively.
bool isCaseMode(const QString& mode) { return caseModes().contains(mode); }

namespace {

bool isLetter(uint c)
{
    // Every letter category counts, so letters of scripts without case still start and continue
    // words and sentences.
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return true;
    default:
        return false;
    }
}

bool isMark(uint c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

bool isSpace(uint c) { return QChar::isSpace(c); }

} // namespace

// An unknown mode returns the code point unchanged. QChar's one-to-one mappings are used, so a
// letter never turns into several.
uint CaseChanger::change(uint c, bool wordStart, bool sentenceStart) const
{
    if (mode_ == QLatin1String("upper"))
        return QChar::toUpper(c);
    if (mode_ == QLatin1String("lower"))
        return QChar::toLower(c);
    if (mode_ == QLatin1String("toggle")) {
        if (QChar::isUpper(c))
            return QChar::toLower(c);
        if (QChar::isLower(c))
            return QChar::toUpper(c);
        return c;
    }
    if (mode_ == QLatin1String("title"))
        return wordStart ? QChar::toUpper(c) : QChar::toLower(c);
    if (mode_ == QLatin1String("sentence"))
        return sentenceStart ? QChar::toUpper(c) : QChar::toLower(c);
    return c;
}

QString CaseChanger::apply(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        uint c = out.at(i).unicode();
        const bool pair = out.at(i).isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(out.at(i), out.at(i + 1));
        const bool letter = isLetter(c);
        const bool wordStart = letter && !inWord_;
        // A letter starts a sentence when it is the first this changer has seen, or follows . ! or
        // ? and then white space; in "ok. no" sentence mode capitalises the n, in "ok.no" it does
        // not.
        const bool sentenceStart = letter && (!seenLetter_ || sentence_ == 2);
        const uint changed = change(c, wordStart, sentenceStart);
        // Only a change that keeps the text's length: positions and runs stay as they were.
        if (changed != c && QChar::requiresSurrogates(changed) == pair) {
            if (pair) {
                out[i] = QChar(QChar::highSurrogate(changed));
                out[i + 1] = QChar(QChar::lowSurrogate(changed));
            } else {
                out[i] = QChar(char16_t(changed));
            }
        }
        if (letter) {
            seenLetter_ = true;
            sentence_ = 0;
            inWord_ = true;
        } else if (isMark(c)) {
            // A combining mark belongs to the word it follows.
        } else {
            inWord_ = false;
            if (c == '.' || c == '!' || c == '?')
                sentence_ = 1;
            else if (isSpace(c))
                sentence_ = sentence_ ? 2 : 0;
            else
                sentence_ = 0;
        }
        // Skips the low half of a pair already handled.
        if (pair)
            ++i;
    }
    return out;
}

QString changeCase(const QString& text, const QString& mode)
{
    CaseChanger changer(mode);
    return changer.apply(text);
}

} // namespace lekhora::word
