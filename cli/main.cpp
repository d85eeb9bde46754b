// lekhora-cli: the engines without a window. Batch conversion of passages, scoring and marking
// checks, and access to the local results and preferences, all with JSON output.

#include "command.h"
#include "context.h"

#include "host/datafolder.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace lekhora;

namespace {

// The registry keeps registration order, so listings sort a copy by name.
std::vector<cli::Command> sortedCommands()
{
    std::vector<cli::Command> sorted = cli::commands();
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return sorted;
}

QByteArray usageText()
{
    return "usage: lekhora-cli [--data-dir DIR] COMMAND [ARGS]\n"
           "       lekhora-cli help [COMMAND]     the commands, or one command in full\n"
           "       lekhora-cli COMMAND --help     the same\n";
}

// `help`: every command with its one-line description; the exit codes and the common options.
QByteArray commandList()
{
    QByteArray text = usageText() + "\ncommands:\n";
    const std::vector<cli::Command> sorted = sortedCommands();
    // The width is the longest command name. Each name is padded to width + 2 so the summaries
    // line up; for example, with "convert" (7) and "score" (5), both names are padded to 9
    // characters.
    qsizetype width = 0;
    for (const cli::Command& c : sorted)
        width = std::max(width, c.name.size());
    for (const cli::Command& c : sorted)
        text += "  " + c.name.leftJustified(width + 2).toUtf8() + c.help.summary.toUtf8() + '\n';
    text += "\noptions of every command:\n"
            "  --data-dir DIR   use DIR as the data folder (results.db, preferences.json); also LEKHORA_DATA_DIR\n"
            "  --help           the command's arguments, options and output\n"
            "\nexit codes: 0 done, 1 input refused or failed, 2 wrong command line\n";
    return text;
}

// Returns the first command with that name in the registry, or nullptr when there is none.
const cli::Command* findCommand(const QString& name)
{
    for (const cli::Command& c : cli::commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace

// True when the command named on the command line paints (see Command::paints).
static bool commandPaints(int argc, char** argv)
{
    // This runs before any application object exists, so it reads raw argv. Any help flag means
    // text output only.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || a == "-h")
            return false;   // help is text only
    }
    // The first word that is not an option is taken as the command name; "--data-dir" and its
    // value are skipped. "--data-dir=DIR" is skipped by the "--" check. An unknown name, or
    // "help", does not paint.
    for (int i = 1; i < argc; ++i) {
        const QString word = QString::fromLocal8Bit(argv[i]);
        if (word == QLatin1String("--data-dir")) {
            ++i;
            continue;
        }
        if (word.startsWith(QLatin1String("--")))
            continue;
        for (const cli::Command& c : cli::commands())
            if (c.name == word)
                return c.paints;
        return false;
    }
    return false;
}

int main(int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> application;
    // The application class must be chosen before it is constructed, which is why argv is scanned
    // first.
    if (commandPaints(argc, argv)) {
        // Painting needs the font database of a GUI application, never a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("Lekhora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vidhara"));
    // Drops the program name.
    QStringList args = app.arguments().mid(1);
    // Applied before the command word is read and before Context exists, so commands and own-test
    // lookups use the chosen data folder.
    host::applyDataDirArgument(args);
    if (args.isEmpty()) {
        std::fputs(usageText().constData(), stderr);
        std::fputs("(lekhora-cli help lists the commands)\n", stderr);
        return cli::kExitUsage;
    }
    // "--version" is rewritten into a command word and then found like any registered command.
    if (args.first() == QLatin1String("--version")) {
        args.first() = QStringLiteral("version");
    }
    // The help forms are recognised only as the first word. "help X" prints X's full help; an
    // unknown X is a command-line error (exit 2).
    if (args.first() == QLatin1String("help") || args.first() == QLatin1String("--help")
        || args.first() == QLatin1String("-h")) {
        if (args.size() > 1) {
            const cli::Command* c = findCommand(args.at(1));
            if (!c)
                return cli::fail(QStringLiteral("unknown command: ") + args.at(1) + QStringLiteral(" (try lekhora-cli help)"),
                                 cli::kExitUsage);
            cli::printOut(cli::helpText(*c));
            return cli::kExitOk;
        }
        cli::printOut(commandList());
        return cli::kExitOk;
    }
    // The command receives only the words after its name.
    const QString name = args.takeFirst();
    const cli::Command* c = findCommand(name);
    if (!c)
        return cli::fail(QStringLiteral("unknown command: ") + name + QStringLiteral(" (try lekhora-cli help)"),
                         cli::kExitUsage);
    // Help given after the command name is answered here, so run never sees "--help" or "-h".
    if (cli::asksForHelp(args)) {
        cli::printOut(cli::helpText(*c));
        return cli::kExitOk;
    }
    cli::Context context;
    return c->run(context, args);
}
