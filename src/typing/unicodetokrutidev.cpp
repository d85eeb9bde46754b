// Unicode → Kruti Dev. Signs are first put in the order a Kruti Dev typist presses the keys (the
// i-sign before its conjunct, the reph after its syllable), then the text is read left to
// right, each time taking the longest Unicode text the reverse table knows.

#include "typing/krutidev.h"

#include "typing/devanagari.h"
#include "typing/hindiencoding.h"
#include "typing/krutidevtables.h"
#include "typing/u16text.h"

#include <algorithm>

namespace lekhora::typing {

namespace {

using namespace devanagari;
using Text = std::u16string;

constexpr char16_t kFinalHalantMarker = 0xE001;

// Signs a reph is typed after: the vowel signs that follow the letter it stands on.
bool isRephSign(char16_t c)
{
    switch (c) {
    case 0x093E: case 0x093F: case 0x0940: case 0x0941: case 0x0942: case 0x0943: case 0x0944:
    case 0x0947: case 0x0948: case 0x094B: case 0x094C: case 0x0945: case 0x0949:
        return true;
    default:
        return false;
    }
}

// The end of the consonant cluster (consonant, then any halant + consonant) starting at `i`.
size_t clusterEnd(const Text& s, size_t i)
{
    size_t j = i + 1;
    while (j + 1 < s.size() && s[j] == kHalant && isConsonant(s[j + 1]))
        j += 2;
    return j;
}

// The text to convert, read in one pass that also
// - curls the straight quotes that open or close a word, since Kruti Dev has keys for the
//   typographic ones, and
// - composes क़ ख़ ग़ ज़ ड़ ढ़ फ़ य़, which NFC keeps decomposed while the tables use the
//   precomposed letters.
Text readForConversion(std::u16string_view in)
{
    static constexpr char16_t nuktaBases[] = {0x0915, 0x0916, 0x0917, 0x091C, 0x0921, 0x0922, 0x092B, 0x092F};
    Text s;
    s.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        const char16_t c = in[i];
        if (c == u'\'' || c == u'"') {
            const bool opens = i == 0 || u16::isSpace(in[i - 1]);
            const bool closes = i + 1 == in.size() || u16::isSpace(in[i + 1]);
            if (opens)
                s += c == u'\'' ? u'\u2018' : u'\u201C';
            else if (closes)
                s += c == u'\'' ? u'\u2019' : u'\u201D';
            else
                s += c;
            continue;
        }
        if (i + 1 < in.size() && in[i + 1] == kNukta) {
            const auto* it = std::find(std::begin(nuktaBases), std::end(nuktaBases), c);
            if (it != std::end(nuktaBases)) {
                s += char16_t(0x0958 + (it - std::begin(nuktaBases)));
                ++i;
                continue;
            }
        }
        s += c;
    }
    return s;
}

// र् + cluster + vowel signs → cluster + vowel signs + Z.
void moveRephAfterSyllable(Text& s, Text& scratch)
{
    if (!u16::contains(s, kRa))
        return;
    scratch.clear();
    for (size_t i = 0; i < s.size();) {
        if (s[i] == kRa && i + 2 < s.size() && s[i + 1] == kHalant && isConsonant(s[i + 2])) {
            size_t j = clusterEnd(s, i + 2);
            while (j < s.size() && isRephSign(s[j]))
                ++j;
            scratch.append(s, i + 2, j - (i + 2));
            scratch += u'Z';
            i = j;
        } else {
            scratch += s[i++];
        }
    }
    s.swap(scratch);
}

// cluster + ि → ि + cluster.
void moveISignBeforeCluster(Text& s, Text& scratch)
{
    if (!u16::contains(s, kSignI))
        return;
    scratch.clear();
    for (size_t i = 0; i < s.size();) {
        if (!isConsonant(s[i])) {
            scratch += s[i++];
            continue;
        }
        const size_t j = clusterEnd(s, i);
        if (j < s.size() && s[j] == kSignI) {
            scratch += kSignI;
            scratch.append(s, i, j - i);
            i = j + 1;
        } else {
            scratch.append(s, i, j - i);
            i = j;
        }
    }
    s.swap(scratch);
}

// A halant that ends a consonant without joining it to another is typed with its own key.
void markFinalHalants(Text& s)
{
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i] == kHalant && isConsonant(s[i - 1]) && !(i + 1 < s.size() && isConsonant(s[i + 1])))
            s[i] = kFinalHalantMarker;
}

