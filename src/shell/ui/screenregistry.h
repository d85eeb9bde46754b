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
// An address that matches no pattern shows the frame with an empty body.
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

    // The most specific pattern that matches the address, if any.
    std::optional<Match> match(const Address& address) const;
    QStringList patterns() const;

private:
    void put(Entry entry);
    std::vector<Entry> entries_;
};

} // namespace lekhora::shell
