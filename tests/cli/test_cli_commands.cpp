// The command line as scripts use it: help texts, exit codes, addresses, hostile input and
// programs writing to one data folder at once.

#include "storage/jsonreader.h"
#include "storage/preferencestore.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

using namespace lekhora;
using nlohmann::ordered_json;

namespace {

// Output that readJsonText cannot parse becomes a JSON null.
ordered_json jsonOut(const test::CliRun& r) { return storage::readJsonText(r.out).value_or(ordered_json()); }

// Writes `text` to a file named `name` in the temporary folder and returns its path; a later call
// with the same name overwrites the file.
QString writeTemp(QTemporaryDir& dir, const char* name, const QByteArray& text)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// The command names listed by `help`.
QStringList listedCommands()
{
    const test::CliRun help = test::runCli({"help"});
    QStringList names;
    bool inList = false;
    // Reads the lines after "commands:" up to the first empty line and takes the first word of
    // each as a command name.
    for (const QByteArray& line : help.out.split('\n')) {
        if (line == "commands:") {
            inList = true;
            continue;
        }
        if (inList && line.isEmpty())
            break;
        if (inList)
            names += QString::fromUtf8(line.trimmed().split(' ').first());
    }
    return names;
}

} // namespace

TEST(CliCommands, NoArgumentsIsAUsageError)
{
    const test::CliRun bare = test::runCli({});
    // Exit code 2 means a wrong command line: the usage goes to stderr and stdout stays empty.
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_TRUE(bare.out.isEmpty());
    EXPECT_TRUE(bare.err.startsWith("usage: lekhora-cli")) << bare.err.toStdString();

    const test::CliRun unknown = test::runCli({"no-such-command"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("unknown command"));
}

TEST(CliCommands, EveryCommandHasHelp)
{
    const QStringList names = listedCommands();
    // The lower bound of 25 catches a help list that was cut short or read wrongly.
    ASSERT_GE(names.size(), 25) << "help lists the commands";
    for (const char* expected : {"score", "sheet-eval", "mark-word", "prefs", "attempts", "feed", "version"})
        EXPECT_TRUE(names.contains(QLatin1String(expected))) << expected;
    const test::CliRun list = test::runCli({"help"});
    EXPECT_EQ(list.exitCode, 0);
    for (const QString& name : names) {
        // Each listed command has a one-line description next to it...
        const qsizetype at = list.out.indexOf(QByteArray("  " + name.toUtf8() + " "));
        ASSERT_GE(at, 0) << name.toStdString();
        const QByteArray line = list.out.mid(at, list.out.indexOf('\n', at) - at);
        // The line must be more than 10 characters longer than the name, so a bare name with no
        // description fails.
        EXPECT_GT(line.simplified().size(), name.size() + 10) << "no description: " << name.toStdString();
        // ... and --help gives its usage, options and output, on stdout with exit code 0.
        for (const QStringList& ask : {QStringList{name, "--help"}, QStringList{"help", name}}) {
            const test::CliRun help = test::runCli(ask);
            EXPECT_EQ(help.exitCode, 0) << ask.join(' ').toStdString() << help.err.toStdString();
            EXPECT_TRUE(help.out.startsWith(QByteArray("usage: lekhora-cli " + name.toUtf8()))) << name.toStdString();
            EXPECT_TRUE(help.out.contains("\noutput: ")) << name.toStdString();
            EXPECT_TRUE(help.out.contains("exit codes: 0 done, 1 input refused or failed, 2 wrong command line"));
            EXPECT_TRUE(help.err.isEmpty());
        }
    }
    const test::CliRun score = test::runCli({"score", "--help"});
    EXPECT_TRUE(score.out.contains("--seconds N")) << score.out.toStdString();
    // Asking for help on an unknown command counts as a wrong command line, exit code 2.
    EXPECT_EQ(test::runCli({"help", "no-such-command"}).exitCode, 2);
}

TEST(CliCommands, ExitCodesSayWhatWentWrong)
{
    QTemporaryDir dir;
    // Each case pairs a command line with its exit code: 0 done, 1 input refused or failed, 2
    // wrong command line.
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{"version"}, 0},
        {{"--version"}, 0},
        {{"preset", "no-such-test"}, 1},                       // input refused
        {{"preset"}, 2},                                       // missing argument
        {{"papers", "--kind", "slides"}, 2},                   // value outside its choices
        {{"sheet-eval", writeTemp(dir, "bad.json", "{")}, 1},  // unreadable input
        {{"sheet-eval"}, 2},
        {{"wm-to-doc", "no-such-paper"}, 1},                   // unknown id
        {{"mark-word", "no-such-paper", writeTemp(dir, "doc.json", "{}")}, 1},
        {{"mark-word", "--paper", dir.filePath("missing.json"), writeTemp(dir, "doc.json", "{}")}, 1},
        {{"wm-to-doc"}, 2},
        {{"mark-word", "efficiency-test-2"}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::runCli(c.args).exitCode, c.exitCode) << c.args.join(' ').toStdString();
}

