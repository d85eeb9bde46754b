// Kruti Dev → Unicode. Each word is converted on its own: the ordered table rows turn key codes
// into Devanagari, then fixed steps put the signs a typist types out of order (the i-sign before
// its letter, the reph after it) back into Unicode order, and clean-up rules mend what the
// table leaves behind.

#include "typing/krutidev.h"

#include "typing/devanagari.h"
#include "typing/krutidevtables.h"
#include "typing/u16text.h"

#include <algorithm>
#include <unordered_map>

namespace lekhora::typing {

namespace {

using namespace devanagari;
using Text = std::u16string;

constexpr char16_t kVisargaPlaceholder = 0xE000;

// Keys outside the table that the steps below give a meaning to.
constexpr char16_t kKeyRephAnusvara = 0x00B1;     // ±
constexpr char16_t kKeyRephI = 0x00C6;            // Æ
constexpr char16_t kKeyIAnusvara1 = 0x00C7;       // Ç
constexpr char16_t kKeyIAnusvara2 = 0x00AF;       // ¯
constexpr char16_t kKeyRephIAnusvara = 0x00C9;    // É
constexpr char16_t kKeyIIReph = 0x00CA;           // Ê

const std::u16string_view kRephText = u"\u0930\u094D";  // र्

bool isAfterAaStop(char16_t c)
{
    switch (c) {
    case kDanda: case u',': case u';': case u':': case u'!': case u'?': case u')': case u'"': case u'\'': case u'-':
        return true;
    default:
        return isConsonant(c) || u16::isSpace(c);
    }
}

class Decoder {
public:
    explicit Decoder(const KrutiDevTables& tables) : t_(tables)
    {
        for (const TextPair& e : t_.wordExceptions)
            if (!u16::contains(exceptionStarts_, e.from.front()))
                exceptionStarts_ += e.from.front();
    }

    // The Unicode form of one word (a run without white space).
    void convertWord(std::u16string_view word, Text& out)
    {
        out.clear();
        segmentConvert(word, a_);
        if (std::count(word.begin(), word.end(), u'Z') == 1) {
            noZ_.assign(word);
            noZ_.erase(noZ_.find(u'Z'), 1);
            segmentConvert(noZ_, b_);
            if (moveRephToClusterStart())
                a_.swap(b_);
        }
        out += a_;
    }

private:
    // The table leaves a reph typed after a conjunct inside it (पाशर्व). When removing the र of
    // one "र्" in A gives exactly the text converted without the reph key (B), the reph is put
    // in B before the whole consonant cluster it follows instead. Leaves the result in b_.
    bool moveRephToClusterStart()
    {
        if (a_.size() != b_.size() + 1)
            return false;
        for (size_t p = 1; p + 1 < a_.size(); ++p) {
            if (a_[p] != kRa || a_[p + 1] != kHalant || !isConsonant(a_[p - 1]))
                continue;
            if (std::u16string_view(a_).substr(0, p) != std::u16string_view(b_).substr(0, p)
                || std::u16string_view(a_).substr(p + 1) != std::u16string_view(b_).substr(p))
                continue;
            size_t q = p - 1;
            while (q >= 2 && b_[q - 1] == kHalant && isConsonant(b_[q - 2]))
                q -= 2;
            b_.insert(q, kRephText);
            return true;
        }
        return false;
    }

    const TextPair* exceptionAt(std::u16string_view word, size_t i) const
    {
        if (!u16::contains(exceptionStarts_, word[i]))
            return nullptr;
        for (const TextPair& e : t_.wordExceptions)
            if (word.substr(i, e.from.size()) == e.from)
                return &e;
        return nullptr;
    }

    void segmentConvert(std::u16string_view word, Text& out)
    {
        out.clear();
        size_t i = 0;
        while (i < word.size()) {
            if (const TextPair* e = exceptionAt(word, i)) {
                out += e->to;
                i += e->from.size();
                continue;
            }
            size_t j = i + 1;
            while (j < word.size() && !exceptionAt(word, j))
                ++j;
            chunk_.assign(word.substr(i, j - i));
            std::replace(chunk_.begin(), chunk_.end(), u'%', kVisargaPlaceholder);
            tableSteps(chunk_);
            std::replace(chunk_.begin(), chunk_.end(), kVisargaPlaceholder, kVisarga);
            out += chunk_;
            i = j;
        }
        cleanUp(out);
    }

    bool replace(Text& s, std::u16string_view from, std::u16string_view to)
    {
        return u16::replaceAll(s, from, to, scratch_);
    }

