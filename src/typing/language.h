#pragma once

// The two languages of the tests, as Presets, boards and own tests name them.

#include <QString>

namespace lekhora::typing {

inline const QString kEnglish = QStringLiteral("English");
inline const QString kHindi = QStringLiteral("Hindi");

// Whether a language name is Hindi, in any letter case.
inline bool isHindiLanguage(const QString& language)
{
    return language.compare(kHindi, Qt::CaseInsensitive) == 0;
}

// "Hindi" for Hindi in any letter case, "English" for anything else.
inline QString canonicalLanguage(const QString& language)
{
    return isHindiLanguage(language) ? kHindi : kEnglish;
}

} // namespace lekhora::typing
