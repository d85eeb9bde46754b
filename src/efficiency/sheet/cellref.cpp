/*
 * Converts between cell positions and their A1-style text, and normalises rectangles. Text is read
 * by parseAddress for one cell, or by parseRange and parseTwoAddressRange for rectangles built
 * through fromCorners. It is written back by addressText and rangeText, so normaliseRangeText is
 * one read followed by one write. Column letters form a base-26 count with no zero digit, where A
 * is 1, and are shifted to a 0-based index only at the end.
 */
#include "efficiency/sheet/cellref.h"

#include <algorithm>

namespace lekhora::sheet {

// Taking the min and max on each axis lets the corners come in any order: B5 and A2 give top 2,
// left 0, bottom 5, right 1.
CellRect CellRect::fromCorners(CellAddress a, CellAddress b)
{
    return {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col)};
}

std::optional<CellRect> CellRect::clippedToSheet() const
{
    // Rows are clamped to 1..kMaxRows and columns to 0..kMaxCols-1. A rectangle wholly outside the
    // sheet ends up with top past bottom or left past right, and that is how the empty case is
    // detected.
    CellRect r{std::max(top, 1), std::max(left, 0), std::min(bottom, kMaxRows), std::min(right, kMaxCols - 1)};
    if (r.top > r.bottom || r.left > r.right)
        return std::nullopt;
    return r;
}

QString columnLetters(int col)
{
    if (col < 0)
        return {};
    QString out;
    // Moving to a 1-based count makes the digits run 1..26. For col 27, n is 28, rem 1 gives B,
    // then n is 1, rem 0 gives A, so the result is AB.
    int n = col + 1;
    while (n > 0) {
        const int rem = (n - 1) % 26;
        out.prepend(QChar(u'A' + rem));
        n = (n - 1) / 26;
    }
    return out;
}

int columnIndex(QStringView letters)
{
    // Only one or two letters are accepted, so the largest index is ZZ: 26*26+26-1 = 701.
    if (letters.isEmpty() || letters.size() > 2)
        return -1;
    int n = 0;
    for (QChar ch : letters) {
        const char16_t c = ch.unicode();
        int v;
        if (c >= u'A' && c <= u'Z')
            v = c - u'A' + 1;
        else if (c >= u'a' && c <= u'z')
            v = c - u'a' + 1;
        else
            return -1;
        // For "AB", n becomes 1 and then 1*26+2 = 28, which is returned as 27.
        n = n * 26 + v;
    }
    return n - 1;
}

QString addressText(CellAddress a)
{
    return columnLetters(a.col) + QString::number(a.row);
}

std::optional<CellAddress> parseAddress(QStringView text)
{
    int i = 0;
    const int n = text.size();
    // Dollar signs are skipped before the letters and again before the digits, including runs of
    // several.
    auto skipDollar = [&] {
        while (i < n && text[i] == u'$')
            ++i;
    };
    skipDollar();
    const int letterStart = i;
    // Up to three letters are read so that a three-letter run fails the count check below.
    while (i < n && i - letterStart < 3 && ((text[i] >= u'A' && text[i] <= u'Z') || (text[i] >= u'a' && text[i] <= u'z')))
        ++i;
    const int letterCount = i - letterStart;
    if (letterCount < 1 || letterCount > 2)
        return std::nullopt;
    const int col = columnIndex(text.mid(letterStart, letterCount));
    skipDollar();
    const int digitStart = i;
    int row = 0;
    // Up to four digits are read so that a four-digit row fails the count check. Four digits
    // cannot overflow the int.
    while (i < n && text[i] >= u'0' && text[i] <= u'9' && i - digitStart < 4) {
        row = row * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    const int digitCount = i - digitStart;
    // The test i != n rejects trailing text such as spaces or a second address. The test row < 1
    // rejects "A0" and "A00".
    if (digitCount < 1 || digitCount > 3 || i != n || row < 1)
        return std::nullopt;
    return CellAddress{row, col};
}

std::optional<CellRect> parseRange(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    // With no colon the text must be a single address, which becomes a one-cell rectangle.
    if (colon < 0) {
        if (auto a = parseAddress(text))
            return CellRect::single(*a);
        return std::nullopt;
    }
    return parseTwoAddressRange(text);
}

std::optional<CellRect> parseTwoAddressRange(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    // A second colon stays in the right-hand part, where parseAddress then fails.
    auto a = parseAddress(text.left(colon));
    auto b = parseAddress(text.mid(colon + 1));
    if (!a || !b)
        return std::nullopt;
    return CellRect::fromCorners(*a, *b);
}

QString rangeText(const CellRect& r)
{
    // A one-cell rectangle is written as its single address, so "B2:B2" becomes "B2".
    if (r.isSingleCell())
        return addressText(r.topLeft());
    return addressText(r.topLeft()) + u':' + addressText(r.bottomRight());
}

std::optional<QString> normaliseRangeText(QStringView text)
{
    // Surrounding whitespace is trimmed here only; parseRange itself rejects it.
    if (auto r = parseRange(text.trimmed()))
        return rangeText(*r);
    return std::nullopt;
}

} // namespace lekhora::sheet
