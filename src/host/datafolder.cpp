/*
 * Resolves, creates and returns the per-user data folder, and builds file paths inside it. An
 * override set from the command line or by tests takes priority over the environment and the
 * platform default. The override lives in a function-local static, so it must be set before the
 * first dataFolder() call whose answer should reflect it.
 */
#include "host/datafolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

namespace lekhora::host {

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}
} // namespace

void setDataFolderOverride(const QString& path) { overridePath() = path; }

QString dataFolderOverride() { return overridePath(); }

QString dataFolder()
{
    // Resolution runs override, then LEKHORA_DATA_DIR, then the platform location; an empty string
    // at any stage falls through to the next.
    QString path = overridePath();
    if (path.isEmpty())
        path = qEnvironmentVariable("LEKHORA_DATA_DIR");
    if (path.isEmpty()) {
        // With neither organization nor application name set, AppDataLocation carries no
        // program-specific folder, so a "lekhora" folder under the generic data location is used
        // instead.
        if (QCoreApplication::organizationName().isEmpty() && QCoreApplication::applicationName().isEmpty())
            path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lekhora");
        else
            path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    // The folder is created on every call and a failure is not reported; absolutePath makes a
    // relative override relative to the current directory.
    QDir().mkpath(path);
    return QDir(path).absolutePath();
}

QString dataFilePath(const QString& name) { return QDir(dataFolder()).filePath(name); }

void applyDataDirArgument(QStringList& arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // A trailing "--data-dir" with no value is left in the list untouched. When the flag
        // appears more than once, the last occurrence wins.
        if (a == QLatin1String("--data-dir") && i + 1 < arguments.size()) {
            setDataFolderOverride(arguments.at(i + 1));
            // Both the flag and its value are removed, and i steps back so the element that moved
            // into slot i is checked. For example, ["app","--data-dir","/d","-v"] becomes
            // ["app","-v"] with the override "/d".
            arguments.remove(i, 2);
            --i;
        } else if (a.startsWith(QLatin1String("--data-dir="))) {
            // 11 is the length of "--data-dir=", so "--data-dir=/d" yields "/d".
            setDataFolderOverride(a.mid(11));
            arguments.remove(i);
            --i;
        }
    }
}

} // namespace lekhora::host
