#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/appframe.h"
#include "shell/ui/closedsectionscreen.h"
#include "shell/ui/homescreen.h"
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
    QSet<QString> off;
    bool isVisible(const QString& key) const override { return !off.contains(key); }
    QStringList ruleKeysFor(const QString& path, const QUrlQuery&) const override
    {
        const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return {};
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
    explicit CountingScreen(const ScreenContext& c) : slug(c.param(QStringLiteral("slug"))) { ++built; }
    QString slug;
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
        registry.add(QStringLiteral("/exams/:slug"), [](const ScreenContext& c) { return new CountingScreen(c); });
        registry.add(QStringLiteral("/dictation/:presetId"), [](const ScreenContext& c) { return new CountingScreen(c); });
        frame = std::make_unique<AppFrame>(router, registry, services);
        frame->resize(1100, 780);
        frame->show();
    }
    QWidget* body() const { return frame->gate()->currentWidget(); }
};

QStringList cardNames(QWidget* home)
{
    QStringList names;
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
    EXPECT_EQ(f.body(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(previous.isNull());
}

TEST(SectionGate, SwitchedOffSectionClosesItsAddressesAndHidesItsCard)
{
    Fixture f;
    f.feed.switchOff(QStringLiteral("section:steno"));
    EXPECT_EQ(cardNames(f.body()), (QStringList{"learn", "exam", "efficiency", "results"}));

    f.router.navigate(QStringLiteral("/dictation/steno-cat-cbi-steno-english"));
    EXPECT_TRUE(f.frame->gate()->isClosed());
    auto* closed = qobject_cast<ClosedSectionScreen*>(f.body());
    ASSERT_NE(closed, nullptr);
    QStringList texts;
    for (QLabel* l : closed->findChildren<QLabel*>())
        texts += l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Not available right now")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("This section has been switched off by Vidhara. Please choose something else from the home page.")));
    auto* back = closed->findChild<QPushButton*>(QStringLiteral("backLink"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QStringLiteral("← Back"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(f.router.current().path, QStringLiteral("/"));
}

TEST(SectionGate, ReactsWhenTheFeedChangesWithoutRebuildingOpenScreens)
{
    Fixture f;
    f.router.navigate(QStringLiteral("/exams/ssc-cgl"));
    const int builtBefore = CountingScreen::built;
    QWidget* screen = f.body();
    f.feed.switchOff(QStringLiteral("exam:ssc-chsl"));   // another board: this screen stays
    EXPECT_EQ(f.body(), screen);
    EXPECT_EQ(CountingScreen::built, builtBefore);
    f.feed.switchOff(QStringLiteral("exam:ssc-cgl"));
    EXPECT_TRUE(f.frame->gate()->isClosed());
    f.feed.switchOn(QStringLiteral("exam:ssc-cgl"));
    EXPECT_FALSE(f.frame->gate()->isClosed());
    EXPECT_NE(dynamic_cast<CountingScreen*>(f.body()), nullptr);
}

TEST(HomeScreen, CardsOpenTheirSectionsByMouseAndKeyboard)
{
    Fixture f;
    auto* home = static_cast<HomeScreen*>(f.body());
    ASSERT_EQ(home->cards().size(), 5);
    QCoreApplication::processEvents();   // lay the cards out
    QTest::mouseClick(home->cards()[1], Qt::LeftButton);
    EXPECT_EQ(f.router.current().path, QStringLiteral("/exams"));
    f.router.back();
    home = static_cast<HomeScreen*>(f.body());
    QTest::keyClick(home->cards()[4], Qt::Key_Return);
    EXPECT_EQ(f.router.current().path, QStringLiteral("/results"));
    // "Home" in the header leads back.
    QTest::mouseClick(f.frame->findChild<QPushButton*>(QStringLiteral("homeButton")), Qt::LeftButton);
    EXPECT_EQ(f.router.current().path, QStringLiteral("/"));
}

TEST(SectionGate, ScreenThatRedirectsWhileBeingBuiltLeavesItsTargetShowing)
{
    Fixture f;
    QPointer<QLabel> bounced;
    f.registry.add(QStringLiteral("/bounce"), [&bounced](const ScreenContext& c) {
        c.router.navigate(QStringLiteral("/exams/ssc-cgl"), true);
        bounced = new QLabel(QStringLiteral("never shown"));
        return bounced.data();
    });
    f.router.navigate(QStringLiteral("/bounce"));
    auto* screen = dynamic_cast<CountingScreen*>(f.body());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->slug, QStringLiteral("ssc-cgl"));
    EXPECT_EQ(f.router.current().path, QStringLiteral("/exams/ssc-cgl"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bounced.isNull());
}