    // The table rows in order, each replacing all of its occurrences. Only rows whose first
    // character is present (or produced by an earlier row) can match, so only those are tried.
    void applyRows(Text& s)
    {
        RowSet candidates;
        for (char16_t c : s)
            candidates |= t_.rowsStartingWith(c);
        for (int r = candidates.nextAfter(-1); r >= 0; r = candidates.nextAfter(r)) {
            const TextPair& row = t_.rows[size_t(r)];
            if (replace(s, row.from, row.to))
                candidates |= t_.rowFollowers[size_t(r)];
        }
    }

    // "f" is the i-sign key, typed before its letter: f + x becomes x + ि.
    void moveISign(Text& s)
    {
        if (!u16::contains(s, u'f'))
            return;
        scratch_.clear();
        for (size_t i = 0; i < s.size();) {
            if (s[i] != u'f') {
                scratch_ += s[i++];
                continue;
            }
            if (i + 1 >= s.size()) {
                scratch_ += kSignI;
                ++i;
                continue;
            }
            const size_t len = u16::codePointLength(s, i + 1);
            scratch_.append(s, i + 1, len);
            scratch_ += kSignI;
            i += 1 + len;
        }
        s.swap(scratch_);
    }

    // "fa" (i-sign with anusvara): fa + x becomes x + िं.
    void moveISignWithAnusvara(Text& s)
    {
        replace(s, u"\u00C7", u"fa");
        replace(s, u"\u00AF", u"fa");
        replace(s, u"\u00C9", u"\u0930\u094Dfa");
        if (s.find(u"fa") == Text::npos)
            return;
        scratch_.clear();
        for (size_t i = 0; i < s.size();) {
            if (s[i] != u'f' || i + 1 >= s.size() || s[i + 1] != u'a') {
                scratch_ += s[i++];
                continue;
            }
            if (i + 2 < s.size()) {
                const size_t len = u16::codePointLength(s, i + 2);
                scratch_.append(s, i + 2, len);
                i += 2 + len;
            } else {
                i += 2;
            }
            scratch_ += kSignI;
            scratch_ += kAnusvara;
        }
        s.swap(scratch_);
    }

    // After the i-sign step ि may sit after a half letter (सि्थ); it moves on past each
    // following letter of the conjunct until it stands after the whole cluster (स्थि).
    void moveISignPastHalfLetters(Text& s)
    {
        replace(s, u"\u00CA", u"\u0940Z");
        for (size_t i = 0; i + 2 < s.size();) {
            if (s[i] == kSignI && s[i + 1] == kHalant) {
                const size_t len = u16::codePointLength(s, i + 2);
                std::rotate(s.begin() + long(i), s.begin() + long(i) + 1, s.begin() + long(i + 2 + len));
                i += 1 + len;  // the moved ि, which may meet another halant
            } else {
                ++i;
            }
        }
    }

    bool isVowel(char16_t c) const { return u16::contains(t_.vowels, c); }

    // "Z" is the reph key, typed after the letter it stands on (and after that letter's vowel
    // signs): x + Z becomes र् + x.
    void placeReph(Text& s)
    {
        if (!u16::contains(s, u'Z'))
            return;
        replace(s, u"\u094DZ", u"Z");
        size_t from = 0;
        size_t z;
        while ((z = s.find(u'Z', from)) != Text::npos) {
            if (z == 0) {
                from = 1;
                continue;
            }
            size_t start = z - 1;
            bool pastStart = false;
            while (isVowel(s[start])) {
                if (start == 0) {
                    pastStart = true;
                    break;
                }
                --start;
            }
            if (pastStart) {
                from = z + 1;
                continue;
            }
            taken_.assign(s, start, z - start);
            needle_ = taken_;
            needle_ += u'Z';
            const size_t at = s.find(needle_);
            replacement_.assign(kRephText);
            replacement_ += taken_;
            s.replace(at, needle_.size(), replacement_);
            from = at == start ? z + 2 : at;
        }
    }

    void tidyDependentSigns(Text& s)
    {
        for (char16_t sign : t_.dependentSigns) {
            if (!u16::contains(s, sign))
                continue;
            const char16_t spaceSign[] = {u' ', sign};
            const char16_t commaSign[] = {u',', sign};
            const char16_t signComma[] = {sign, u','};
            const char16_t halantSign[] = {kHalant, sign};
            replace(s, {spaceSign, 2}, {&sign, 1});
            replace(s, {commaSign, 2}, {signComma, 2});
            // A half-letter key followed by a vowel-sign key ("Ds"): the sign belongs to the
            // letter, so the halant goes.
            replace(s, {halantSign, 2}, {&sign, 1});
        }
    }

