/*
 * Drives the exam-board screens through a real AppFrame. The Screens fixture puts a SwitchFeed
 * into Services, registers the board screens, shows the frame and navigates the Router; open()
 * then reads the widget the frame's gate is showing. The list tests check the cards against
 * boards() in order, hiding through the feed and redrawing on changed(), and layout at 720×560.
 * The page tests cover the redirect for an unknown slug, the language switch, the folded rules
 * panel, the start address, the feed list factory and keyboard access. Input goes through
 * test::click and test::pressKey, so handlers run as they do for real events.
 */
#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/appframe.h"
#include "shell/ui/screenregistry.h"
#include "shell/ui/sectiongate.h"
#include "typing/board.h"
#include "typing/boardinstructions.h"
#include "typing/ui/boardcard.h"
#include "typing/ui/boardlistscreen.h"
#include "typing/ui/boardpagescreen.h"
#include "typing/ui/boardscreens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include "uievents.h"
#include <QToolButton>

using namespace lekhora;
using namespace lekhora::typing;
using namespace lekhora::typing::ui;

namespace {

// A feed that switches off the rule keys it is given.
class SwitchFeed : public shell::ContentFeed {
public:
    // Rule keys to report as switched off. Tests fill this, then navigate or emit changed.
    QSet<QString> off;
    bool isVisible(const QString& key) const override { return !off.contains(key); }
    QStringList ruleKeysFor(const QString& path, const QUrlQuery&) const override
    {
        // For "/exams/<slug>" it returns the section key and a key for that one exam:
        // "/exams/ssc-cgl" gives {"section:exam", "exam:ssc-cgl"}. Other paths get no keys and
        // stay visible.
        const QStringList parts = path.split('/', Qt::SkipEmptyParts);
        if (parts.size() >= 2 && parts[0] == "exams")
            return {"section:exam", "exam:" + parts[1]};
        return {};
    }
};

struct Screens {
    SwitchFeed feed;
    shell::Services services;
    shell::Router router;
    shell::ScreenRegistry registry;
    std::unique_ptr<shell::AppFrame> frame;

    // services.feed must be set before the AppFrame is built from services. The frame is shown so
    // that visibility and layout checks see real geometry.
    Screens(QSize size = {1100, 780})
    {
        services.feed = &feed;
        registerBoardScreens(registry);
        frame = std::make_unique<shell::AppFrame>(router, registry, services);
        frame->resize(size);
        frame->show();
    }

    template <class T>
    T* open(const QString& address)
    {
        router.navigate(address);
        QApplication::processEvents();  // lay the new screen out, as the first frame would
        // qobject_cast gives null when the gate is showing another screen type, which the tests
        // assert against.
        return qobject_cast<T*>(frame->gate()->currentWidget());
    }
};

// Collects the text of labels with this object name that are visible relative to root. Lines
// inside the folded rules panel are left out, so an empty list means the rules are closed.
QStringList visibleTexts(QWidget* root, const QString& objectName)
{
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>(objectName))
        if (l->isVisibleTo(root))
            out << l->text();
    return out;
}

} // namespace

// The 30 cards are compared by index, so they must follow the order of boards(). Return on card
// index 2 opens that board's page.
TEST(BoardList, ShowsEveryBoardInCatalogueOrderWithItsColours)
{
    Screens s;
    auto* list = s.open<BoardListScreen>("/exams");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cards().size(), 30);
    for (int i = 0; i < 30; ++i) {
        const Board& b = boards()[i];
        BoardCard* card = list->cards()[i];
        EXPECT_EQ(card->slug(), b.slug);
        EXPECT_EQ(card->findChild<QLabel*>("boardBadge")->text(), b.badge);
        EXPECT_EQ(card->findChild<QLabel*>("boardName")->text(), b.name);
        EXPECT_TRUE(card->styleSheet().contains(b.tone)) << b.slug.toStdString();
        EXPECT_EQ(card->toolTip(), b.fullName);
    }
    EXPECT_EQ(list->findChild<QLabel*>("pageTitle")->text(), "Exam Simulator");
    EXPECT_EQ(list->findChild<QLabel*>("pageSubtitle")->text(), "Pick the exam board you're preparing for.");
    EXPECT_EQ(list->ownTestBanner()->findChild<QLabel*>("bannerTitle")->text(), "Practise your own test");
    EXPECT_EQ(list->ownTestBanner()->findChild<QLabel*>("bannerSign")->text(), "⇪");

    test::pressKey(list->cards()[2], Qt::Key_Return);
    EXPECT_EQ(s.router.current().path, "/exams/aiims-cre-ldc");
    s.router.back();
    // The list pointer is fetched again after back(), not reused from before the navigation.
    list = qobject_cast<BoardListScreen*>(s.frame->gate()->currentWidget());
    ASSERT_NE(list, nullptr);
    test::click(list->ownTestBanner());
    EXPECT_EQ(s.router.current().toString(), "/own-tests?kind=typing");
}

