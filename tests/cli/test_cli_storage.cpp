/*
 * Runs the storage commands of the command-line tool against a temporary data folder. Attempts are
 * seeded directly through `ResultsDatabase`, then listed, limited and cleared from the command
 * line. Preferences are written and read both by the CLI and by a `PreferenceStore` in the test
 * process, to show they share one store. A final test checks the JSON printed by `version`.
 */
#include "host/databaseservice.h"
#include "storage/preferencestore.h"
#include "storage/resultsdatabase.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace lekhora;
using nlohmann::ordered_json;

namespace {

ordered_json parse(const QByteArray& out) { return ordered_json::parse(out.toStdString(), nullptr, false); }

} // namespace

TEST(CliStorage, AttemptsListAndClear)
{
    test::TempDataFolder folder;
    {
        // The service and database live only inside this block, so they are destroyed before the
        // command-line runs that follow open the same folder.
        host::DatabaseService service;
        storage::ResultsDatabase db(service);
        storage::Attempt a;
        a.presetId = QStringLiteral("exam-cat-ssc-chsl-english");
        a.presetTitle = QStringLiteral("SSC CHSL");
        a.language = QStringLiteral("English");
        a.inputSystemLabel = QStringLiteral("English");
        a.durationSeconds = 600;
        a.grossWpm = 40;
        a.netWpm = 37.5;
        a.accuracy = 98;
        // The same record is saved three times, so the rows differ only in the id each save
        // assigns (1, 2 and 3).
        for (int i = 0; i < 3; ++i)
            db.saveAttempt(a, nullptr, {});
        // The list request is queued after the three saves; its callback counter lets the test
        // wait for an answer before the block closes.
        int answered = 0;
        db.listAttempts(nullptr, [&](const auto&) { ++answered; });
        ASSERT_TRUE(test::waitUntil([&] { return answered == 1; }));
    }
    const QStringList dir = {QStringLiteral("--data-dir"), folder.path()};
    test::CliRun run = test::runCli(dir + QStringList{"attempts", "list", "--limit", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const ordered_json list = parse(run.out);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 2u);
    // With `--limit 2` the newest attempt comes first: id 3 heads the list, not id 1.
    EXPECT_EQ(list[0]["id"], 3);
    // `dump()` checks the printed number form: the whole gross speed prints as "40" and the
    // fractional net speed as "37.5".
    EXPECT_EQ(list[0]["grossWpm"].dump(), "40");
    EXPECT_EQ(list[0]["netWpm"].dump(), "37.5");
    EXPECT_EQ(list[0]["passed"], false);
    // The object is ordered, so its first member shows the printed member order: "id" leads each
    // entry.
    EXPECT_EQ(list[0].begin().key(), "id");

    run = test::runCli(dir + QStringList{"attempts", "clear"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    run = test::runCli(dir + QStringList{"attempts", "list"});
    // After `clear` the list prints an empty JSON array rather than nothing.
    EXPECT_EQ(parse(run.out), ordered_json::array());

    run = test::runCli(dir + QStringList{"attempts", "list", "--limit", "many"});
    // A non-numeric limit fails with nothing on standard output and exactly one line on standard
    // error.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.count('\n'), 1);
}

TEST(CliStorage, PrefsGetSetRemoveShareTheAppStore)
{
    test::TempDataFolder folder;
    const QStringList dir = {QStringLiteral("--data-dir"), folder.path()};
    // The value is itself JSON text; it is stored and returned as a string, not parsed.
    test::CliRun run = test::runCli(dir + QStringList{"prefs", "set", "vidhara-learn-progress", "{\"english\":{\"lessonIdx\":2}}"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    storage::PreferenceStore store;
    // A `PreferenceStore` made in the test process reads back exactly what the CLI wrote.
    EXPECT_EQ(store.getItem(QStringLiteral("vidhara-learn-progress")), QStringLiteral("{\"english\":{\"lessonIdx\":2}}"));

    // The other direction: a value set through the store is seen by `prefs get`.
    store.setItem(QStringLiteral("lekhora-own-tests"), QStringLiteral("[]"));
    run = test::runCli(dir + QStringList{"prefs", "get", "lekhora-own-tests"});
    EXPECT_EQ(parse(run.out)["value"], "[]");
    // With `--stdin` the value comes from standard input; the check below shows its trailing
    // newline is not stored.
    run = test::runCli(dir + QStringList{"prefs", "set", "word-last-custom-margins", "--stdin"}, "20mm 20mm 20mm 20mm\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(store.getItem(QStringLiteral("word-last-custom-margins")), QStringLiteral("20mm 20mm 20mm 20mm"));
    run = test::runCli(dir + QStringList{"prefs", "remove", "lekhora-own-tests"});
    ASSERT_EQ(run.exitCode, 0);
    run = test::runCli(dir + QStringList{"prefs", "get", "lekhora-own-tests"});
    // A removed key answers with a null value, not with an error.
    EXPECT_TRUE(parse(run.out)["value"].is_null());

    // `get` without a key is a usage error (exit 2) reported on one line.
    run = test::runCli(dir + QStringList{"prefs", "get"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.count('\n'), 1);
}

TEST(CliStorage, Version)
{
    const test::CliRun run = test::runCli({QStringLiteral("version")});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(parse(run.out), ordered_json::parse(R"({"product":"Lekhora","version":"0.1.29"})"));
}
