/*
 * Keeps two lists of route entries: screens and redirects in one, fallbacks in the other. It
 * answers which entry matches an address. put replaces any entry with the same pattern text, so a
 * later registration overrides an earlier one. match searches the main list first and uses
 * fallbacks only when nothing there matches. In each list it picks the most specific matching
 * pattern.
 */
#include "shell/ui/screenregistry.h"

namespace lekhora::shell {

void ScreenRegistry::put(std::vector<Entry>& entries, Entry entry)
{
    for (Entry& e : entries) {
        if (e.pattern.text() == entry.pattern.text()) {
            // The replacement keeps the earlier entry's position in the list.
            e = std::move(entry);
            return;
        }
    }
    entries.push_back(std::move(entry));
}

void ScreenRegistry::add(const QString& pattern, ScreenFactory factory)
{
    // An empty redirect target marks this entry as a screen.
    put(entries_, Entry{RoutePattern(pattern), std::move(factory), {}});
}

void ScreenRegistry::addRedirect(const QString& pattern, const QString& target)
{
    // An empty factory marks this entry as a redirect.
    put(entries_, Entry{RoutePattern(pattern), {}, target});
}

void ScreenRegistry::addFallback(const QString& pattern, ScreenFactory factory)
{
    put(fallbacks_, Entry{RoutePattern(pattern), std::move(factory), {}});
}

std::optional<ScreenRegistry::Match> ScreenRegistry::match(const Address& address) const
{
    const QStringList segments = address.segments();
    if (std::optional<Match> found = bestMatch(entries_, segments))
        return found;
    // Reached only when no screen or redirect matched, so a real screen registered anywhere always
    // wins over a fallback.
    return bestMatch(fallbacks_, segments);
}

std::optional<ScreenRegistry::Match> ScreenRegistry::bestMatch(const std::vector<Entry>& entries,
                                                               const QStringList& segments)
{
    std::optional<Match> best;
    for (const Entry& e : entries) {
        std::optional<QHash<QString, QString>> params = e.pattern.match(segments);
        if (!params)
            continue;
        // Only a strictly higher specificity replaces the current best, so among equally specific
        // matches the first registered wins.
        if (!best || e.pattern.specificity() > best->entry->pattern.specificity())
            best = Match{&e, std::move(*params)};
    }
    return best;
}

QStringList ScreenRegistry::patterns() const
{
    QStringList out;
    for (const Entry& e : entries_)
        out += e.pattern.text();
    return out;
}

} // namespace lekhora::shell
