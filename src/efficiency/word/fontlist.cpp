/*
 * Holds the editor's fixed font menu as one static list built on first use, with a hash set over
 * the same list for membership tests. The two theme entries at the head of the menu map to the
 * families they stand for; every other name passes through unchanged.
 */
#include "efficiency/word/fontlist.h"

#include <QSet>

namespace lekhora::word {

const QStringList& fontList()
{
    static const QStringList fonts{
        "Calibri Light (Headings)", "Calibri (Body)", "Calibri", "Calibri Light", "Calibri Semibold", "Arial",
        "Arial Black", "Arial Narrow", "Arial Rounded MT Bold", "Arial Unicode MS", "Bahnschrift",
        "Bahnschrift Condensed", "Bahnschrift Light", "Bahnschrift Light Condensed",
        "Bahnschrift Light SemiCondensed", "Bahnschrift SemiBold", "Bahnschrift SemiBold Condensed",
        "Bahnschrift SemiBold SemiCondensed", "Bahnschrift SemiCondensed", "Bahnschrift SemiLight",
        "Bahnschrift SemiLight Condensed", "Bahnschrift SemiLight SemiCondensed", "Bookman Old Style", "Cambria",
        "Cambria Math", "Candara", "Century", "Century Gothic", "Comic Sans MS", "Consolas", "Constantia", "Corbel",
        "Courier New", "Franklin Gothic Medium", "Garamond", "Georgia", "Gill Sans MT", "Lucida Console",
        "Lucida Sans Unicode", "Microsoft Sans Serif", "Palatino Linotype", "Segoe UI", "Tahoma",
        "Times New Roman", "Trebuchet MS", "Verdana", "Aparajita", "Kokila", "Kruti Dev 010", "Mangal",
        "Nirmala UI", "Sanskrit Text", "Utsaah", "Noto Sans Devanagari", "Noto Serif Devanagari"};
    return fonts;
}

bool isListedFont(const QString& family)
{
    // The set is built once from the list on the first call. Lookups are exact and case-sensitive,
    // so "arial" is not listed, while the theme entries such as "Calibri (Body)" are.
    static const QSet<QString> set(fontList().begin(), fontList().end());
    return set.contains(family);
}

QString themeFontFamily(const QString& name)
{
    // Only these two exact names are mapped.
    if (name == QLatin1String("Calibri (Body)"))
        return QStringLiteral("Calibri");
    if (name == QLatin1String("Calibri Light (Headings)"))
        return QStringLiteral("Calibri Light");
    return name;
}

} // namespace lekhora::word
