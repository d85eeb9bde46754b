#include "host/windowservices.h"
#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/appframe.h"
#include "shell/ui/appheader.h"
#include "shell/ui/homescreen.h"
#include "shell/ui/screenregistry.h"
#include "shell/ui/screens.h"
#include "shell/ui/sectioncard.h"
#include "shell/ui/sectiongate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

using namespace lekhora;
using namespace lekhora::shell;

namespace {

class FakeWindow : public host::WindowServices {
public:
    QString currentTitle = QStringLiteral("Lekhora - Vidhara");
    bool full = false;
    void setTitle(const QString& t) override { currentTitle = t; }
    QString title() const override { return currentTitle; }
    void setFullscreen(bool on) override { full = on; }
    bool isFullscreen() const override { return full; }
};

struct FrameFixture {
    EmptyContentFeed feed;
    FakeWindow window;
    Services services;
    Router router;
    ScreenRegistry registry;
    std::unique_ptr<AppFrame> frame;

    FrameFixture()
    {
        services.feed = &feed;
        services.window = &window;
        registerScreens(registry);
        frame = std::make_unique<AppFrame>(router, registry, services);
        frame->resize(1100, 780);
        frame->show();
    }
};

} // namespace

TEST(AppFrame, StartsAtHomeWithFiveCardsAndSetsTheTitle)
{
    FrameFixture f;
    EXPECT_EQ(f.window.currentTitle, QStringLiteral("Lekhora v0.1.29 - Vidhara"));
    EXPECT_EQ(f.frame->findChild<QLabel*>(QStringLiteral("brandProduct"))->text(), QStringLiteral("Lekhora v0.1.29"));
    auto* home = qobject_cast<HomeScreen*>(f.frame->gate()->currentWidget());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->cards().size(), 5);
    EXPECT_FALSE(f.frame->findChild<QWidget*>(QStringLiteral("sectionChip"))->isVisible());
}

TEST(AppFrame, ResultsShowsChipAndEmptyBody)
{
    FrameFixture f;
    f.router.navigate(QStringLiteral("/results"));
    EXPECT_EQ(f.frame->header()->section(), Section::Results);
    EXPECT_TRUE(f.frame->findChild<QWidget*>(QStringLiteral("sectionChip"))->isVisible());
    EXPECT_EQ(f.frame->findChild<QLabel*>(QStringLiteral("sectionChipText"))->text(), QStringLiteral("My Results"));
    EXPECT_EQ(f.frame->gate()->currentWidget(), nullptr);
}

TEST(AppFrame, PracticeReplacesItselfWithExams)
{
    FrameFixture f;
    f.router.navigate(QStringLiteral("/practice"));
    EXPECT_EQ(f.router.current().path, QStringLiteral("/exams"));
    EXPECT_EQ(f.frame->header()->section(), Section::Exam);
    f.router.back();
    EXPECT_EQ(f.router.current().path, QStringLiteral("/"));
}