    void tableSteps(Text& s)
    {
        if (u16::contains(s, u' ')) {
            replace(s, u" \u00AA", u"\u00AA");
            replace(s, u" ~j", u"~j");
            replace(s, u" z", u"z");
        }
        applyRows(s);
        replace(s, u"\u00B1", u"Z\u0902");
        replace(s, u"\u00C6", u"\u0930\u094Df");
        moveISign(s);
        moveISignWithAnusvara(s);
        moveISignPastHalfLetters(s);
        placeReph(s);
        tidyDependentSigns(s);
        if (u16::contains(s, kHalant)) {
            replace(s, u"\u094D\u094D\u0930", u"\u094D\u0930");
            replace(s, u"\u094D\u0930\u094D", u"\u0930\u094D");
            replace(s, u"\u094D\u094D", u"\u094D");
            replace(s, u"\u094D ", u" ");
        }
        size_t end = s.size();
        while (end > 0 && u16::isSpace(s[end - 1]))
            --end;
        size_t begin = 0;
        while (begin < end && u16::isSpace(s[begin]))
            ++begin;
        if (begin > 0 || end < s.size())
            s = s.substr(begin, end - begin);
    }

    void cleanUp(Text& s)
    {
        if (u16::contains(s, kSignAa)) {
            // ा before another vowel sign is a stray key.
            scratch_.clear();
            for (size_t i = 0; i < s.size(); ++i)
                if (!(s[i] == kSignAa && i + 1 < s.size() && isSignIToAu(s[i + 1])))
                    scratch_ += s[i];
            s.swap(scratch_);
            // A doubled ा counts once.
            s.erase(std::unique(s.begin(), s.end(), [](char16_t a, char16_t b) { return a == kSignAa && b == kSignAa; }),
                    s.end());
            if (s.size() >= 2 && s[0] == kSignAa && isConsonant(s[1]))
                std::swap(s[0], s[1]);
        }
        if (!s.empty() && s[0] == kSignE)
            s[0] = kSa;
        if (u16::contains(s, kSignCandraO))
            replace(s, u"\u0905\u0949", u"\u0911");
        if (u16::contains(s, kSignI)) {
            replace(s, u"\u0909\u093F", u"\u092E\u093F");
            for (size_t i = 0; i + 2 < s.size(); ++i) {
                if ((s[i] == kNukta || isNuktaLetter(s[i])) && s[i + 1] == kYa && s[i + 2] == kSignI) {
                    std::swap(s[i + 1], s[i + 2]);
                    i += 2;
                }
            }
        }
        if (u16::contains(s, kSignAa)) {
            // ा after another vowel sign, at the end of a syllable, is a stray key too.
            scratch_.clear();
            for (size_t i = 0; i < s.size(); ++i) {
                if (s[i] == kSignAa && i > 0 && isSignIToAu(s[i - 1])) {
                    size_t next = i + 1;
                    if (next < s.size() && (s[next] == kAnusvara || s[next] == kVisarga))
                        ++next;
                    if (next >= s.size() || isAfterAaStop(s[next]))
                        continue;
                }
                scratch_ += s[i];
            }
            s.swap(scratch_);
        }
    }

    const KrutiDevTables& t_;
    Text exceptionStarts_;  // first characters of the word exceptions
    Text a_, b_, noZ_, chunk_, scratch_, taken_, needle_, replacement_;
};

} // namespace

QString krutiDevToUnicode(const QString& text)
{
    if (text.isEmpty())
        return {};
    const KrutiDevTables& tables = krutiDevTables();
    if (!tables.loaded)
        return u16::toNfc(u16::unifyLineBreaks(text));
    const QString unified = u16::unifyLineBreaks(text);
    const std::u16string_view in(reinterpret_cast<const char16_t*>(unified.constData()), size_t(unified.size()));
    Decoder decoder(tables);
    Text out, word;
    out.reserve(in.size() * 2);
    // The result is put in NFC piece by piece (nothing composes across white space).
    // Passages repeat their words, so each distinct word is converted once per call.
    constexpr size_t kMaxRemembered = 65536;
    std::unordered_map<std::u16string_view, std::pair<size_t, size_t>> converted;  // word → span of `out`
    converted.reserve(std::min(kMaxRemembered, in.size() / 8 + 16));
    for (size_t i = 0; i < in.size();) {
        const bool space = u16::isSpace(in[i]);
        size_t j = i + 1;
        while (j < in.size() && u16::isSpace(in[j]) == space)
            ++j;
        const std::u16string_view piece = in.substr(i, j - i);
        if (space) {
            u16::appendNfc(out, piece);
        } else if (const auto it = converted.find(piece); it != converted.end()) {
            out.append(out, it->second.first, it->second.second);
        } else {
            const size_t start = out.size();
            decoder.convertWord(piece, word);
            u16::appendNfc(out, word);
            if (converted.size() < kMaxRemembered)
                converted.emplace(piece, std::make_pair(start, out.size() - start));
        }
        i = j;
    }
    return u16::toQString(out);
}

} // namespace lekhora::typing
