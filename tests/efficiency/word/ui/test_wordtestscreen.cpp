// The timed word-processor test on screen: start, type, leave, resume, submit, result and the
// saved attempt; the page's keys.

#include "efficiency/word/ui/pageview.h"
#include "efficiency/word/ui/screens.h"
#include "efficiency/word/ui/wordeditor.h"
#include "efficiency/word/ui/wordtestscreen.h"
#include "efficiency/papers/papercatalogue.h"
#include "efficiency/papers/ui/screens.h"

#include "support/screenharness.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace lekhora;
using namespace lekhora::word;

namespace {

// Drives the timed word test screen through a screen harness that registers both the efficiency
// and the word screens, then checks phases, widgets, the editor model and the saved attempts.
// Flow::open shows a paper by its slug and, when the screen is a WordTestScreen, swaps its
// wallClock for one that reads the shared now value, so a test can add milliseconds to *now
// instead of waiting. Flow::attempts asks the harness's results store for the saved attempts and
// blocks until the callback has run. The three tests cover the whole attempt with a resume, drafts
// that must not be resumed together with an unknown paper, and the editing keys on the page,
// including when the page is locked.
struct Flow {
    test::ScreenHarness h{[](shell::ScreenRegistry& r) {
        efficiency::ui::registerScreens(r);
        word::registerScreens(r);
    }};
    // Held by a shared pointer so that the clock lambda installed in open() reads the very value
    // the tests later advance.
    std::shared_ptr<qint64> now = std::make_shared<qint64>(1'800'000'000'000);

    WordTestScreen* open(const QString& slug)
    {
        h.show(QStringLiteral("/efficiency/word2013/") + slug);
        auto* s = h.screen<WordTestScreen>();
        // The cast fails when the address does not reach a WordTestScreen, so the clock is
        // installed only on a real screen and the caller must check the result for null.
        if (s)
            s->wallClock = [n = now] { return *n; };
        return s;
    }

    QList<storage::Attempt> attempts()
    {
        QList<storage::Attempt> out;
        bool done = false;
        // The result arrives through a callback: a failed result leaves out empty, and done is set
        // either way so the wait below always ends.
        h.results.listAttempts(&h.router, [&](const host::Result<QList<storage::Attempt>>& r) {
            if (r.ok())
                out = r.value();
            done = true;
        });
        // out and done are captured by reference, so this must not return before the callback has
        // run.
        test::waitUntil([&] { return done; });
        return out;
    }
};

QString firstBlockText(WordEditor* editor) { return blockText(editor->model().content().block(0)); }

} // namespace

