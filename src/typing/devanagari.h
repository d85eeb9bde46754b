#pragma once

namespace lekhora::typing::devanagari {

// Code points the Hindi conversions refer to by meaning.
inline constexpr char16_t kAnusvara = 0x0902;   // ं
inline constexpr char16_t kVisarga = 0x0903;    // ः
inline constexpr char16_t kVowelA = 0x0905;     // अ
inline constexpr char16_t kVowelU = 0x0909;     // उ
inline constexpr char16_t kVowelCandraO = 0x0911;  // ऑ
inline constexpr char16_t kMa = 0x092E;         // म
inline constexpr char16_t kYa = 0x092F;         // य
inline constexpr char16_t kRa = 0x0930;         // र
inline constexpr char16_t kSa = 0x0938;         // स
inline constexpr char16_t kNukta = 0x093C;      // ़
inline constexpr char16_t kSignAa = 0x093E;     // ा
inline constexpr char16_t kSignI = 0x093F;      // ि
inline constexpr char16_t kSignII = 0x0940;     // ी
inline constexpr char16_t kSignE = 0x0947;      // े
inline constexpr char16_t kSignAu = 0x094C;     // ौ
inline constexpr char16_t kSignCandraO = 0x0949;  // ॉ
inline constexpr char16_t kHalant = 0x094D;     // ्
inline constexpr char16_t kDanda = 0x0964;      // ।

// क to ह and the eight precomposed nukta letters क़ to य़.
constexpr bool isConsonant(char16_t c)
{
    return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F);
}

constexpr bool isNuktaLetter(char16_t c) { return c >= 0x0958 && c <= 0x095F; }

constexpr bool isDevanagari(char16_t c) { return c >= 0x0900 && c <= 0x097F; }

// The dependent vowel signs ि to ौ.
constexpr bool isSignIToAu(char16_t c) { return c >= kSignI && c <= kSignAu; }

} // namespace lekhora::typing::devanagari
