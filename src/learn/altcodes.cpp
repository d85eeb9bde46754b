/*
 * Converts between Alt-code digit strings and characters, and follows an Alt code while it is
 * being typed. Digits with a leading zero go through codePage1252, which uses its ranges and the
 * 32-entry table. Numbers without the zero type only printable ASCII. altCodeFor searches the same
 * ranges and table the other way, and keyGuide uses it only when the layout has no key for the
 * character. AltCodeComposer gathers digits from altPressed to altReleased, and otherKeyPressed
 * drops them.
 */
#include "learn/altcodes.h"

#include <array>

namespace lekhora::learn {

namespace {

// Code page 1252 from 0x80 to 0x9F; 0 marks the five unassigned codes.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<QChar> codePage1252(int code)
{
    // Printable ASCII maps to itself. 0x7F and the codes below 0x20 give none.
    if (code >= 0x20 && code < 0x7F)
        return QChar(code);
    if (code >= 0x80 && code < 0xA0) {
        // The code minus 0x80 indexes the table, and a zero entry gives none.
        const char16_t c = kHighControls[size_t(code - 0x80)];
        return c ? std::optional<QChar>(QChar(c)) : std::nullopt;
    }
    if (code >= 0xA0 && code <= 0xFF)
        return QChar(code);
    return std::nullopt;
}

} // namespace

std::optional<QChar> altCodeCharacter(const QString& digits)
{
    // At most four digits keeps value at or below 9999, so the loop below cannot overflow an int.
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    int value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    // A leading zero reduces the value modulo 256: "0216" gives 216, and "0472" also gives 472 %
    // 256 = 216.
    if (digits.at(0) == QLatin1Char('0'))
        return codePage1252(value % 256);
    // Without the zero only 32..126 type anything; for example "65" gives 'A' and "200" gives
    // none.
    if (value >= 0x20 && value < 0x7F)
        return QChar(value);
    return std::nullopt;
}

QString altCodeFor(const QString& character)
{
    // Only a single UTF-16 unit at or above 0x80 can have a code. A longer string or an ASCII
    // character gives empty.
    if (character.size() != 1 || character.at(0).unicode() < 0x80)
        return {};
    const char16_t c = character.at(0).unicode();
    int code = -1;
    if (c >= 0xA0 && c <= 0xFF)
        code = c;
    // The table is searched only when the direct range missed, and the first matching entry wins.
    for (size_t i = 0; code < 0 && i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            code = int(0x80 + i);
    if (code < 0)
        return {};
    // The code is padded to three digits after "Alt+0", so 216 gives "Alt+0216".
    return QStringLiteral("Alt+0%1").arg(code, 3, 10, QLatin1Char('0'));
}

KeyGuide keyGuide(const keyboard::KeyboardRows& rows, const QString& character)
{
    KeyGuide guide;
    guide.key = keyboard::findKey(rows, character);
    // altCode is filled only when no key types the character, so a guide never carries both.
    if (!guide.key)
        guide.altCode = altCodeFor(character);
    return guide;
}

void AltCodeComposer::altPressed()
{
    collecting_ = true;
    digits_.clear();
}

bool AltCodeComposer::digitPressed(int digit)
{
    // False tells the caller that the key is not part of a code.
    if (!collecting_ || digit < 0 || digit > 9)
        return false;
    // A fifth digit ends collecting but is still reported as consumed. altReleased then gives none
    // because collecting_ is already false.
    if (digits_.size() < 4)
        digits_ += QChar(u'0' + digit);
    else
        collecting_ = false; // five digits type nothing
    return true;
}

void AltCodeComposer::otherKeyPressed()
{
    collecting_ = false;
    digits_.clear();
}

std::optional<QChar> AltCodeComposer::altReleased()
{
    // Both fields are cleared before returning, so a second release without a new altPressed gives
    // none.
    const bool had = collecting_;
    collecting_ = false;
    const QString digits = digits_;
    digits_.clear();
    return had ? altCodeCharacter(digits) : std::nullopt;
}

} // namespace lekhora::learn
