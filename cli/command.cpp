/*
 * Keeps the list of sub-commands that register themselves from their own source files, and
 * provides the helpers every command uses to read its arguments and input, write to stdout and
 * stderr, and return an exit code. Argument parsing is by plain word matching: option() and
 * hasFlag() look for "--name" words, and positional() removes them. saveAttempt() turns the
 * database's callback into a blocking call by running a local event loop until the answer arrives.
 */
#include "command.h"

#include "host/databaseservice.h"
#include "storage/resultsdatabase.h"

#include <QEventLoop>

#include <QFile>

#include <cstdio>
#include <optional>
#include <vector>

namespace lekhora::cli {

namespace {
// A function-local static is built on first use, so registerCommand() works even when another
// file's static initialiser calls it before this file's statics would otherwise be ready.
std::vector<Command>& registry()
{
    static std::vector<Command> list;
    return list;
}
} // namespace

bool registerCommand(Command command)
{
    registry().push_back(std::move(command));
    // The return value exists only so a namespace-scope static bool can be initialised by the
    // call.
    return true;
}

const std::vector<Command>& commands() { return registry(); }

void printOut(const QByteArray& bytes)
{
    // The size is passed explicitly, so embedded zero bytes are written too; the flush puts the
    // output out before any later stderr line or exit.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void printJson(const QByteArray& json) { printOut(json + '\n'); }

int fail(const QString& message, int code)
{
    const QByteArray line = message.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    return code;
}

int usageError(const QString& usage, const QString& problem)
{
    QString text;
    // With no problem given, only the usage line is printed; for example usageError("convert --to
    // X", "missing --to") prints "missing --to" and then "usage: lekhora-cli convert --to X".
    if (!problem.isEmpty())
        text = problem + QLatin1Char('\n');
    text += QStringLiteral("usage: lekhora-cli ") + usage;
    return fail(text, kExitUsage);
}

QByteArray helpText(const Command& command)
{
    QByteArray text = "usage: lekhora-cli " + command.usage.toUtf8() + "\n";
    if (!command.help.summary.isEmpty())
        text += "\n" + command.help.summary.toUtf8() + "\n";
    if (!command.help.options.isEmpty()) {
        text += "\narguments and options:\n";
        for (const QString& line : command.help.options)
            text += "  " + line.toUtf8() + "\n";
    }
    // Added for every command, whatever its options, because main() answers --help before the
    // command runs.
    text += "  --help   print this text and exit\n";
    if (!command.help.output.isEmpty())
        text += "\noutput: " + command.help.output.toUtf8() + "\n";
    text += "\nexit codes: 0 done, 1 input refused or failed, 2 wrong command line\n";
    return text;
}

bool asksForHelp(const QStringList& args)
{
    // Checked at any position, so "convert in.txt --help" asks for help as well.
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

bool readInput(const QString& path, QByteArray& out, QString& error)
{
    QFile f;
    bool ok;
    // An empty path and "-" both mean standard input; the error message then shows "-".
    if (path.isEmpty() || path == QLatin1String("-"))
        ok = f.open(stdin, QIODevice::ReadOnly);
    else {
        f.setFileName(path);
        ok = f.open(QIODevice::ReadOnly);
    }
    if (!ok) {
        error = QStringLiteral("cannot read ") + (path.isEmpty() ? QStringLiteral("-") : path) + QStringLiteral(": ") + f.errorString();
        return false;
    }
    out = f.readAll();
    return true;
}

QString option(const QStringList& args, const QString& name, const QString& fallback)
{
    const QString flag = QStringLiteral("--") + name;
    for (int i = 0; i < args.size(); ++i) {
        // The first match wins. A "--name" that is the last word has no value and is passed over.
        // For example {"--to","hindi"} and {"--to=hindi"} both give "hindi" for name "to".
        if (args[i] == flag && i + 1 < args.size())
            return args[i + 1];
        if (args[i].startsWith(flag + QLatin1Char('=')))
            return args[i].mid(flag.size() + 1);
    }
    return fallback;
}

bool hasFlag(const QStringList& args, const QString& name)
{
    // Only the bare "--name" counts; "--name=value" does not.
    return args.contains(QStringLiteral("--") + name);
}

QStringList positional(const QStringList& args, const QStringList& valueOptions)
{
    QStringList out;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Words longer than "--" that start with it are options and are dropped. A lone "--" and
        // single-dash words such as "-" stay positional. For example
        // {"in.txt","--to","hindi","--json"} with value options {"to"} gives {"in.txt"}.
        if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            if (!a.contains(QLatin1Char('=')) && valueOptions.contains(a.mid(2)))
                ++i;
            continue;
        }
        out += a;
    }
    return out;
}

bool saveAttempt(const storage::Attempt& attempt, QString& error)
{
    host::DatabaseService service;
    storage::ResultsDatabase db(service);
    std::optional<host::Result<void>> answer;
    QEventLoop loop;
    // The callback may run before saveAttempt() on the database returns. Calling quit() on a loop
    // that is not running yet would be lost, so exec() is entered only while no answer has
    // arrived.
    db.saveAttempt(attempt, nullptr, [&](const host::Result<void>& r) {
        answer = r;
        loop.quit();
    });
    if (!answer)
        loop.exec();
    if (!answer->ok())
        error = answer->error();
    return answer->ok();
}

} // namespace lekhora::cli
