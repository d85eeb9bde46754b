// lekhora-cli: the engines without a window. Batch conversion of passages, scoring and marking
// checks, and access to the local results and preferences, all with JSON output.

#include "command.h"
#include "context.h"

#include "host/datafolder.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <memory>

using namespace lekhora;

static int printHelp()
{
    QByteArray text = "usage: lekhora-cli [--data-dir DIR] COMMAND [ARGS]\n\ncommands:\n";
    std::vector<cli::Command> sorted = cli::commands();
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const cli::Command& c : sorted)
        text += "  " + c.usage.toUtf8() + '\n';
    cli::printOut(text);
    return 0;
}

// True when the command named on the command line paints (see Command::paints).
static bool commandPaints(int argc, char** argv)
{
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
    QStringList args = app.arguments().mid(1);
    host::applyDataDirArgument(args);
    if (args.isEmpty() || args.first() == QLatin1String("help") || args.first() == QLatin1String("--help"))
        return printHelp();
    const QString name = args.takeFirst();
    for (const cli::Command& c : cli::commands()) {
        if (c.name != name)
            continue;
        if (c.runWith) {
            cli::Context context;
            return c.runWith(context, args);
        }
        return c.run(args);
    }
    return cli::fail(QStringLiteral("unknown command: ") + name + QStringLiteral(" (try lekhora-cli help)"), 2);
}
