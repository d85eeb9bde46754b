/*
 * Checks HistoryScreen, the "My Results" page, against a real ResultsDatabase on a DatabaseService
 * inside a TempDataFolder. The HistoryTest fixture points Services at the database and saves
 * attempts through saveAttempt, waiting for the callback. Its open() builds a screen for
 * "/results" and waits until the state is Loaded, because the list arrives asynchronously. The
 * tests cover the empty page, the Loading state, row order and wording, the hundred-row cap,
 * clearing with confirmation, number and time formatting, and recovery from an unreadable results
 * file.
 */
#include "host/databaseservice.h"
#include "shell/router.h"
#include "shell/services.h"
#include "storage/resultsdatabase.h"
#include "typing/ui/historyscreen.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include "uievents.h"

using namespace lekhora;
using lekhora::storage::Attempt;
using lekhora::typing::ui::HistoryScreen;

namespace {

// Builds an attempt with a fixed preset, English language and 900 seconds; gross speed is always
// net + 2.
Attempt attempt(const QString& title, double net, double accuracy, bool passed,
                const QString& label = QStringLiteral("English — QWERTY"))
{
    Attempt a;
    a.presetId = QStringLiteral("exam-cat-ssc-chsl-english");
    a.presetTitle = title;
    a.language = QStringLiteral("English");
    a.inputSystemLabel = label;
    a.durationSeconds = 900;
    a.grossWpm = net + 2;
    a.netWpm = net;
    a.accuracy = accuracy;
    a.passed = passed;
    return a;
}

class HistoryTest : public ::testing::Test {
protected:
    // Members are built in declaration order. folder comes first, before service and results, and
    // results takes service by reference, so service must be declared before it.
    test::TempDataFolder folder;
    host::DatabaseService service;
    storage::ResultsDatabase results{service};
    shell::Services services;
    shell::Router router;

    void SetUp() override { services.results = &results; }

    void save(const Attempt& a)
    {
        bool done = false;
        // The callback sets done. waitUntil keeps checking until done is set or the wait gives up,
        // and a failed wait fails the test. ASSERT here only returns from save.
        results.saveAttempt(a, nullptr, [&](const host::Result<void>& r) {
            EXPECT_TRUE(r.ok()) << r.error().toStdString();
            done = true;
        });
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
    }

    std::unique_ptr<HistoryScreen> open()
    {
        auto screen = std::make_unique<HistoryScreen>(shell::ScreenContext{router, services, shell::Address::parse("/results"), {}});
        screen->resize(900, 700);
        screen->show();
        // EXPECT instead of ASSERT, because an ASSERT cannot return early from a function that
        // returns a value.
        EXPECT_TRUE(test::waitUntil([&] { return screen->state() == HistoryScreen::State::Loaded; }));
        return screen;
    }

    static QStringList texts(QWidget* root, const QString& name)
    {
        QStringList out;
        for (QLabel* l : root->findChildren<QLabel*>(name))
            out << l->text();
        return out;
    }
};

} // namespace

TEST_F(HistoryTest, EmptyHistory)
{
    auto screen = open();
    EXPECT_EQ(screen->findChild<QLabel*>("pageTitle")->text(), "My Results");
    EXPECT_EQ(screen->findChild<QLabel*>("pageSubtitle")->text(),
              "Saved locally on this computer — never leaves your device.");
    EXPECT_EQ(screen->statusText(), "No attempts yet. Finish a test to see it here.");
    EXPECT_TRUE(screen->clearButton()->isHidden());
}

TEST_F(HistoryTest, ShowsLoadingUntilTheListArrives)
{
    save(attempt("A", 30, 95, true));
    // The screen is built and checked at once, before the list can arrive, so it must still say
    // Loading.
    HistoryScreen screen(shell::ScreenContext{router, services, shell::Address::parse("/results"), {}});
    EXPECT_EQ(screen.state(), HistoryScreen::State::Loading);
    EXPECT_EQ(screen.statusText(), "Loading…");
    ASSERT_TRUE(test::waitUntil([&] { return screen.state() == HistoryScreen::State::Loaded; }));
    EXPECT_EQ(screen.statusText(), "");
}

TEST_F(HistoryTest, RowsNewestFirstWithTheirFigures)
{
    save(attempt("SSC CHSL — English Typing", 36, 96.25, true));
    save(attempt("Hindi Typing", 22, 88, false, "Kruti Dev 010 — legacy encoding"));
    Attempt word = attempt("Letter Formatting (Word Efficiency)", 0, 85, true, "Efficiency");
    word.grossWpm = 0;
    save(word);
    auto screen = open();
    // Rows come newest first, the reverse of the save order.
    EXPECT_EQ(texts(screen.get(), "attemptTitle"),
              QStringList({"Letter Formatting (Word Efficiency)", "Hindi Typing", "SSC CHSL — English Typing"}));
    // An attempt with zero speed still shows "0 WPM".
    EXPECT_EQ(texts(screen.get(), "attemptSpeed"), QStringList({"0 WPM", "22 WPM", "36 WPM"}));
    EXPECT_EQ(texts(screen.get(), "attemptAccuracy"),
              QStringList({"85% accuracy", "88% accuracy", "96.25% accuracy"}));
    EXPECT_EQ(texts(screen.get(), "attemptInput"),
              QStringList({"Efficiency", "Kruti Dev 010 — legacy encoding", "English — QWERTY"}));
    EXPECT_EQ(texts(screen.get(), "attemptVerdict"), QStringList({"Passed", "Not passed", "Passed"}));
    const QString when = screen->attempts().first().createdAt;
    EXPECT_EQ(texts(screen.get(), "attemptWhen").first(), HistoryScreen::localTime(when));
    EXPECT_FALSE(screen->clearButton()->isHidden());
}

