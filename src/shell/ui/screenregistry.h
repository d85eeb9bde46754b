#pragma once

#include "shell/routepattern.h"
#include "shell/ui/screencontext.h"

#include <QString>

#include <optional>
#include <vector>

namespace lekhora::shell {

// The table of screen addresses. Each subsystem adds its screens from its own registerScreens
// function, called once from app/screens.cpp:
//     registry.add("/exams/:slug", [](const ScreenContext& c) { return new BoardPage(c); });
//     registry.addRedirect("/practice", "/exams");   // replaces itself in the history
//     registry.addFallback("/efficiency/word/:slug", …);  // only while no screen is registered
// An address that matches no pattern shows the "page not found" screen.
class ScreenRegistry {
public:
    struct Entry {
        RoutePattern pattern;
        ScreenFactory factory;   // empty for redirects
        QString redirectTo;
    };
    struct Match {
        const Entry* entry = nullptr;
        QHash<QString, QString> params;
    };

    // A later registration of the same pattern replaces the earlier one.
    void add(const QString& pattern, ScreenFactory factory);
    void addRedirect(const QString& pattern, const QString& target);
    // A screen for addresses that no `add` or `addRedirect` pattern matches, whatever the order
    // of registration: a placeholder that a subsystem's real screen takes over simply by being
    // registered.
    void addFallback(const QString& pattern, ScreenFactory factory);

    // The most specific pattern that matches the address, if any; fallbacks only when no other
    // pattern matches.
    std::optional<Match> match(const Address& address) const;
    QStringList patterns() const;

private:
    static void put(std::vector<Entry>& entries, Entry entry);
    static std::optional<Match> bestMatch(const std::vector<Entry>& entries, const QStringList& segments);
    std::vector<Entry> entries_;
    std::vector<Entry> fallbacks_;
};

} // namespace lekhora::shell
