// lekhora-cli: the engines without a window. Batch conversion of passages, scoring and marking
// checks, and access to the local results and preferences, all with JSON output.

#include "command.h"

#include "host/datafolder.h"

#include <QCoreApplication>

#include <algorithm>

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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lekhora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vidhara"));
    QStringList args = app.arguments().mid(1);
    host::applyDataDirArgument(args);
    if (args.isEmpty() || args.first() == QLatin1String("help") || args.first() == QLatin1String("--help"))
        return printHelp();
    const QString name = args.takeFirst();
    for (const cli::Command& c : cli::commands())
        if (c.name == name)
            return c.run(args);
    return cli::fail(QStringLiteral("unknown command: ") + name + QStringLiteral(" (try lekhora-cli help)"), 2);
}