// Whether `s` holds `prefix` at `i` (its first character is already known to match).
inline bool startsWithAt(const Text& s, size_t i, const std::u16string& prefix)
{
    if (prefix.size() > s.size() - i)
        return false;
    for (size_t k = 1; k < prefix.size(); ++k)
        if (s[i + k] != prefix[k])
            return false;
    return true;
}

} // namespace

TextResult unicodeToKrutiDev(const QString& text)
{
    const KrutiDevTables& tables = krutiDevTables();
    const QString nfc = u16::toNfc(u16::unifyLineBreaks(text));
    Text s = readForConversion({reinterpret_cast<const char16_t*>(nfc.constData()), size_t(nfc.size())});
    Text scratch;
    scratch.reserve(s.size() + 16);
    moveRephAfterSyllable(s, scratch);
    moveISignBeforeCluster(s, scratch);
    markFinalHalants(s);

    Text out;
    out.reserve(s.size() + s.size() / 2);
    for (size_t i = 0; i < s.size();) {
        const char16_t c = s[i];
        if (c == kSignI) {
            out += u'f';
            ++i;
            continue;
        }
        const TextPair* match = nullptr;
        for (int index : tables.reverseStartingWith(c)) {
            const TextPair& entry = tables.reverse[size_t(index)];
            if (startsWithAt(s, i, entry.from)) {
                match = &entry;
                break;
            }
        }
        if (match) {
            for (char16_t k : match->to)
                out.push_back(k);
            i += match->from.size();
        } else if (isDevanagari(c)) {
            return TextResult::failure(kUnsupportedSignMessage + QChar(c));
        } else {
            out += c;
            ++i;
        }
    }
    if (!tables.postReplacementsInOnePass) {
        for (const TextPair& p : tables.postReplacements)
            u16::replaceAll(out, p.from, p.to, scratch);
        return TextResult::success(u16::toQString(out));
    }
    // At most two characters come out of each one (the post-replacements are that short).
    QString result(qsizetype(out.size()) * 2, Qt::Uninitialized);
    QChar* d = result.data();
    qsizetype n = 0;
    for (char16_t c : out) {
        const int8_t index = tables.postIndex[c];
        if (index < 0) {
            d[n++] = QChar(c);
            continue;
        }
        for (char16_t r : tables.postReplacements[size_t(index)].to)
            d[n++] = QChar(r);
    }
    result.truncate(n);
    return TextResult::success(result);
}

QString unicodeLinesToKrutiDev(const QString& text)
{
    if (detectHindiEncoding(text) != HindiEncoding::Unicode)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype newline = text.indexOf(QLatin1Char('\n'), start);
        const bool last = newline < 0;
        if (last)
            newline = text.size();
        qsizetype lineEnd = newline;
        if (!last && lineEnd > start && text.at(lineEnd - 1) == QLatin1Char('\r'))
            --lineEnd;
        const QString line = text.mid(start, lineEnd - start);
        if (containsDevanagari(line)) {
            const TextResult converted = unicodeToKrutiDev(line);
            out += converted.ok() ? converted.text : line;
        } else {
            out += line;
        }
        if (last)
            break;
        out += QStringView(text).mid(lineEnd, newline + 1 - lineEnd);
        start = newline + 1;
    }
    return out;
}

} // namespace lekhora::typing