TEST(BoardList, LeavesOutBoardsTheFeedSwitchesOff)
{
    Screens s;
    // Switching off ssc-cgl removes exactly one card. aiims-cre-ldc moves from index 2 to index 1,
    // so the boards after the hidden one shift up.
    s.feed.off = {"exam:ssc-cgl"};
    auto* list = s.open<BoardListScreen>("/exams");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cards().size(), 29);
    EXPECT_EQ(list->cards()[1]->slug(), "aiims-cre-ldc");
    s.feed.off.clear();
    // With nothing switched off, emitting changed brings the count back to 30 without any
    // navigation, so the list redraws from the feed.
    Q_EMIT s.feed.changed();
    EXPECT_EQ(list->cards().size(), 30);
}

TEST(BoardList, FitsTheSmallestWindow)
{
    // At the smallest window the grid still keeps at least two columns, never scrolls sideways,
    // and keeps each card at least 150 px wide.
    Screens s({720, 560});
    auto* list = s.open<BoardListScreen>("/exams");
    ASSERT_NE(list, nullptr);
    QApplication::processEvents();
    EXPECT_GE(list->columns(), 2);
    auto* scroll = list->findChild<QScrollArea*>();
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    for (BoardCard* card : list->cards())
        EXPECT_GE(card->width(), 150);
}

TEST(BoardPage, UnknownSlugGoesBackToTheList)
{
    Screens s;
    // "/" is visited first so there is a history entry behind the bad address. The unknown slug
    // lands on "/exams", and back() then returns straight to "/", so the bad address is not a step
    // of its own.
    s.router.navigate("/");
    s.router.navigate("/exams/no-such-board");
    EXPECT_EQ(s.router.current().path, "/exams");
    EXPECT_NE(qobject_cast<BoardListScreen*>(s.frame->gate()->currentWidget()), nullptr);
    s.router.back();
    EXPECT_EQ(s.router.current().path, "/");
}

TEST(BoardPage, InstructionsInBothLanguagesAndTheStartLink)
{
    Screens s;
    auto* page = s.open<BoardPageScreen>("/exams/jharkhand-hc-assistant");
    ASSERT_NE(page, nullptr);
    const Board& b = *boardBySlug("jharkhand-hc-assistant");
    EXPECT_EQ(page->findChild<QLabel*>("pageTitle")->text(), b.name);
    EXPECT_EQ(page->findChild<QLabel*>("pageSubtitle")->text(), b.fullName);
    EXPECT_EQ(page->language(), "English");
    EXPECT_FALSE(page->rulesOpen());
    EXPECT_TRUE(visibleTexts(page, "instructionLine").isEmpty());
    EXPECT_EQ(page->rulesTitle(), "Jharkhand High Court Assistant — English exam pattern & rules");
    EXPECT_EQ(page->startText(), "Start English Test");

    test::click(page->findChild<QToolButton*>("rulesToggle"));
    EXPECT_TRUE(page->rulesOpen());
    QStringList lines = visibleTexts(page, "instructionLine");
    EXPECT_EQ(lines, boardInstructions(b, "English"));
    EXPECT_EQ(lines[1], "Target pattern: 40 WPM in English, 5 minutes, no separate accuracy requirement, backspace allowed.");

    test::click(page->findChild<QPushButton*>("languageHindi"));
    EXPECT_EQ(page->language(), "Hindi");
    EXPECT_EQ(page->rulesTitle(), "Jharkhand High Court Assistant — Hindi exam pattern & rules");
    lines = visibleTexts(page, "instructionLine");
    EXPECT_EQ(lines, boardInstructions(b, "Hindi"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("30 शब्द प्रति मिनट (WPM), 10 मिनट")));
    EXPECT_EQ(page->startText(), "Start Hindi Test");

    // Start opens the run address of the preset for the chosen language, with no mode query item.
    test::click(page->findChild<QPushButton*>("startTest"));
    EXPECT_EQ(s.router.current().path, "/run/exam-cat-jharkhand-hc-assistant-hindi");
    EXPECT_FALSE(s.router.current().hasQueryItem("mode"));

    // The choice is not remembered: the page opens in English again.
    s.router.back();
    page = qobject_cast<BoardPageScreen*>(s.frame->gate()->currentWidget());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->language(), "English");
    EXPECT_EQ(page->startAddress(), "/run/exam-cat-jharkhand-hc-assistant-english");
}