TEST_F(HistoryTest, OnlyTheHundredNewest)
{
    // Saves run in the order made: waiting for the last one is enough.
    for (int i = 1; i < 120; ++i)
        results.saveAttempt(attempt(QStringLiteral("Test %1").arg(i), i, 90, true), nullptr);
    // 120 attempts are saved, and only the newest 100 are shown: Test 120 down to Test 21, since
    // 120 − 100 + 1 = 21.
    save(attempt(QStringLiteral("Test 120"), 120, 90, true));
    auto screen = open();
    ASSERT_EQ(screen->attempts().size(), 100);
    EXPECT_EQ(texts(screen.get(), "attemptTitle").first(), "Test 120");
    EXPECT_EQ(texts(screen.get(), "attemptTitle").last(), "Test 21");
}

TEST_F(HistoryTest, ClearingNeedsConfirmation)
{
    save(attempt("A", 30, 95, true));
    save(attempt("B", 31, 96, true));
    auto screen = open();
    QString asked;
    // The confirm hook replaces the dialog and records the question. Returning false refuses, so
    // nothing may be deleted.
    screen->setConfirm([&](QWidget*, const QString& question) {
        asked = question;
        return false;
    });
    test::click(screen->clearButton());
    EXPECT_EQ(asked, "Clear all saved results? This can't be undone.");
    // The condition never holds, so this only spins for a short while, giving any deletion time to
    // happen before the count is checked.
    test::waitUntil([] { return false; }, 50);
    EXPECT_EQ(screen->attempts().size(), 2);
    // A new screen reading the database also finds both attempts, so refusing left the stored data
    // alone.
    EXPECT_EQ(open()->attempts().size(), 2);

    screen->setConfirm([](QWidget*, const QString&) { return true; });
    test::click(screen->clearButton());
    ASSERT_TRUE(test::waitUntil([&] {
        return screen->state() == HistoryScreen::State::Loaded && screen->attempts().isEmpty();
    }));
    EXPECT_EQ(screen->statusText(), "No attempts yet. Finish a test to see it here.");

    // Cleared for good: a new screen finds nothing either.
    auto again = open();
    EXPECT_TRUE(again->attempts().isEmpty());
}

TEST(HistoryFormat, NumbersAsStoredAndLocalTime)
{
    // storedNumber prints whole values without decimals and keeps the fractional digits as stored.
    EXPECT_EQ(HistoryScreen::storedNumber(43), "43");
    EXPECT_EQ(HistoryScreen::storedNumber(97.75), "97.75");
    EXPECT_EQ(HistoryScreen::storedNumber(0), "0");
    const QString iso = "2026-01-31T09:05:07.123Z";
    const QDateTime utc = QDateTime::fromString(iso, Qt::ISODateWithMs);
    EXPECT_EQ(HistoryScreen::localTime(iso), QLocale::system().toString(utc.toLocalTime(), QLocale::ShortFormat));
    // localTime reads an ISO time with milliseconds as UTC and formats it in the system locale's
    // short format; text that does not parse comes back unchanged.
    EXPECT_EQ(HistoryScreen::localTime("garbage"), "garbage");
}

TEST_F(HistoryTest, SaysWhereAnUnreadableResultsFileWasKept)
{
    // 1500 bytes of plain text are written as results.db before the screen opens, so the database
    // meets a file it cannot read. The screen then says where the old file was kept, under a name
    // containing "results.broken-".
    QFile broken(folder.file(QStringLiteral("results.db")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("not a database\n").repeated(100));
    broken.close();
    auto screen = open();
    const QString line = screen->keptAsideText();
    EXPECT_TRUE(line.startsWith(QStringLiteral("An old results file could not be read"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("results.broken-"))) << line.toStdString();
    // The fresh file keeps what is saved from now on.
    save(attempt(QStringLiteral("After the repair"), 40, 97, true));
    // After reload only the attempt saved since the repair is listed.
    screen->reload();
    ASSERT_TRUE(test::waitUntil([&] { return screen->state() == HistoryScreen::State::Loaded; }));
    EXPECT_EQ(screen->attempts().size(), 1);
}

TEST_F(HistoryTest, SaysNothingAboutAHealthyFile)
{
    save(attempt(QStringLiteral("One"), 40, 97, true));
    // With a readable file, nothing was kept aside, so the line stays empty.
    EXPECT_TRUE(open()->keptAsideText().isEmpty());
}
