#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace lekhora::cli {

class Context;

// One sub-command of lekhora-cli. `run` receives the arguments after the command name (with
// --data-dir already applied) and returns the process exit code. Output: JSON or text on stdout,
// errors as one line on stderr.
struct Command {
    QString name;
    QString usage;   // one line, shown by `lekhora-cli help`
    std::function<int(const QStringList& args)> run;
    // The command draws pages or images (fonts, painting): it runs under a QGuiApplication on
    // the offscreen platform instead of a QCoreApplication.
    bool paints = false;
    // Set instead of `run` by the commands that look Presets up: they receive the run's context
    // (context.h) as well.
    std::function<int(Context& context, const QStringList& args)> runWith = {};
};

// Commands register themselves from their own source file:
//   static const bool registered = registerCommand({"convert", "convert --to ...", runConvert});
bool registerCommand(Command command);
const std::vector<Command>& commands();

// Shared helpers for command implementations.
void printOut(const QByteArray& bytes);                 // raw bytes to stdout
void printJson(const QByteArray& json);                 // JSON text + newline to stdout
int fail(const QString& message, int code = 1);         // one line on stderr, returns code
// Reads a file path argument, or standard input for "-" or an empty path.
bool readInput(const QString& path, QByteArray& out, QString& error);
// Finds "--name VALUE" or "--name=VALUE"; returns the value or `fallback` when absent.
QString option(const QStringList& args, const QString& name, const QString& fallback = {});
bool hasFlag(const QStringList& args, const QString& name);
// Arguments that are not options (and not option values of the given value-taking options).
QStringList positional(const QStringList& args, const QStringList& valueOptions);

} // namespace lekhora::cli