TEST(WordTestScreenTest, StartTypeLeaveResumeSubmitAndFindTheAttempt)
{
    Flow f;
    WordTestScreen* s = f.open("efficiency-test-1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->phase(), "intro");
    EXPECT_EQ(s->findChild<QPushButton*>("resumeTest"), nullptr);
    // The instructions' markup is drawn, not shown as stars: "Do **not** change the text…".
    const QLabel* instructions = s->findChild<QLabel*>("instructions");
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(instructions->text().contains("<b>not</b>")) << instructions->text().toStdString();
    EXPECT_FALSE(instructions->text().contains("**"));
    // 900 seconds is why the countdown shows 15:00 just after start().
    s->chooseDuration(900);
    s->start();
    ASSERT_EQ(s->phase(), "exam");
    ASSERT_NE(s->editor(), nullptr);
    EXPECT_EQ(s->countdown()->text(), "15:00");

    PageView* page = s->editor()->page();
    page->setFocus();
    s->editor()->model().setCaret({0, 0});
    QTest::keyClicks(page, "New ");
    EXPECT_TRUE(firstBlockText(s->editor()).startsWith("New "));

    *f.now += 120'000;   // away for two minutes
    s->leave();
    EXPECT_EQ(s->phase(), "intro");
    auto* resume = s->findChild<QPushButton*>("resumeTest");
    ASSERT_NE(resume, nullptr);
    s->chooseDuration(600);   // the start screen's choice does not change the resumed test
    s->findChild<QPushButton*>("resumeTest")->click();
    ASSERT_EQ(s->phase(), "exam");
    EXPECT_EQ(s->countdown()->text(), "13:00");
    EXPECT_TRUE(firstBlockText(s->editor()).startsWith("New "));

    // Submitting saves asynchronously; settle(100) gives the save time to finish before the phase
    // and the store are checked.
    ASSERT_TRUE(s->editor()->submitNow(false));
    f.h.settle(100);
    EXPECT_EQ(s->phase(), "result");
    ASSERT_TRUE(s->result().has_value());
    EXPECT_TRUE(s->findChild<QLabel*>("resultTotal")->text().contains(" / "));
    // A submitted test leaves no draft behind, so there is nothing left to resume.
    EXPECT_FALSE(f.h.preferences.getItem(draftKey("efficiency-test-1")).has_value());

    const auto rows = f.attempts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].presetId, "word-efficiency:efficiency-test-1");
    // The attempt keeps the 900 seconds chosen at the start, not the 600 chosen before resuming.
    EXPECT_EQ(rows[0].durationSeconds, 900);
    EXPECT_EQ(rows[0].inputSystemLabel, "Efficiency");
}

TEST(WordTestScreenTest, ExpiredOrBrokenDraftsOfferNoResumeAndUnknownPapersGoBack)
{
    Flow f;
    // A draft that is not valid JSON must not produce a resume button.
    f.h.preferences.setItem(draftKey("efficiency-test-2"), "{broken");
    WordTestScreen* s = f.open("efficiency-test-2");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->findChild<QPushButton*>("resumeTest"), nullptr);

    s->start();
    *f.now += 11 * 60'000;   // past the deadline
    s->leave();
    EXPECT_EQ(s->findChild<QPushButton*>("resumeTest"), nullptr);

    f.h.show("/efficiency/word2013/no-such-paper");
    // An unknown slug sends the router back to the efficiency section.
    EXPECT_EQ(f.h.router.current().path, "/efficiency");
}

TEST(WordTestScreenTest, PageKeysEditThroughTheModelAndALockedPageIgnoresThem)
{
    Flow f;
    WordTestScreen* s = f.open("efficiency-test-3");
    ASSERT_NE(s, nullptr);
    s->start();
    WordEditor* editor = s->editor();
    PageView* page = editor->page();
    page->setFocus();
    editor->model().setCaret({0, 0});
    // "ab" is typed, Shift+Left selects the "b" and Ctrl+B bolds it, which splits the block into a
    // plain "a" run and a bold "b" run.
    QTest::keyClicks(page, "ab");
    QTest::keyClick(page, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(page, Qt::Key_B, Qt::ControlModifier);
    const Json snap = editor->model().snapshot();
    EXPECT_EQ(snap["blocks"][0]["runs"][0]["text"], "a");
    EXPECT_EQ(snap["blocks"][0]["runs"][1]["text"], "b");
    EXPECT_EQ(snap["blocks"][0]["runs"][1]["bold"], true);
    // Only the ribbon records operations; a shortcut records nothing.
    EXPECT_TRUE(snap["operations"].dump().find("bold") == std::string::npos);

    QTest::keyClick(page, Qt::Key_Z, Qt::ControlModifier);
    // Undo removes the bold; the comparison allows the member to be either absent or false.
    EXPECT_EQ(editor->model().snapshot()["blocks"][0]["runs"][1]["bold"] == true, false);

    // A locked model must ignore both typing and undo, so the blocks compared as a whole stay
    // unchanged.
    editor->model().setLocked(true);
    const Json before = editor->model().snapshot()["blocks"];
    QTest::keyClicks(page, "zz");
    QTest::keyClick(page, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->model().snapshot()["blocks"], before);
}
