/*
 * Reads and writes numbers as text, independent of locale. readPlainNumber accepts surrounding
 * script spaces, 0x/0o/0b prefixes, signed "Infinity" and decimal literals. shortestNumberText
 * prints the shortest round-trip digits in plain or exponent form. fixedAscii rounds those same
 * shortest digits half away from zero; it backs both fixedText and roundToPlaces. groupDigits
 * inserts commas into such plain text.
 */
#include "efficiency/sheet/numbertext.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace lekhora::sheet {

bool isScriptSpace(QChar c)
{
    switch (c.unicode()) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        // Besides the listed code points, U+2000 through U+200A also count.
        return c.unicode() >= 0x2000 && c.unicode() <= 0x200A;
    }
}

QStringView trimScriptSpace(QStringView s)
{
    // Text that is all spaces gives an empty view. The result is a view into the input, so the
    // input must outlive it.
    qsizetype b = 0, e = s.size();
    while (b < e && isScriptSpace(s[b]))
        ++b;
    while (e > b && isScriptSpace(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

namespace {

// Letters in either case serve as digits 10–35. Any digit at or above the radix, any other
// character, or empty input rejects the whole string. Digits accumulate in a double, so "ff" in
// base 16 gives 255.
std::optional<double> readRadix(QStringView digits, int radix)
{
    if (digits.isEmpty())
        return std::nullopt;
    double v = 0;
    for (QChar ch : digits) {
        int d;
        const char16_t c = ch.unicode();
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'z')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'Z')
            d = c - u'A' + 10;
        else
            return std::nullopt;
        if (d >= radix)
            return std::nullopt;
        v = v * radix + d;
    }
    return v;
}

} // namespace

std::optional<double> readPlainNumber(QStringView text)
{
    const QStringView s = trimScriptSpace(text);
    // Blank text reads as 0 rather than as a failure.
    if (s.isEmpty())
        return 0.0;
    // A prefix needs at least one character after it, and no sign may come before it: "-0x10"
    // reaches the decimal path and fails at the x.
    if (s.size() > 2 && s[0] == u'0') {
        const char16_t p = s[1].toLower().unicode();
        if (p == u'x')
            return readRadix(s.mid(2), 16);
        if (p == u'o')
            return readRadix(s.mid(2), 8);
        if (p == u'b')
            return readRadix(s.mid(2), 2);
    }
    qsizetype i = 0;
    bool negative = false;
    if (s[i] == u'+' || s[i] == u'-') {
        negative = s[i] == u'-';
        ++i;
    }
    const QStringView rest = s.mid(i);
    // "Infinity" must match exactly, including case, after the optional sign.
    if (rest == QLatin1String("Infinity"))
        return negative ? -HUGE_VAL : HUGE_VAL;
    // Validate the decimal literal grammar, then hand an ASCII copy to from_chars.
    std::string ascii;
    ascii.reserve(rest.size());
    qsizetype j = 0;
    int intDigits = 0, fracDigits = 0;
    while (j < rest.size() && rest[j] >= u'0' && rest[j] <= u'9') {
        ascii.push_back(char(rest[j].unicode()));
        ++j;
        ++intDigits;
    }
    if (j < rest.size() && rest[j] == u'.') {
        ascii.push_back('.');
        ++j;
        while (j < rest.size() && rest[j] >= u'0' && rest[j] <= u'9') {
            ascii.push_back(char(rest[j].unicode()));
            ++j;
            ++fracDigits;
        }
    }
    // At least one digit is needed before or after the point: ".5" and "5." are accepted, but "."
    // and "e5" are not.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (j < rest.size() && (rest[j] == u'e' || rest[j] == u'E')) {
        ascii.push_back('e');
        ++j;
        if (j < rest.size() && (rest[j] == u'+' || rest[j] == u'-')) {
            ascii.push_back(char(rest[j].unicode()));
            ++j;
        }
        int expDigits = 0;
        while (j < rest.size() && rest[j] >= u'0' && rest[j] <= u'9') {
            ascii.push_back(char(rest[j].unicode()));
            ++j;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (j != rest.size())
        return std::nullopt;
    // A leading zero is added before a bare point, so ".5" is handed on as "0.5".
    if (ascii.front() == '.')
        ascii.insert(ascii.begin(), '0');
    double v = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero.
        const auto e = ascii.find('e');
        const bool bigExponent = e != std::string::npos && ascii[e + 1] != '-';
        v = bigExponent ? HUGE_VAL : 0.0;
    } else if (res.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

// For 123.45 the scientific form gives digits "12345" with n = 3, printed as "123.45". Plain form
// is used up to n = 21 and the leading-zero form down to n = −5: 0.000001 prints plainly, while
// 1e-7 and 1e21 use exponent form.
QString shortestNumberText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (x == 0)
        return QStringLiteral("0");
    char buf[64];
    // Shortest round-trip digits in scientific form: d.ddde±x
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits;
    for (size_t k = 0; k < ePos; ++k)
        if (sci[k] != '.')
            digits.push_back(sci[k]);
    const int exp10 = std::stoi(sci.substr(ePos + 1));   // value = 0.d1d2… × 10^(exp10+1)
    const int k = static_cast<int>(digits.size());
    const int n = exp10 + 1;
    std::string out;
    if (x < 0)
        out.push_back('-');
    if (k <= n && n <= 21) {
        out += digits;
        out.append(n - k, '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, n);
        out.push_back('.');
        out += digits.substr(n);
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(-n, '0');
        out += digits;
    } else {
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out += digits.substr(1);
        }
        out.push_back('e');
        out.push_back(n - 1 >= 0 ? '+' : '-');
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

namespace {

// Fixed text with ties away from zero, rounding the shortest decimal form of the number (the digits
// a person sees: 2.675 rounds to 2.68, although its binary value lies just below).
std::string fixedAscii(double x, int places)
{
    // Places are clamped to 0–30. For 2.675 at 2 places, digits "2675" split into "2" and "675";
    // the '5' rounds up, giving "268" and then "2.68". A carry through nines adds a digit: 9.995
    // gives "1000", printed as "10.00".
    places = std::clamp(places, 0, 30);
    const double ax = std::fabs(x);
    std::string digits;
    int exp10 = 0;   // value = 0.d1d2d3… × 10^exp10
    if (ax != 0) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific);
        const std::string sci(buf, r.ptr);
        const auto e = sci.find('e');
        for (size_t k = 0; k < e; ++k)
            if (sci[k] != '.')
                digits.push_back(sci[k]);
        exp10 = std::stoi(sci.substr(e + 1)) + 1;
    }
    // Integer digits and fraction digits as one digit string with a known point position.
    std::string intPart, fracPart;
    if (exp10 > 0) {
        if (static_cast<int>(digits.size()) <= exp10) {
            intPart = digits + std::string(exp10 - digits.size(), '0');
        } else {
            intPart = digits.substr(0, exp10);
            fracPart = digits.substr(exp10);
        }
    } else {
        intPart = "0";
        fracPart = std::string(-exp10, '0') + digits;
    }
    bool roundUp = static_cast<int>(fracPart.size()) > places && fracPart[places] >= '5';
    fracPart.resize(places, '0');
    std::string all = intPart + fracPart;
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[i] == '9')
            all[i--] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[i];
    }
    const size_t intLen = all.size() - places;
    std::string s = all.substr(0, intLen);
    const size_t nz = s.find_first_not_of('0');
    // Leading zeros are stripped from the integer part, keeping a single "0" when nothing else is
    // left.
    s = nz == std::string::npos ? "0" : s.substr(nz);
    if (places > 0)
        s += "." + all.substr(intLen);
    // The minus sign is added only if some digit is nonzero, so −0.001 at 2 places gives "0.00".
    bool allZero = all.find_first_not_of('0') == std::string::npos;
    if (x < 0 && !allZero)
        s.insert(s.begin(), '-');
    return s;
}

} // namespace