TEST(CliCommands, RuleKeysReadAddressesAsPaths)
{
    // The expected keys come from the plain address. Every variant below, with doubled or missing
    // slashes, a query or a fragment, must give the same keys.
    const ordered_json expected = jsonOut(test::runCli({"feed", "rule-keys", "/learn/english"}));
    ASSERT_EQ(expected, ordered_json::parse(R"(["section:learn","learn:english"])"));
    for (const char* address : {"//learn//english/", "learn/english", "/learn/english/?x=1#top", "///learn/english"})
        EXPECT_EQ(jsonOut(test::runCli({"feed", "rule-keys", address})), expected) << address;
}

TEST(CliCommands, HostileSheetsAreRefusedOrShowTheOverDeepError)
{
    QTemporaryDir dir;
    // A formula of 20,000 terms (the crash input) shows the over-deep error; one of 900 is added up.
    std::string longChain = "=1";
    // The loop adds 19,999 terms to the starting "=1", 20,000 in all.
    for (int i = 1; i < 20000; ++i)
        longChain += "+1";
    std::string shortChain = "=1";
    for (int i = 1; i < 900; ++i)
        shortChain += "+1";
    ordered_json snapshot = {{"schemaVersion", 1}, {"rows", 10}, {"cols", 5},
                             {"cells", {{"A1", {{"formula", longChain}}}, {"A2", {{"formula", shortChain}}}}}};
    const test::CliRun eval = test::runCli({"sheet-eval", writeTemp(dir, "long.json", QByteArray::fromStdString(snapshot.dump()))});
    // The command still exits with 0, because the over-deep formula is reported in its cell and
    // not as a failed run.
    ASSERT_EQ(eval.exitCode, 0) << eval.err.toStdString();
    const ordered_json cells = jsonOut(eval)["cells"];
    EXPECT_EQ(cells["A1"]["display"], "#ERROR!");
    EXPECT_EQ(cells["A2"]["value"], 900);

    // Nesting past any real document is refused when read, never crashed on.
    const QByteArray deep = "{\"schemaVersion\":1,\"cells\":{\"A1\":{\"value\":" + QByteArray(100000, '[')
                            + QByteArray(100000, ']') + "}}}";
    // The file nests 100,000 arrays, and both sheet commands must refuse it with exit code 1 and
    // the nesting message.
    const QString deepFile = writeTemp(dir, "deep.json", deep);
    for (const char* command : {"sheet-eval", "sheet-validate"}) {
        const test::CliRun r = test::runCli({command, deepFile});
        EXPECT_EQ(r.exitCode, 1) << command;
        EXPECT_TRUE(r.err.contains("nested too deeply")) << command << r.err.toStdString();
    }
}

TEST(CliCommands, ProgramsWritingPreferencesAtOnceLoseNothing)
{
    // Two lanes of lekhora-cli processes setting different keys in one data folder at the same time.
    test::TempDataFolder folder;
    // Each lane runs its 25 processes one after another, so at most two run at once, one per lane.
    constexpr int kPerLane = 25;
    struct Lane {
        QString prefix;
        int next = 0;
        int failures = 0;
        std::vector<std::unique_ptr<QProcess>> processes;   // kept to the end: none is deleted in its own signal
    };
    Lane lanes[2];
    lanes[0].prefix = QStringLiteral("a-");
    lanes[1].prefix = QStringLiteral("b-");
    int running = 0;
    std::function<void(Lane&)> startNext = [&](Lane& lane) {
        if (lane.next == kPerLane)
            return;
        lane.processes.push_back(std::make_unique<QProcess>());
        QProcess* p = lane.processes.back().get();
        ++running;
        // The slot's context is the process itself, and the next start is queued so it runs after
        // this finished handler returns.
        QObject::connect(p, &QProcess::finished, p, [&, p](int code, QProcess::ExitStatus status) {
            --running;
            if (code != 0 || status != QProcess::NormalExit)
                ++lane.failures;
            QMetaObject::invokeMethod(p, [&startNext, &lane] { startNext(lane); }, Qt::QueuedConnection);
        });
        // Each process sets one key in the shared data folder, for example a-3 to v3 in lane a.
        p->start(QStringLiteral(LEKHORA_CLI_PATH),
                 {QStringLiteral("--data-dir"), folder.path(), QStringLiteral("prefs"), QStringLiteral("set"),
                  lane.prefix + QString::number(lane.next), QStringLiteral("v%1").arg(lane.next)});
        // next counts the processes started, so a lane stops after kPerLane starts.
        ++lane.next;
    };
    for (Lane& lane : lanes)
        startNext(lane);
    // Waits up to 120 seconds for both lanes to start all 25 processes and for none to be running.
    ASSERT_TRUE(test::waitUntil([&] { return running == 0 && lanes[0].next == kPerLane && lanes[1].next == kPerLane; },
                                120000));
    test::waitUntil([&] { return running == 0; }, 10000);
    // A fresh store reads the file the processes wrote, so all 50 keys must be present with their
    // values; any lost write shows up as a missing or stale key.
    storage::PreferenceStore store(folder.file(QStringLiteral("preferences.json")));
    for (const Lane& lane : lanes) {
        // failures counts processes that exited with a non-zero code or crashed.
        EXPECT_EQ(lane.failures, 0);
        for (int i = 0; i < kPerLane; ++i)
            EXPECT_EQ(store.getItem(lane.prefix + QString::number(i)), QStringLiteral("v%1").arg(i))
                << lane.prefix.toStdString() << i;
    }
}
