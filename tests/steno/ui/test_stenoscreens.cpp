// The stenography hub, quick practice, board list and board page.

#include "support/screenharness.h"

#include "steno/stenoboard.h"
#include "steno/stenoinstructions.h"
#include "steno/ui/stenoboardlistscreen.h"
#include "steno/ui/stenoboardpagescreen.h"
#include "steno/ui/stenohubscreen.h"
#include "steno/ui/stenopracticescreen.h"
#include "steno/ui/stenoscreens.h"
#include "typing/ui/boardcard.h"
#include "typing/ui/boardpagebody.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSet>

using namespace lekhora;
using namespace lekhora::steno::ui;

namespace {

// A feed that switches off the rule keys it is given.
class SwitchFeed : public shell::ContentFeed {
public:
    // Keys listed here report as not visible; every other key stays visible, and no key gives any
    // rule keys.
    QSet<QString> off;
    bool isVisible(const QString& key) const override { return !off.contains(key); }
    QStringList ruleKeysFor(const QString&, const QUrlQuery&) const override { return {}; }
};

// Texts of every label under root with this object name, in findChildren order.
QStringList labelTexts(QWidget* root, const QString& objectName)
{
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>(objectName))
        out << l->text();
    return out;
}

QString current(const test::ScreenHarness& h)
{
    return h.router.current().toString();
}

} // namespace

// The hub shows three cards with fixed titles and texts, and activating each leads to its own
// address.
TEST(StenoScreens, HubLeadsToTheThreeWays)
{
    test::ScreenHarness h(registerScreens);
    auto* hub = qobject_cast<StenoHubScreen*>(h.show("/stenography"));
    ASSERT_TRUE(hub);
    EXPECT_EQ(labelTexts(hub, "pageTitle"), QStringList({"Stenography"}));
    EXPECT_EQ(labelTexts(hub, "pageSubtitle"),
              QStringList({"Shorthand dictation and transcription practice in English and Hindi."}));
    ASSERT_EQ(hub->cards().size(), 3);
    struct Expected {
        const char* title;
        const char* text;
        const char* address;
    };
    const Expected expected[] = {
        {"Quick Practice", "General English and Hindi stenography practice.", "/stenography/practice"},
        {"Your Own Dictation", "Add your own passage and dictation audio, then practise transcription.",
         "/own-tests?kind=steno"},
        {"Exam Simulator", "Practice the exact dictation pattern of a specific exam board.", "/stenography/exams"},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hub->cards()[i]->title(), expected[i].title);
        EXPECT_EQ(hub->cards()[i]->text(), expected[i].text);
    }
    for (int i = 0; i < 3; ++i) {
        // The hub is shown again for each card because activating one navigates away.
        auto* again = qobject_cast<StenoHubScreen*>(h.show("/stenography"));
        ASSERT_TRUE(again);
        Q_EMIT again->cards()[i]->activated();
        EXPECT_EQ(current(h), expected[i].address);
    }
}

// Two practice rows: Read & Type opens the run screen in practice mode, and Listen & Type opens
// the dictation screen for the same preset.
TEST(StenoScreens, QuickPracticeRows)
{
    test::ScreenHarness h(registerScreens);
    auto* practice = qobject_cast<StenoPracticeScreen*>(h.show("/stenography/practice"));
    ASSERT_TRUE(practice);
    EXPECT_EQ(labelTexts(practice, "pageSubtitle"),
              QStringList({"General stenography practice, not tied to any specific exam board."}));
    ASSERT_EQ(practice->rows().size(), 2);
    EXPECT_EQ(practice->rows()[0].title, "English Stenography");
    EXPECT_EQ(practice->rows()[0].detail, "80 WPM dictation · 10 minutes");
    EXPECT_EQ(practice->rows()[1].title, "Hindi Stenography");
    EXPECT_EQ(practice->rows()[1].detail, "70 WPM dictation · 10 minutes");
    EXPECT_EQ(practice->rows()[0].readAndType->accessibleName(), "Read & Type");

    practice->rows()[1].readAndType->click();
    EXPECT_EQ(current(h), "/run/hindi-stenography?mode=practice");
    // Shown again because the previous click navigated away from the list.
    practice = qobject_cast<StenoPracticeScreen*>(h.show("/stenography/practice"));
    ASSERT_TRUE(practice);
    practice->rows()[0].listenAndType->click();
    EXPECT_EQ(current(h), "/dictation/english-stenography");
}

