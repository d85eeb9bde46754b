#include "shell/ui/screenregistry.h"

namespace lekhora::shell {

void ScreenRegistry::put(Entry entry)
{
    for (Entry& e : entries_) {
        if (e.pattern.text() == entry.pattern.text()) {
            e = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

void ScreenRegistry::add(const QString& pattern, ScreenFactory factory)
{
    put(Entry{RoutePattern(pattern), std::move(factory), {}});
}

void ScreenRegistry::addRedirect(const QString& pattern, const QString& target)
{
    put(Entry{RoutePattern(pattern), {}, target});
}

std::optional<ScreenRegistry::Match> ScreenRegistry::match(const Address& address) const
{
    const QStringList segments = address.segments();
    std::optional<Match> best;
    for (const Entry& e : entries_) {
        std::optional<QHash<QString, QString>> params = e.pattern.match(segments);
        if (!params)
            continue;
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
