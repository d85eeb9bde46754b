/*
 * Drives the `EfficiencyHubScreen` widget built from the built-in papers. `HubFixture` wires a
 * `HidingFeed` into `Services`, builds the screen at "/efficiency" and lets tests read labels by
 * object name. Cards are clicked or given Return to check where the `Router` goes. Hiding feed
 * keys checks that the screen rebuilds, and the screen registry is checked for the hub address.
 * The last test shows that a paper address opens `PaperUnavailableScreen` until a test screen is
 * registered for its pattern.
 */
#include "efficiency/papers/papercatalogue.h"
#include "efficiency/papers/ui/efficiencyhubscreen.h"
#include "efficiency/papers/ui/papercard.h"
#include "efficiency/papers/ui/paperunavailablescreen.h"
#include "efficiency/papers/ui/screens.h"
#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/screenregistry.h"
#include "support/screenharness.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace lekhora;

namespace {

// A content feed whose visibility is a set of hidden keys. `hide` adds keys, then emits `changed`
// so that listeners rebuild.
class HidingFeed : public shell::ContentFeed {
public:
    QSet<QString> hidden;
    bool isVisible(const QString& key) const override { return !hidden.contains(key); }
    // No rule keys are offered for any address.
    QStringList ruleKeysFor(const QString&, const QUrlQuery&) const override { return {}; }
    void hide(const QStringList& keys)
    {
        for (const QString& k : keys)
            hidden.insert(k);
        Q_EMIT changed();
    }
};

// Only a release event is sent at the card's centre. The route checks after `clickCard` show the
// card opens on the release alone.
void clickCard(QWidget* card)
{
    const QPointF centre(card->width() / 2.0, card->height() / 2.0);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, card->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(card, &release);
}

// Return on a focused-or-not card opens it as a click does; no key release is sent.
void pressReturn(QWidget* card)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(card, &press);
}

struct HubFixture {
    // The feed is declared first so it outlives the screen: members are destroyed in reverse
    // order, and the screen goes first.
    HidingFeed feed;
    shell::Services services;
    shell::Router router;
    std::unique_ptr<efficiency::ui::EfficiencyHubScreen> screen;

    HubFixture()
    {
        // The feed pointer must be set before the screen is built, since the screen reads the feed
        // through these services.
        services.feed = &feed;
        shell::ScreenContext context{router, services, shell::Address::parse(QStringLiteral("/efficiency")), {}};
        screen = std::make_unique<efficiency::ui::EfficiencyHubScreen>(context);
        screen->resize(1100, 700);
        screen->show();
        // Pending events are handled so the shown screen has built its children before any
        // lookups.
        QCoreApplication::processEvents();
    }

    // Returns the texts of every label with this object name, in the order `findChildren` gives.
    QStringList texts(const char* objectName) const
    {
        QStringList out;
        for (QLabel* l : screen->findChildren<QLabel*>(QString::fromLatin1(objectName)))
            out += l->text();
        return out;
    }
};

} // namespace