// Every board appears as a card unless the content feed switches its key off; the narrower window
// also lowers the column count.
TEST(StenoScreens, BoardListHasEveryBoardUnlessSwitchedOff)
{
    test::ScreenHarness h(registerScreens);
    auto* list = qobject_cast<StenoBoardListScreen*>(h.show("/stenography/exams"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->cards().size(), 23);
    EXPECT_EQ(list->cards()[12]->slug(), "parliament-reporter");
    EXPECT_TRUE(list->cards()[12]->styleSheet().contains("#e11d48"));
    EXPECT_EQ(list->cards()[12]->accessibleName(), "Parliament Reporter");
    Q_EMIT list->cards()[5]->activated();
    EXPECT_EQ(current(h), "/stenography/exams/rajasthan-hc-steno");

    SwitchFeed feed;
    // Two "steno:" keys drop two cards (23 to 21); the "exam:ssc-chsl" key matches no card here.
    feed.off = {"steno:cbi-steno", "steno:ib-steno", "exam:ssc-chsl"};
    // The feed is set before the list is shown again so the new list reads it; it is a local
    // destroyed before the harness, so the harness is pointed back at its own empty feed at the
    // end.
    h.services.feed = &feed;
    list = qobject_cast<StenoBoardListScreen*>(h.show("/stenography/exams"));
    ASSERT_TRUE(list);
    QStringList slugs;
    for (auto* card : list->cards())
        slugs << card->slug();
    EXPECT_EQ(slugs.size(), 21);
    EXPECT_FALSE(slugs.contains("cbi-steno"));
    EXPECT_FALSE(slugs.contains("ib-steno"));

    // The grid narrows with the window.
    const int wide = list->columns();
    // At 720 wide the grid shows fewer columns than before, but never fewer than two.
    h.frame->resize(720, 560);
    h.settle();
    EXPECT_LT(list->columns(), wide);
    EXPECT_GE(list->columns(), 2);
    h.services.feed = &h.emptyFeed;
}

// The board page lists the board's instructions for the chosen language and builds the read and
// listen addresses from the board slug and that language.
TEST(StenoScreens, BoardPageInstructionsAndLinks)
{
    test::ScreenHarness h(registerScreens);
    auto* page = qobject_cast<StenoBoardPageScreen*>(h.show("/stenography/exams/rsmssb-steno"));
    ASSERT_TRUE(page);
    const steno::StenoBoard& board = *steno::stenoBoard("rsmssb-steno");
    EXPECT_EQ(labelTexts(page, "pageTitle"), QStringList({"RSMSSB Stenographer"}));
    EXPECT_EQ(labelTexts(page, "pageSubtitle"), QStringList({board.fullName}));
    EXPECT_EQ(page->language(), "English");
    EXPECT_EQ(labelTexts(page, "instructionLine"), steno::boardInstructions(board, "English"));
    EXPECT_EQ(page->readAddress(), "/run/steno-cat-rsmssb-steno-english");
    EXPECT_EQ(page->listenAddress(), "/dictation/steno-cat-rsmssb-steno-english");
    // The same rules panel as the typing board page, open under its heading.
    ASSERT_EQ(page->findChildren<typing::ui::BoardRulesPanel*>().size(), 1);
    // No toggle: on this page the rules panel is always open.
    EXPECT_EQ(page->rulesPanel()->toggle(), nullptr);
    EXPECT_TRUE(page->rulesPanel()->isOpen());
    EXPECT_EQ(labelTexts(page, "rulesTitle"), QStringList({"RSMSSB Stenographer — English stenography pattern"}));

    page->findChild<QPushButton*>("languageHindi")->click();
    EXPECT_EQ(page->language(), "Hindi");
    const QStringList lines = labelTexts(page, "instructionLine");
    EXPECT_EQ(lines, steno::boardInstructions(board, "Hindi"));
    EXPECT_EQ(lines[1], "Target pattern: 100 WPM dictation in Hindi, 80% minimum accuracy.");
    page->listenButton()->click();
    EXPECT_EQ(current(h), "/dictation/steno-cat-rsmssb-steno-hindi");

    // Each visit starts in English.
    page = qobject_cast<StenoBoardPageScreen*>(h.show("/stenography/exams/rsmssb-steno"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->language(), "English");
    page->readButton()->click();
    EXPECT_EQ(current(h), "/run/steno-cat-rsmssb-steno-english");
}

TEST(StenoScreens, UnknownBoardLeadsToTheList)
{
    test::ScreenHarness h(registerScreens);
    // "ssc-chsl" is no stenography board, so the route redirects to the board list.
    EXPECT_TRUE(qobject_cast<StenoBoardListScreen*>(h.show("/stenography/exams/ssc-chsl")));
    EXPECT_EQ(current(h), "/stenography/exams");
}

// The feed-test list service is asked once per language shown; returning nullptr leaves the page
// without a feed list and removes the previous one.
TEST(StenoScreens, BoardPageAsksTheFeedForItsDictations)
{
    struct Asked {
        QString slug;
        QString language;
    };
    QList<Asked> asked;
    test::ScreenHarness h(registerScreens);
    // The harness services take ownership of the list factory for the test's life.
    h.services.own(std::make_unique<StenoFeedTestList>(StenoFeedTestList{
        [&asked](const shell::ScreenContext&, const QString& slug, const QString& language, QWidget* parent) -> QWidget* {
            asked.append({slug, language});
            if (language == "Hindi")
                return nullptr;  // no Hindi dictations for this board
            auto* list = new QLabel(language + " dictations", parent);
            list->setObjectName("feedList");
            return list;
        }}));
    auto* page = qobject_cast<StenoBoardPageScreen*>(h.show("/stenography/exams/cbi-steno"));
    ASSERT_TRUE(page);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].slug, "cbi-steno");
    EXPECT_EQ(asked[0].language, "English");
    ASSERT_TRUE(page->feedList());
    EXPECT_EQ(qobject_cast<QLabel*>(page->feedList())->text(), "English dictations");
    // Changing language asks the service again with the new language.
    page->setLanguage("Hindi");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].language, "Hindi");
    EXPECT_FALSE(page->feedList());
    EXPECT_TRUE(page->findChildren<QLabel*>("feedList").isEmpty());
}
