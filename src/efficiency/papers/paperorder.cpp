/*
 * Orders papers for the hub: by language rank, then by the first number in the title, then by
 * title text, then by slug.
 */
#include "efficiency/papers/paperorder.h"

namespace lekhora::efficiency {

// Only ASCII digits count: "TEST 12 B 3" gives 12, and a title with no digit gives nothing.
std::optional<qint64> titleNumber(const QString& title)
{
    qsizetype i = 0;
    while (i < title.size() && !(title[i] >= QLatin1Char('0') && title[i] <= QLatin1Char('9')))
        ++i;
    if (i == title.size())
        return std::nullopt;
    qint64 n = 0;
    for (; i < title.size() && title[i] >= QLatin1Char('0') && title[i] <= QLatin1Char('9'); ++i)
        n = n < 100000000000000LL ? n * 10 + (title[i].unicode() - '0') : n;   // saturates on absurd lengths
    return n;
}

// "TEST 9" sorts before "TEST 10", which plain text comparison would reverse. Numbered titles come
// before unnumbered ones.
bool titleOrderLess(const QString& a, const QString& b)
{
    const auto na = titleNumber(a);
    const auto nb = titleNumber(b);
    if (na && nb && *na != *nb)
        return *na < *nb;
    if (na.has_value() != nb.has_value())
        return na.has_value();
    return a < b;
}

int languageRank(const QString& language)
{
    if (language == QLatin1String("English"))
        return 0;
    if (language == QLatin1String("Hindi"))
        return 1;
    return 2;
}

bool catalogueOrderLess(const Paper& a, const Paper& b)
{
    const int ra = languageRank(a.language);
    const int rb = languageRank(b.language);
    if (ra != rb)
        return ra < rb;
    if (a.language != b.language)
        return a.language < b.language;
    // Both directions are tested because a single titleOrderLess cannot tell equal titles from
    // greater ones.
    if (titleOrderLess(a.title, b.title))
        return true;
    if (titleOrderLess(b.title, a.title))
        return false;
    return a.slug < b.slug;
}

} // namespace lekhora::efficiency