double roundToPlaces(double x, int places)
{
    // Non-finite values and magnitudes of 1e15 or more are returned unchanged. Everything else is
    // rounded as text and parsed back.
    if (!std::isfinite(x) || std::fabs(x) >= 1e15)
        return x;
    const std::string s = fixedAscii(x, places);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

QString fixedText(double x, int places)
{
    // Non-finite values fall back to shortest text, such as "Infinity" or "NaN".
    if (!std::isfinite(x))
        return shortestNumberText(x);
    const std::string s = fixedAscii(x, places);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// The last three integer digits stay together, and the rest are grouped by 2 for Indian or by 3
// otherwise. "1234567.5" gives "12,34,567.5" in Indian grouping and "1,234,567.5" otherwise. A
// leading minus and the fraction are kept as they are.
QString groupDigits(const QString& plain, bool indian)
{
    qsizetype start = 0;
    if (plain.startsWith(u'-'))
        start = 1;
    qsizetype point = plain.indexOf(u'.');
    if (point < 0)
        point = plain.size();
    const QString intPart = plain.mid(start, point - start);
    QString grouped;
    const qsizetype n = intPart.size();
    if (n <= 3) {
        grouped = intPart;
    } else {
        QString head = intPart.left(n - 3);
        const QString tail = intPart.right(3);
        const int step = indian ? 2 : 3;
        QStringList parts;
        while (head.size() > step) {
            parts.prepend(head.right(step));
            head.chop(step);
        }
        if (!head.isEmpty())
            parts.prepend(head);
        grouped = parts.join(u',') + u',' + tail;
    }
    return plain.left(start) + grouped + plain.mid(point);
}

} // namespace lekhora::sheet
