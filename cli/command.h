#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

namespace lekhora::storage {
struct Attempt;
}

namespace lekhora::cli {

class Context;

// What `lekhora-cli COMMAND --help` prints, and what `lekhora-cli help` lists: one table per
// command, next to the command's code (the manual page is generated from these texts).
struct CommandHelp {
    QString summary;       // one line: what the command does
    QStringList options;   // "--name VALUE   what it sets", one line each (arguments included)
    QString output;        // what it prints on success, and its exit codes when they say more
};

// How a command runs: with the arguments alone, or with the run's context (context.h) as well,
// for the commands that look Presets up.
class CommandRun {
public:
    using WithContext = std::function<int(Context& context, const QStringList& args)>;
    CommandRun() = default;
    template <typename F>
        requires std::is_invocable_r_v<int, F&, const QStringList&>
    CommandRun(F f) : run_([f = std::move(f)](Context&, const QStringList& args) mutable { return f(args); })
    {}
    template <typename F>
        requires(std::is_invocable_r_v<int, F&, Context&, const QStringList&>
                 && !std::is_invocable_r_v<int, F&, const QStringList&>)
    CommandRun(F f) : run_(std::move(f))
    {}
    int operator()(Context& context, const QStringList& args) const { return run_(context, args); }
    explicit operator bool() const { return bool(run_); }

private:
    WithContext run_;
};

// One sub-command of lekhora-cli. `run` receives the arguments after the command name (with
// --data-dir already applied) and returns the process exit code (see the exit codes below).
// Output: JSON or text on stdout, errors as one line on stderr.
struct Command {
    QString name;
    QString usage;   // the syntax, one line
    CommandRun run;
    // The command draws pages or images (fonts, painting): it runs under a QGuiApplication on
    // the offscreen platform instead of a QCoreApplication.
    bool paints = false;
    CommandHelp help;
};

// Exit codes of every command.
inline constexpr int kExitOk = 0;        // done; the output is on stdout
inline constexpr int kExitRefused = 1;   // the input was refused (unreadable, invalid, unknown id) or the work failed
inline constexpr int kExitUsage = 2;     // the command line itself is wrong: unknown command or option,
                                         // a missing or extra argument, a value outside its choices

// Commands register themselves from their own source file:
//   static const bool registered = registerCommand({"convert", "convert --to ...", runConvert});
bool registerCommand(Command command);
const std::vector<Command>& commands();

// Shared helpers for command implementations.
void printOut(const QByteArray& bytes);                 // raw bytes to stdout
void printJson(const QByteArray& json);                 // JSON text + newline to stdout
int fail(const QString& message, int code = kExitRefused); // one line on stderr, returns code
// The command's usage line on stderr ("usage: lekhora-cli …"), returning kExitUsage.
int usageError(const QString& usage, const QString& problem = {});
// The full help of a command (`COMMAND --help`, `help COMMAND`).
QByteArray helpText(const Command& command);
// True when the arguments ask for help ("--help" or "-h").
bool asksForHelp(const QStringList& args);
// Reads a file path argument, or standard input for "-" or an empty path.
bool readInput(const QString& path, QByteArray& out, QString& error);
// Saves an attempt in the results database of the data folder and waits for the answer.
bool saveAttempt(const storage::Attempt& attempt, QString& error);
// Finds "--name VALUE" or "--name=VALUE"; returns the value or `fallback` when absent.
QString option(const QStringList& args, const QString& name, const QString& fallback = {});
bool hasFlag(const QStringList& args, const QString& name);
// Arguments that are not options (and not option values of the given value-taking options).
QStringList positional(const QStringList& args, const QStringList& valueOptions);

} // namespace lekhora::cli
