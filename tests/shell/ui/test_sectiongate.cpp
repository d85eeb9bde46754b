/*
 * Tests the section gate that turns the current address into a screen, and the screen registry
 * behind it. SwitchableFeed decides visibility from a set of switched-off keys and derives rule
 * keys from the first path part. CountingScreen records the slug parameter it was built with, and
 * Fixture wires a feed, services, router, registry and a shown frame together. The tests cover
 * parameterised, unknown and home addresses, and check that a registered screen outranks a
 * fallback.
 */
#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/appframe.h"
#include "shell/ui/closedsectionscreen.h"
#include "shell/ui/homescreen.h"
#include "shell/ui/notfoundscreen.h"
#include "shell/ui/screenregistry.h"
#include "shell/ui/screens.h"
#include "shell/ui/sectioncard.h"
#include "shell/ui/sectiongate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace lekhora::shell;

namespace {

// A feed with switchable keys; the address keys follow the first path part, which is enough to
// drive the gate.
class SwitchableFeed : public ContentFeed {
public:
    // Keys that are switched off; any key not listed here is visible.
    QSet<QString> off;
    bool isVisible(const QString& key) const override { return !off.contains(key); }
    QStringList ruleKeysFor(const QString& path, const QUrlQuery&) const override
    {
        const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return {};
        // Dictation and stenography addresses both give the steno section key.
        if (parts[0] == QLatin1String("dictation") || parts[0] == QLatin1String("stenography"))
            return {QStringLiteral("section:steno")};
        if (parts[0] == QLatin1String("exams"))
            return parts.size() > 1 ? QStringList{QStringLiteral("section:exam"), QStringLiteral("exam:") + parts[1]}
                                    : QStringList{QStringLiteral("section:exam")};
        return {};
    }
    void switchOff(const QString& key)
    {
        off.insert(key);
        // Emitting changed lets listeners check visibility again after the set changes.
        Q_EMIT changed();
    }
    void switchOn(const QString& key)
    {
        off.remove(key);
        Q_EMIT changed();
    }
};

// A screen that counts how many were built.
class CountingScreen : public QWidget {
public:
    // Copies the slug parameter captured by the route.
    explicit CountingScreen(const ScreenContext& c) : slug(c.param(QStringLiteral("slug"))) { ++built; }
    QString slug;
    // Shared by every test in the process; it counts how many screens were built.
    static inline int built = 0;
};

struct Fixture {
    SwitchableFeed feed;
    Services services;
    Router router;
    ScreenRegistry registry;
    std::unique_ptr<AppFrame> frame;

    Fixture()
    {
        services.feed = &feed;
        registerScreens(registry);
        // These are added after the standard screens, and the tests expect them to serve these two
        // patterns.
        registry.add(QStringLiteral("/exams/:slug"), [](const ScreenContext& c) { return new CountingScreen(c); });
        registry.add(QStringLiteral("/dictation/:presetId"), [](const ScreenContext& c) { return new CountingScreen(c); });
        frame = std::make_unique<AppFrame>(router, registry, services);
        // Showing the frame at a fixed size gives its widgets a real layout.
        frame->resize(1100, 780);
        frame->show();
    }
    // The screen on show is the gate's current widget.
    QWidget* body() const { return frame->gate()->currentWidget(); }
};

QStringList cardNames(QWidget* home)
{
    QStringList names;
    // Each home card reports its section, turned here into the section's short name.
    for (SectionCard* c : static_cast<HomeScreen*>(home)->cards())
        names += sectionInfo(c->section()).name;
    return names;
}

} // namespace

TEST(SectionGate, ScreensGetTheirParameters)
{
    Fixture f;
    f.router.navigate(QStringLiteral("/exams/ssc-chsl"));
    auto* screen = dynamic_cast<CountingScreen*>(f.body());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->slug, QStringLiteral("ssc-chsl"));
    // The previous screen is dropped when another address is shown.
    QPointer<QWidget> previous = f.body();
    f.router.navigate(QStringLiteral("/nowhere/at/all"));
    EXPECT_EQ(f.body()->objectName(), QStringLiteral("notFoundScreen"));
    // The old screen is deleted later; flushing deferred deletes lets the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(previous.isNull());
}

TEST(SectionGate, AnUnknownAddressSaysThePageDoesNotExistAndLinksHome)
{
    Fixture f;
    f.router.navigate(QStringLiteral("/exams"));
    f.router.navigate(QStringLiteral("/no-such-page"));
    ASSERT_EQ(dynamic_cast<NotFoundScreen*>(f.body()) != nullptr, true);
    EXPECT_EQ(f.body()->findChild<QLabel*>(QStringLiteral("notFoundLine"))->text(),
              QStringLiteral("The page \u201c/no-such-page\u201d does not exist in Lekhora."));
    f.body()->findChild<QPushButton*>(QStringLiteral("homeLink"))->click();
    EXPECT_EQ(f.router.current().path, QStringLiteral("/"));
    EXPECT_NE(dynamic_cast<HomeScreen*>(f.body()), nullptr);
}

TEST(ScreenRegistry, AFallbackServesOnlyWhileNoScreenIsRegistered)
{
    QString built;
    const auto factory = [&built](const char* name) -> ScreenFactory {
        return [&built, name](const ScreenContext&) {
            built = QString::fromLatin1(name);
            // Each factory builds no widget and only records which one ran.
            return nullptr;
        };
    };
    Router router;
    Services services;
    // Runs twice, adding the fallback before and then after the regular route, to show that order
    // does not matter.
    for (const bool fallbackFirst : {true, false}) {
        ScreenRegistry registry;
        if (fallbackFirst)
            registry.addFallback(QStringLiteral("/papers/:slug"), factory("fallback"));
        registry.add(QStringLiteral("/papers/:slug"), factory("paper"));
        registry.add(QStringLiteral("/papers"), factory("papers"));
        if (!fallbackFirst)
            registry.addFallback(QStringLiteral("/papers/:slug"), factory("fallback"));
        registry.addFallback(QStringLiteral("/drafts/:slug"), factory("draft fallback"));

        // The registered screen wins whatever the order; a fallback serves its own address;
        // nothing matches an address neither knows.
        const auto build = [&](const char* address) {
            built.clear();
            const Address a = Address::parse(QString::fromLatin1(address));
            // match gives the entry and its captured parameters; when nothing matches, built stays
            // empty.
            if (const std::optional<ScreenRegistry::Match> m = registry.match(a))
                m->entry->factory(ScreenContext{router, services, a, m->params});
            return built;
        };
        EXPECT_EQ(build("/papers/one"), QStringLiteral("paper")) << fallbackFirst;
        EXPECT_EQ(build("/papers"), QStringLiteral("papers"));
        EXPECT_EQ(build("/drafts/one"), QStringLiteral("draft fallback"));
        // An extra segment matches neither the route nor the fallback.
        EXPECT_EQ(build("/papers/one/two"), QString());
    }
}