TEST(EfficiencyHub, ShowsSectionsGroupsAndCardsInOrder)
{
    HubFixture f;
    EXPECT_EQ(f.texts("hubTitle"), QStringList{"Word / Excel Efficiency"});
    EXPECT_EQ(f.texts("sectionHeading"), (QStringList{"Word Efficiency", "Excel Efficiency"}));
    const QStringList groups = f.texts("groupHeading");
    ASSERT_GE(groups.size(), 2);
    // The built-in Word papers are 3 English and 8 Hindi, so the card count is 11 plus however
    // many Excel papers are built in.
    EXPECT_EQ(groups[0], "English 3 tests");
    EXPECT_EQ(groups[1], QStringLiteral("Hindi (हिंदी) 8 tests"));
    const size_t excel = efficiency::builtInPapers(efficiency::PaperKind::Excel).size();
    ASSERT_EQ(size_t(f.screen->cards().size()), 11 + excel);
    efficiency::ui::PaperCard* first = f.screen->cards().first();
    EXPECT_EQ(first->findChild<QLabel*>("paperTitle")->text(), "EFFICIENCY TEST 1");
    // The detail is built from the first paper's 13 questions and 25 marks.
    EXPECT_EQ(first->findChild<QLabel*>("paperDetail")->text(), QStringLiteral("13 questions · 25 marks"));
    QStringList hindiTitles;
    // Cards 3 to 10 are the Hindi Word cards, because the three English cards come first.
    for (int i = 3; i < 11; ++i)
        hindiTitles += f.screen->cards()[i]->findChild<QLabel*>("paperTitle")->text();
    EXPECT_EQ(hindiTitles.first(), "EFFICIENCY TEST 1");
    EXPECT_EQ(hindiTitles.last(), "EFFICIENCY TEST 8");

    clickCard(first);
    EXPECT_EQ(f.router.current().path, "/efficiency/word2013/efficiency-test-1");
    // Card 4 is the second Hindi card, whose slug is "efficiency-test-2-hindi".
    pressReturn(f.screen->cards()[4]);
    EXPECT_EQ(f.router.current().path, "/efficiency/word2013/efficiency-test-2-hindi");
    // The hub's back button leads to the root address.
    f.screen->findChild<QPushButton*>("hubBack")->click();
    EXPECT_EQ(f.router.current().path, "/");
}

TEST(EfficiencyHub, RebuildsWhenTheFeedHidesPapers)
{
    HubFixture f;
    // Hiding all three English Word keys removes the English group, so the first heading is now
    // the Hindi group; both sections stay.
    f.feed.hide({"word:efficiency-test-1", "word:efficiency-test-2", "word:efficiency-test-3"});
    const QStringList groups = f.texts("groupHeading");
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_EQ(groups[0], QStringLiteral("Hindi (हिंदी) 8 tests"));
    EXPECT_EQ(f.texts("sectionHeading"), (QStringList{"Word Efficiency", "Excel Efficiency"}));
    for (efficiency::ui::PaperCard* card : f.screen->cards())
        EXPECT_NE(card->route(), "/efficiency/word2013/efficiency-test-1");
}

TEST(EfficiencyHub, IsRegisteredAtItsAddress)
{
    shell::ScreenRegistry registry;
    efficiency::ui::registerScreens(registry);
    EXPECT_TRUE(registry.match(shell::Address::parse(QStringLiteral("/efficiency"))).has_value());
}

TEST(EfficiencyHub, APaperWithoutItsTestScreenSaysSoUntilOneIsRegistered)
{
    test::ScreenHarness h(efficiency::ui::registerScreens);
    // The first address names a real built-in paper and the second an unknown slug; both get the
    // unavailable screen because no test screen is registered yet.
    for (const char* address : {"/efficiency/word2013/efficiency-test-1", "/efficiency/excel/no-such-paper"}) {
        QWidget* page = h.show(QString::fromLatin1(address));
        ASSERT_NE(dynamic_cast<efficiency::PaperUnavailableScreen*>(page), nullptr) << address;
        EXPECT_TRUE(page->findChild<QLabel*>("unavailableLine")->text().startsWith("Not available yet")) << address;
    }
    // Shown again so its body holds that screen's labels, including the paper's own title.
    h.show("/efficiency/word2013/efficiency-test-1");
    QStringList labels;
    for (QLabel* l : h.body()->findChildren<QLabel*>())
        labels += l->text();
    EXPECT_TRUE(labels.contains("EFFICIENCY TEST 1"));
    h.body()->findChild<QPushButton*>("backLink")->click();
    EXPECT_EQ(h.router.current().path, "/efficiency");

    // The editor's own screen, once registered, is what the address shows.
    h.registry.add("/efficiency/word2013/:slug", [](const shell::ScreenContext&) {
        auto* w = new QWidget;
        w->setObjectName("wordTest");
        return w;
    });
    EXPECT_EQ(h.show("/efficiency/word2013/efficiency-test-1")->objectName(), "wordTest");
    EXPECT_NE(dynamic_cast<efficiency::PaperUnavailableScreen*>(h.show("/efficiency/excel/x")), nullptr);
}
