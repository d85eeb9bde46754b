/*
 * Reads and checks the options shared by the comparison and scoring commands. Each reader returns
 * false and fills `error` with a message that starts with the option or problem it concerns.
 * failOptions() later picks the exit code from that wording alone, so the message formats here and
 * the tests in failOptions() must stay in step. readWholeNumberOption() builds on
 * readNumberOption(), and readProfileOption() builds on readJsonOption(), so each adds its own
 * checks to a shared parser.
 */
#include "scoringoptions.h"

#include "command.h"

#include <QFile>

#include <cmath>

namespace lekhora::cli {

int failOptions(const QString& error)
{
    // "--seconds must be …" is the command line; "--profile: passNetWpm must be …" is the file it names.
    const bool aboutAnOption = error.startsWith(QLatin1String("--")) && !error.contains(QLatin1String(": "));
    // For example, "--seconds must be a number of at least 0" is a command-line error (exit 2).
    // "--profile: invalid JSON: …" contains ": " and exits with 1, as does "cannot read x: …".
    const bool usage = error.startsWith(QLatin1String("unknown option: ")) || error.startsWith(QLatin1String("missing --"))
                       || (aboutAnOption && (error.contains(QLatin1String(" must be ")) || error.contains(QLatin1String(" needs --"))));
    return fail(error, usage ? kExitUsage : kExitRefused);
}

bool checkOptions(const QStringList& args, const QStringList& known, QString& error)
{
    for (const QString& a : args) {
        if (!a.startsWith(QLatin1String("--")))
            continue;
        // The name is cut at the first "=", so "--to=hindi" checks "to". Words that do not start
        // with "--", including option values, are not checked.
        const QString name = a.mid(2).section(QLatin1Char('='), 0, 0);
        if (!known.contains(name)) {
            error = QStringLiteral("unknown option: --") + name;
            return false;
        }
    }
    return true;
}

bool readTextOption(const QStringList& args, const QString& name, QString& text, QString& error)
{
    const QString path = option(args, name);
    if (path.isEmpty()) {
        error = QStringLiteral("missing --") + name + QStringLiteral(" FILE");
        return false;
    }
    QByteArray bytes;
    if (!readInput(path, bytes, error))
        return false;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    text = QString::fromUtf8(bytes);
    return true;
}

bool readJsonOption(const QStringList& args, const QString& name, nlohmann::ordered_json& value, QString& error)
{
    const QString given = option(args, name);
    QByteArray bytes;
    // Anything else is a path. An empty value reads standard input through readInput().
    if (given.startsWith(QLatin1Char('{')) || given.startsWith(QLatin1Char('[')))
        bytes = given.toUtf8();
    else if (!readInput(given, bytes, error))
        return false;
    try {
        value = nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
    } catch (const nlohmann::json::exception& e) {
        // The message contains ": ", so failOptions() treats it as refused input (exit 1), not a
        // command-line error.
        error = QStringLiteral("--") + name + QStringLiteral(": invalid JSON: ") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool readProfileOption(const QStringList& args, typing::ScoringProfile& profile, QString& error)
{
    // Set first so that an absent option leaves the default profile in place.
    profile = typing::defaultScoringProfile();
    if (option(args, QStringLiteral("profile")).isEmpty())
        return true;
    nlohmann::ordered_json json;
    if (!readJsonOption(args, QStringLiteral("profile"), json, error))
        return false;
    QString problem;
    profile = typing::scoringProfileFromJson(json, &problem);
    // Any problem reported by the parser fails the option; a partly usable profile is not
    // accepted.
    if (!problem.isEmpty()) {
        error = QStringLiteral("--profile: ") + problem;
        return false;
    }
    return true;
}

bool readNumberOption(const QStringList& args, const QString& name, double& value, QString& error)
{
    const QString given = option(args, name);
    if (given.isEmpty())
        return true;
    bool ok = false;
    const double parsed = given.toDouble(&ok);  // C locale whatever the system's
    // NaN, infinities and negative values are refused; for example "-1" fails.
    if (!ok || !std::isfinite(parsed) || parsed < 0) {
        error = QStringLiteral("--") + name + QStringLiteral(" must be a number of at least 0");
        return false;
    }
    value = parsed;
    return true;
}

bool readWholeNumberOption(const QStringList& args, const QString& name, double most, int& value, QString& error)
{
    // Seeded with the current value so that an absent option leaves `value` unchanged. The bound
    // is checked before the int conversion, so the result stays within `most`.
    double number = value;
    if (!readNumberOption(args, name, number, error))
        return false;
    // For example "2.5" fails, and "3" with `most` 10 gives 3. A value above `most` gets the same
    // "whole number" message.
    if (number != std::floor(number) || number > most) {
        error = QStringLiteral("--") + name + QStringLiteral(" must be a whole number");
        return false;
    }
    value = int(number);
    return true;
}

} // namespace lekhora::cli
