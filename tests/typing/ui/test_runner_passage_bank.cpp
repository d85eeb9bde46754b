// The runner's passage-bank line: a board test opens with a bank passage and says which one,
// "Another passage" moves on before the start, and the student can go back to the sample.

#include "host/databaseservice.h"
#include "shell/router.h"
#include "shell/services.h"
#include "storage/resultsdatabase.h"
#include "storage/sessionstore.h"
#include "support/presets.h"
#include "support/testsupport.h"
#include "typing/passagechoice.h"
#include "typing/presetcatalogue.h"
#include "typing/ui/passagebankline.h"
#include "typing/ui/passageview.h"
#include "typing/ui/runnerscreen.h"
#include "typing/ui/runnerstartpanel.h"
#include "uievents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <memory>

using namespace lekhora;
using namespace lekhora::typing;
using namespace lekhora::typing::ui;

namespace {

// Runs the real runner screen against a results database and session store in a temporary data
// folder.
class RunnerPassageBankTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the folder exists before the database, results
    // and store that follow.
    test::TempDataFolder folder;
    host::DatabaseService database;
    // Built on database, so it must be declared after it.
    storage::ResultsDatabase results{database};
    storage::SessionStore store;
    shell::Services services;
    shell::Router router;

    void SetUp() override
    {
        services.results = &results;
        services.preferences = &store;
        // The catalogue is owned by services, so it lives as long as the fixture.
        services.own<PresetCatalogue>(std::make_unique<PresetCatalogue>());
    }

    std::unique_ptr<RunnerScreen> open(const QString& presetId, const QString& query = {})
    {
        // For example "x" with "passage=hi-typing-03" gives "/run/x?passage=hi-typing-03"; an
        // empty query adds no "?".
        const QString path = QStringLiteral("/run/") + presetId + (query.isEmpty() ? QString() : QLatin1Char('?') + query);
        shell::ScreenContext context{router, services, shell::Address::parse(path), {{QStringLiteral("presetId"), presetId}}};
        // Null if the created screen is not a RunnerScreen; only a real screen is resized, shown
        // and laid out.
        std::unique_ptr<RunnerScreen> screen(qobject_cast<RunnerScreen*>(makeRunnerScreen(context)));
        if (screen) {
            screen->resize(1000, 760);
            screen->show();
            QApplication::processEvents();
        }
        return screen;
    }
};

} // namespace

// Ten opens of the same preset must draw ten different bank passages, each named in the line as
// its number out of 40 and its topic.
TEST_F(RunnerPassageBankTest, TenConsecutiveTestsShowTenPassagesAndTheLineSaysWhich)
{
    QSet<QString> seen;
    for (int i = 0; i < 10; ++i) {
        auto screen = open(QStringLiteral("exam-cat-ssc-chsl-english"));
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->bankDraw().has_value());
        const BankDraw draw = *screen->bankDraw();
        seen.insert(draw.passageId);
        ASSERT_NE(screen->bankLine(), nullptr);
        EXPECT_TRUE(screen->bankLine()->isVisible());
        EXPECT_EQ(screen->bankLine()->lineLabel()->text(),
                  QStringLiteral("Passage %1 of 40 · %2").arg(draw.number).arg(draw.topic));
        const BankPassage* passage = builtInPassageBank().find(draw.passageId);
        ASSERT_NE(passage, nullptr);
        // Only the first 60 characters are compared, as the view's passage begins with the bank
        // text.
        EXPECT_TRUE(screen->passageView()->passage().startsWith(passage->text.left(60)));
        // The session's preset records the drawn id.
        EXPECT_EQ(screen->session().preset().bankPassageId, draw.passageId);
    }
    EXPECT_EQ(seen.size(), 10);
}

TEST_F(RunnerPassageBankTest, AnotherPassageAndTheSampleSwitchBeforeTheStart)
{
    // The passage query picks a specific bank passage, number 3, in place of a random draw.
    auto screen = open(QStringLiteral("exam-cat-ssc-chsl-hindi"), QStringLiteral("passage=hi-typing-03"));
    ASSERT_TRUE(screen && screen->bankDraw());
    EXPECT_EQ(screen->bankDraw()->passageId, QStringLiteral("hi-typing-03"));
    EXPECT_EQ(screen->bankDraw()->number, 3);
    const QString first = screen->passageView()->passage();

    test::click(screen->bankLine()->anotherButton());
    ASSERT_TRUE(screen->bankDraw());
    EXPECT_NE(screen->bankDraw()->passageId, QStringLiteral("hi-typing-03"));
    EXPECT_NE(screen->passageView()->passage(), first);
    // The new draw is stored under the last-passage key for this preset.
    EXPECT_EQ(store.getItem(kLastPassageKeyPrefix + QStringLiteral("exam-cat-ssc-chsl-hindi")),
              screen->bankDraw()->passageId);

    // Unchecking switches to the sample and saves that source as a preference, which the next
    // opened screen also follows, even for another preset.
    test::click(screen->bankLine()->bankBox());  // off: the built-in sample
    EXPECT_FALSE(screen->bankDraw().has_value());
    EXPECT_EQ(screen->bankLine()->lineLabel()->text(), QStringLiteral("Built-in sample passage"));
    EXPECT_FALSE(screen->bankLine()->anotherButton()->isVisible());
    EXPECT_TRUE(screen->passageView()->passage().startsWith(QStringLiteral("f'k{kk")));
    EXPECT_EQ(readPassageSource(&store), kPassageSourceSample);

    auto sample = open(QStringLiteral("exam-cat-ssc-chsl-english"));  // the choice is remembered
    ASSERT_TRUE(sample);
    EXPECT_FALSE(sample->bankDraw().has_value());
    EXPECT_FALSE(sample->bankLine()->bankBox()->isChecked());

    // Checking again draws a bank passage and shows "Another passage" again.
    test::click(screen->bankLine()->bankBox());  // on again: a bank passage
    ASSERT_TRUE(screen->bankDraw().has_value());
    EXPECT_TRUE(screen->bankLine()->anotherButton()->isVisible());

    // Once started, the start panel and its button are hidden, so a click no longer changes the
    // passage.
    test::click(screen->startPanel()->startButton());
    ASSERT_TRUE(screen->session().started());
    const QString shown = screen->bankDraw()->passageId;
    test::click(screen->bankLine()->anotherButton());  // hidden with the start panel; no effect
    EXPECT_EQ(screen->bankDraw()->passageId, shown);
}

TEST_F(RunnerPassageBankTest, OwnPassagesShowNoBankLine)
{
    Preset p = lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-english")).value();
    // An id outside the catalogue marks the preset as the student's own.
    p.id = QStringLiteral("not-a-catalogue-test");
    shell::ScreenContext context{router, services, shell::Address::parse(QStringLiteral("/run/x")), {}};
    RunnerScreen screen(context, p, RunMode::Exam);
    // Even after a draw is shown, no bank line is created for such a preset.
    screen.showBankDraw(std::nullopt);
    EXPECT_EQ(screen.bankLine(), nullptr);
}
