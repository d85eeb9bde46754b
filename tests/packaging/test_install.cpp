// Installing the build gives a desktop program: both programs, a menu entry and software-centre
// metadata that the desktop's own validators accept, icons at the usual sizes, and a manual page and
// completion that name every command lekhora-cli has.

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lekhora;

namespace {

// Exit code and merged output of one tool run; -1 means it did not finish or did not exit
// normally.
struct ToolRun {
    int exitCode = -1;
    QString output;
};

// Merges stderr into stdout so a tool's complaints show in assertion messages; gives up after 120
// seconds, and a crash counts as exit -1.
ToolRun run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000))
        return {-1, QStringLiteral("did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Returns an empty string when the file cannot be opened, so the later contains checks fail
// instead of the test crashing.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The command names lekhora-cli lists in its help.
QStringList commandNames()
{
    const test::CliRun help = test::runCli({QStringLiteral("help")});
    QStringList names;
    // Command lines in the help are indented by two or more spaces and start with a lowercase
    // name; repeats are dropped and first-seen order kept.
    static const QRegularExpression line(QStringLiteral("^  +([a-z][a-z0-9-]*)"), QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromUtf8(help.out));
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names << name;
    }
    return names;
}

} // namespace

TEST(Install, GivesMenuEntryMetadataIconsManualAndCompletion)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    // The build folder holds cli/lekhora-cli.
    const QString buildDir = QFileInfo(QStringLiteral(LEKHORA_CLI_PATH)).dir().absoluteFilePath(QStringLiteral(".."));
    // Installs into the temporary prefix, so every path checked below lies under it.
    const ToolRun install = run(QStringLiteral("cmake"), {QStringLiteral("--install"), buildDir,
                                                      QStringLiteral("--prefix"), prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    const QDir root(prefix.path());

    for (const char* program : {"bin/lekhora", "bin/lekhora-cli"})
        EXPECT_TRUE(QFileInfo(root.filePath(QLatin1String(program))).isExecutable()) << program;

    const QString desktop = root.filePath(QStringLiteral("share/applications/in.vidhara.Lekhora.desktop"));
    const ToolRun desktopCheck = run(QStringLiteral("desktop-file-validate"), {desktop});
    EXPECT_EQ(desktopCheck.exitCode, 0) << desktopCheck.output.toStdString();
    // Empty output is required as well as exit 0, so warnings fail the test too.
    EXPECT_TRUE(desktopCheck.output.trimmed().isEmpty()) << desktopCheck.output.toStdString();
    const QString entry = readText(desktop);
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=lekhora")));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=in.vidhara.Lekhora\n")));

    const QString metainfo = root.filePath(QStringLiteral("share/metainfo/in.vidhara.Lekhora.metainfo.xml"));
    // --no-net keeps appstreamcli from checking anything over the network.
    const ToolRun metaCheck = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(metaCheck.exitCode, 0) << metaCheck.output.toStdString();
    // LEKHORA_VERSION is a string literal joined into the expected release tag at compile time.
    EXPECT_TRUE(readText(metainfo).contains(QStringLiteral("<release version=\"" LEKHORA_VERSION "\"")));

    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        const QString icon = root.filePath(QStringLiteral("share/icons/hicolor/%1/apps/in.vidhara.Lekhora.png").arg(QLatin1String(size)));
        EXPECT_TRUE(QFileInfo::exists(icon)) << size;
    }
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/in.vidhara.Lekhora.svg"))));

    const QString manual = readText(root.filePath(QStringLiteral("share/man/man1/lekhora-cli.1")));
    const QString completion = readText(root.filePath(QStringLiteral("share/bash-completion/completions/lekhora-cli")));
    const QStringList names = commandNames();
    // More than ten names guards against a help format change leaving the loop below with nothing
    // to check.
    ASSERT_GT(names.size(), 10);
    for (const QString& name : names) {
        // Each command needs its own .SS subsection in the manual and an eight-space-indented case
        // branch setting opts in the completion script.
        EXPECT_TRUE(manual.contains(QStringLiteral("\n.SS ") + name + QLatin1Char('\n'))) << name.toStdString();
        EXPECT_TRUE(completion.contains(QStringLiteral("        ") + name + QStringLiteral(") opts="))) << name.toStdString();
    }
    // bash -n parses the completion script without running it.
    const ToolRun syntax = run(QStringLiteral("bash"), {QStringLiteral("-n"), root.filePath(QStringLiteral("share/bash-completion/completions/lekhora-cli"))});
    EXPECT_EQ(syntax.exitCode, 0) << syntax.output.toStdString();
}