TEST(BoardPage, AsksTheFeedForAFreshListOnEveryLanguage)
{
    Screens s;
    QStringList asked;
    // own gives services the factory, which records each slug/language pair it is asked for and
    // returns a label in place of a real list.
    s.services.own(std::make_unique<BoardFeedTestList>(BoardFeedTestList{
        [&asked](const shell::ScreenContext&, const QString& slug, const QString& language, QWidget* parent) -> QWidget* {
            asked << slug + "/" + language;
            auto* list = new QLabel(language + " exercises", parent);
            list->setObjectName("fakeFeedList");
            return list;
        }}));
    auto* page = s.open<BoardPageScreen>("/exams/ssc-cgl");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->feedList(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(page->feedList())->text(), "English exercises");
    page->setLanguage("Hindi");
    // Setting the same language again asks for nothing. Only one fake list remains, so the old
    // list is replaced and not stacked beside the new one.
    page->setLanguage("Hindi");  // no change, no new list
    EXPECT_EQ(asked, QStringList({"ssc-cgl/English", "ssc-cgl/Hindi"}));
    EXPECT_EQ(page->findChildren<QLabel*>("fakeFeedList").size(), 1);
    EXPECT_EQ(qobject_cast<QLabel*>(page->feedList())->text(), "Hindi exercises");
}

TEST(BoardPage, KeyboardReachesEveryControl)
{
    // Space on a focused button has to work at the small window, and opening the rules there must
    // not cause sideways scrolling.
    Screens s({720, 560});
    auto* page = s.open<BoardPageScreen>("/exams/rrb-ntpc");
    ASSERT_NE(page, nullptr);
    auto* hindi = page->findChild<QPushButton*>("languageHindi");
    hindi->setFocus();
    test::pressKey(hindi, Qt::Key_Space);
    EXPECT_EQ(page->language(), "Hindi");
    auto* toggle = page->findChild<QToolButton*>("rulesToggle");
    toggle->setFocus();
    test::pressKey(toggle, Qt::Key_Space);
    EXPECT_TRUE(page->rulesOpen());
    EXPECT_EQ(page->findChild<QScrollArea*>()->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(page->findChild<QPushButton*>("startTest")->toolTip().isEmpty());
}

// A section added to the rules panel folds and unfolds with the rules. It survives a language
// change as the same widget, placed below the rebuilt instruction lines, which is checked by
// comparing y positions mapped to the page.
TEST(BoardPage, AddedRuleSectionsStayThroughLanguageChanges)
{
    Screens s;
    auto* page = s.open<BoardPageScreen>("/exams/ssc-cgl");
    ASSERT_NE(page, nullptr);
    BoardRulesPanel* rules = page->rulesPanel();
    ASSERT_EQ(page->findChildren<BoardRulesPanel*>().size(), 1);
    auto* extra = new QLabel("Exam options");
    extra->setObjectName("extraRules");
    rules->addSection(extra);
    EXPECT_FALSE(extra->isVisible()) << "folded with the rules";
    page->setRulesOpen(true);
    EXPECT_TRUE(extra->isVisible());
    const int linesBefore = int(page->instructionLines().size());
    page->setLanguage("Hindi");
    // The lines are rebuilt for the language; the added section stays, below them.
    EXPECT_EQ(page->findChild<QLabel*>("extraRules"), extra);
    EXPECT_TRUE(extra->isVisible());
    const QList<QLabel*> lines = page->findChildren<QLabel*>("instructionLine");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.size(), page->instructionLines().size());
    EXPECT_GT(extra->mapTo(page, QPoint()).y(), lines.last()->mapTo(page, QPoint()).y());
    EXPECT_GT(linesBefore, 0);
}
