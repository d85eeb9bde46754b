/*
 * Drives the full app frame through a screen harness. It checks the window title and brand labels,
 * the section chip that follows the current address, redirects, a screen reaching the results
 * database, and where added header buttons and banners go. The harness registers no screens unless
 * it is given a registration function, so most addresses show the not-found screen.
 */
#include "shell/ui/appframe.h"
#include "shell/ui/appheader.h"
#include "shell/ui/homescreen.h"
#include "shell/ui/sectiongate.h"
#include "storage/resultsdatabase.h"

#include "support/screenharness.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

using namespace lekhora;
using namespace lekhora::shell;

namespace {

// Finds the chip by its object name.
QWidget* chip(const test::ScreenHarness& h) { return h.frame->findChild<QWidget*>(QStringLiteral("sectionChip")); }

// A screen that reads the saved attempts when it opens, as the history screen does.
class AttemptCountScreen : public QLabel {
public:
    explicit AttemptCountScreen(const ScreenContext& c)
    {
        // The listing is asynchronous: the label stays empty until the callback runs, then shows
        // the count, or -1 on failure.
        c.services.results->listAttempts(this, [this](const host::Result<QList<storage::Attempt>>& r) {
            setText(QString::number(r.ok() ? r.value().size() : -1));
        });
    }
};

} // namespace

TEST(AppFrame, StartsAtHomeWithFiveCardsAndSetsTheTitle)
{
    test::ScreenHarness h;
    EXPECT_EQ(h.window.currentTitle, QStringLiteral("Lekhora v0.1.29 - Vidhara"));
    EXPECT_EQ(h.frame->findChild<QLabel*>(QStringLiteral("brandProduct"))->text(), QStringLiteral("Lekhora v0.1.29"));
    EXPECT_EQ(h.frame->findChild<QLabel*>(QStringLiteral("brandName"))->text(), QStringLiteral("VIDHARA"));
    auto* home = h.screen<HomeScreen>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->cards().size(), 5);
    // Home shows no section chip.
    EXPECT_FALSE(chip(h)->isVisible());
}

TEST(AppFrame, ChipFollowsTheSectionOfTheAddress)
{
    test::ScreenHarness h;
    const struct {
        const char* address;
        bool chipShown;
        const char* label;
    } cases[] = {
        {"/results", true, "My Results"},
        {"/run/exam-cat-ssc-chsl-english", true, "Exam Simulator"},
        {"/run/rssb-ldc-english?mode=practice", true, "Quick Practice"},
        {"/own-tests?kind=steno", false, "Home"},
        {"/stenography/exams", true, "Stenography"},
    };
    for (const auto& c : cases) {
        h.show(QString::fromLatin1(c.address));
        // An own-tests address counts as Home, so the chip is hidden even though its text still
        // reads Home.
        EXPECT_EQ(chip(h)->isVisible(), c.chipShown) << c.address;
        EXPECT_EQ(h.frame->findChild<QLabel*>(QStringLiteral("sectionChipText"))->text(), QString::fromUtf8(c.label))
            << c.address;
        EXPECT_EQ(h.body()->objectName(), QStringLiteral("notFoundScreen")) << c.address;   // no screens registered here
    }
}

TEST(AppFrame, PracticeReplacesItselfWithExams)
{
    test::ScreenHarness h;
    // /practice sends itself on to /exams with a replace, so going back skips it.
    h.show(QStringLiteral("/practice"));
    EXPECT_EQ(h.router.current().path, QStringLiteral("/exams"));
    EXPECT_EQ(h.frame->header()->section(), Section::Exam);
    h.router.back();
    EXPECT_EQ(h.router.current().path, QStringLiteral("/"));
}

TEST(AppFrame, ScreensReachTheResultsDatabaseThroughTheirContext)
{
    test::ScreenHarness h([](ScreenRegistry& r) {
        r.add(QStringLiteral("/results"), [](const ScreenContext& c) { return new AttemptCountScreen(c); });
    });
    storage::Attempt a;
    a.presetId = QStringLiteral("own-1");
    bool saved = false;
    // The attempt is saved and confirmed before the screen opens, so its first listing sees
    // exactly one attempt.
    h.results.saveAttempt(a, nullptr, [&](const host::Result<void>& r) { saved = r.ok(); });
    ASSERT_TRUE(test::waitUntil([&] { return saved; }));
    h.show(QStringLiteral("/results"));
    auto* screen = h.screen<AttemptCountScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !screen->text().isEmpty(); }));
    EXPECT_EQ(screen->text(), QStringLiteral("1"));
}

TEST(AppFrame, HeaderButtonsAndBannersGoWhereTheFeedExpectsThem)
{
    test::ScreenHarness h;
    auto* update = new QLabel(QStringLiteral("⬆ Update now!"));
    h.frame->addHeaderButton(update);
    auto* banner = new QLabel(QStringLiteral("📢 Notice"));
    h.frame->addBanner(banner);
    h.settle();
    // Added header buttons sit left of the home button; banners sit below the header and above the
    // gate that holds the screens.
    EXPECT_LT(update->mapTo(h.frame.get(), QPoint()).x(), h.frame->header()->homeButton()->mapTo(h.frame.get(), QPoint()).x());
    EXPECT_GT(banner->mapTo(h.frame.get(), QPoint()).y(), h.frame->header()->geometry().bottom() - 1);
    EXPECT_LT(banner->mapTo(h.frame.get(), QPoint()).y(), h.frame->gate()->mapTo(h.frame.get(), QPoint()).y());
}
