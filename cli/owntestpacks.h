#pragma once

// The pack actions of `own-tests` (cmd_owntestpacks.cpp): export, import and import-folder.

#include <QStringList>

namespace lekhora::cli {

// True when `action` is one of the pack actions; `code` is then the exit code.
bool runOwnTestPackAction(const QString& action, const QStringList& words, const QStringList& args, int& code);
// The value-taking options of the pack actions.
QStringList ownTestPackOptions();
// Usage and help lines of the pack actions.
QString ownTestPackUsage();
QStringList ownTestPackHelp();

} // namespace lekhora::cli
