#pragma once

#include <QChar>
#include <QString>

#include <algorithm>
#include <string>
#include <string_view>

namespace lekhora::typing::u16 {

// Small helpers for the Hindi conversions, which work on plain UTF-16 buffers for speed.

inline std::u16string fromQString(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

inline QString toQString(std::u16string_view s)
{
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

inline bool isSpace(char16_t c)
{
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    return QChar::isSpace(char32_t(c));
}

// Number of UTF-16 units of the code point that starts at `i` (2 for a complete surrogate pair).
inline size_t codePointLength(std::u16string_view s, size_t i)
{
    return (QChar::isHighSurrogate(s[i]) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1])) ? 2 : 1;
}

inline bool contains(std::u16string_view s, char16_t c) { return s.find(c) != std::u16string_view::npos; }

// Replaces every non-overlapping occurrence of `from`, scanning left to right. `scratch` is a
// reusable buffer; returns whether anything was replaced.
inline bool replaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to, std::u16string& scratch)
{
    size_t pos = s.find(from);
    if (pos == std::u16string::npos || from.empty())
        return false;
    if (from.size() == to.size()) {
        // Same length: no need to rebuild the text.
        while (pos != std::u16string::npos) {
            std::copy(to.begin(), to.end(), s.begin() + long(pos));
            pos = s.find(from, pos + from.size());
        }
        return true;
    }
    scratch.clear();
    size_t last = 0;
    while (pos != std::u16string::npos) {
        scratch.append(s, last, pos - last);
        scratch.append(to);
        last = pos + from.size();
        pos = s.find(from, last);
    }
    scratch.append(s, last, std::u16string::npos);
    s.swap(scratch);
    return true;
}

// Whether the text is certainly in Unicode Normalization Form C already: true for ASCII, Latin-1
// and Devanagari in canonical order without the composition-excluded nukta letters. False means
// "perhaps not": the text must then go through the full normalisation.
inline bool isSurelyNfc(std::u16string_view s)
{
    int previousClass = 0;
    char16_t previous = 0;
    for (char16_t c : s) {
        if (c < 0x300) {
            previousClass = 0;
        } else if (c >= 0x0900 && c <= 0x097F) {
            if (c >= 0x0958 && c <= 0x095F)
                return false;  // NFC decomposes क़ … य़
            if (c == 0x093C && (previous == 0x0928 || previous == 0x0930 || previous == 0x0933))
                return false;  // न र ळ + nukta compose to ऩ ऱ ऴ
            const int cls = QChar::combiningClass(char32_t(c));
            if (cls != 0 && previousClass > cls)
                return false;  // marks out of canonical order
            previousClass = cls;
        } else {
            return false;
        }
        previous = c;
    }
    return true;
}

// Appends `piece` to `out` in NFC.
inline void appendNfc(std::u16string& out, std::u16string_view piece)
{
    if (isSurelyNfc(piece)) {
        out.append(piece);
        return;
    }
    const QString normalized = toQString(piece).normalized(QString::NormalizationForm_C);
    out.append(reinterpret_cast<const char16_t*>(normalized.constData()), size_t(normalized.size()));
}

// NFC of a whole text. Qt normalises long texts slowly, so the text is normalised piece by piece:
// nothing composes with or reorders across white space.
inline QString toNfc(const QString& text)
{
    const std::u16string_view in(reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size()));
    if (isSurelyNfc(in))
        return text;
    std::u16string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const bool space = isSpace(in[i]);
        size_t j = i + 1;
        while (j < in.size() && isSpace(in[j]) == space)
            ++j;
        appendNfc(out, in.substr(i, j - i));
        i = j;
    }
    return toQString(out);
}

// CR LF and lone CR become LF.
inline QString unifyLineBreaks(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

} // namespace lekhora::typing::u16
