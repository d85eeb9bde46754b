// `progress [--kind typing|stenography|efficiency] [--board SLUG] [--language L] [--official]`:
// the series the progress chart draws from the attempts saved with their details.
// `weak-keys --layout english-qwerty|hindi-krutidev-010`: error rate per key and the most
// mistyped words. `weak-drill --course english|krutidev`: the weak-spot drill's target.

#include "command.h"
#include "context.h"

#include "host/databaseservice.h"
#include "learn/coursesource.h"
#include "learn/weakdrill.h"
#include "keyboard/keyboardlayout.h"
#include "storage/resultsdatabase.h"
#include "typing/attemptdetails.h"
#include "typing/presetcatalogue.h"
#include "typing/progressseries.h"
#include "typing/weakspots.h"

#include <QEventLoop>

#include <algorithm>
#include <optional>

namespace lekhora::cli {
namespace {

using host::Result;
using storage::Attempt;
using storage::ResultsDatabase;

// The newest attempts kept with details counted for progress and weak spots.
constexpr int kHistoryLimit = 100000;
// Answers three commands from the attempts saved with their details: the progress series, per-key
// error rates for a layout, and the weak-spot drill of a learn course. Each run reads up to
// kHistoryLimit attempts through detailedAttempts, which waits on the results database's callback.
// weak-keys and weak-drill then keep at most the latest 30 attempts on one layout, through
// recentOnLayout, before weakSpots counts them. Options are checked before the database is read,
// and bad ones end in usageError with the command's usage text.
constexpr int kWeakSpotAttempts = 30;

// Makes the database call wait: the callback stores the result and quits the loop. If the callback
// has already run when listAttemptsWithDetails returns, answer is set and exec is skipped, because
// a quit issued before exec would not end a later exec. service and db are locals, so they outlive
// the wait.
std::optional<QList<Attempt>> detailedAttempts(QString& error)
{
    host::DatabaseService service;
    ResultsDatabase db(service);
    std::optional<Result<QList<Attempt>>> answer;
    QEventLoop loop;
    db.listAttemptsWithDetails(kHistoryLimit, nullptr, [&](const Result<QList<Attempt>>& r) {
        answer = r;
        loop.quit();
    });
    if (!answer)
        loop.exec();
    // A failed read hands its message out through error, and the callers prefix it with "cannot
    // read attempts: ".
    if (!answer->ok()) {
        error = answer->error();
        return std::nullopt;
    }
    return answer->value();
}

// The newest attempts on the layout, oldest first.
std::vector<typing::AttemptDetails> recentOnLayout(const QList<Attempt>& attempts, const QString& layout)
{
    std::vector<typing::AttemptDetails> out;
    // Walks from the end of the list, treating the last entry as newest, and stops once 30 match.
    // Attempts whose details do not parse, or that belong to another layout, are skipped and do
    // not count. With 50 attempts of which 40 are on the layout, the 30 nearest the end are kept.
    for (qsizetype i = attempts.size() - 1; i >= 0 && out.size() < size_t(kWeakSpotAttempts); --i)
        if (const auto d = typing::attemptDetailsFromText(attempts.at(i).details))
            if (typing::layoutOfInputSystem(d->inputSystem) == layout)
                out.push_back(*d);
    // Reversed so that weakSpots receives the attempts oldest first.
    std::reverse(out.begin(), out.end());
    return out;
}

const QString kProgressUsage = QStringLiteral(
    "progress [--kind typing|stenography|efficiency] [--board SLUG] [--language English|Hindi] [--official]");

int runProgress(Context& context, const QStringList& args)
{
    const QStringList valueOptions = {QStringLiteral("kind"), QStringLiteral("board"), QStringLiteral("language")};
    if (!positional(args, valueOptions).isEmpty())
        return usageError(kProgressUsage);
    typing::ProgressQuery query;
    // The kind defaults to typing; attemptKindFromName returns nothing for an unknown name.
    const QString kind = option(args, QStringLiteral("kind"), QStringLiteral("typing"));
    const std::optional<typing::AttemptKind> k = typing::attemptKindFromName(kind);
    if (!k)
        return usageError(kProgressUsage, QStringLiteral("--kind must be typing, stenography or efficiency"));
    query.kind = *k;
    query.board = option(args, QStringLiteral("board"));
    query.language = option(args, QStringLiteral("language"));
    // Unlike in `passages`, the language must be spelled exactly "English" or "Hindi".
    if (!query.language.isEmpty() && query.language != QLatin1String("English") && query.language != QLatin1String("Hindi"))
        return usageError(kProgressUsage, QStringLiteral("--language must be English or Hindi"));
    query.officialOnly = hasFlag(args, QStringLiteral("official"));
    typing::PassLines lines;
    // passLinesPresetId names the test whose pass lines apply to the query; when it is empty, the
    // series gets default-constructed PassLines.
    if (const QString id = typing::passLinesPresetId(query); !id.isEmpty()) {
        const std::optional<typing::Preset> preset = context.presets().find(id);
        // An id that the catalogue does not hold is reported by the --board value the user gave.
        if (!preset)
            return fail(QStringLiteral("unknown board: ") + query.board);
        lines = typing::passLinesOf(*preset);
    }
    QString error;
    const std::optional<QList<Attempt>> attempts = detailedAttempts(error);
    if (!attempts)
        return fail(QStringLiteral("cannot read attempts: ") + error);
    // The full list of attempts goes in, and the query and pass lines shape the series drawn from
    // it.
    const typing::ProgressSeries series = typing::progressSeries(*attempts, query, lines);
    printJson(QByteArray::fromStdString(typing::progressSeriesToJson(series).dump(2)));
    return 0;
}

const QString kWeakKeysUsage = QStringLiteral("weak-keys --layout english-qwerty|hindi-krutidev-010");

int runWeakKeys(const QStringList& args)
{
    if (!positional(args, {QStringLiteral("layout")}).isEmpty())
        return usageError(kWeakKeysUsage);
    const QString layout = option(args, QStringLiteral("layout"));
    // The layout must equal one of the two keyboard ids exactly; there is no default.
    if (layout != keyboard::englishQwerty && layout != keyboard::hindiKrutiDev)
        return usageError(kWeakKeysUsage, QStringLiteral("--layout must be english-qwerty or hindi-krutidev-010"));
    QString error;
    const std::optional<QList<Attempt>> attempts = detailedAttempts(error);
    if (!attempts)
        return fail(QStringLiteral("cannot read attempts: ") + error);
    // Only the latest 30 attempts on that layout feed the per-key counts.
    const typing::WeakSpots spots = typing::weakSpots(recentOnLayout(*attempts, layout), layout);
    printJson(QByteArray::fromStdString(typing::weakSpotsToJson(spots).dump(2)));
    return 0;
}

const QString kWeakDrillUsage = QStringLiteral("weak-drill --course english|krutidev");

int runWeakDrill(const QStringList& args)
{
    if (!positional(args, {QStringLiteral("course")}).isEmpty())
        return usageError(kWeakDrillUsage);
    const QString course = option(args, QStringLiteral("course"));
    // isCourseId gates the course, and courseLayout then gives the keyboard layout whose attempts
    // feed the drill.
    if (!learn::isCourseId(course))
        return usageError(kWeakDrillUsage, QStringLiteral("--course must be english or krutidev"));
    QString error;
    const std::optional<QList<Attempt>> attempts = detailedAttempts(error);
    if (!attempts)
        return fail(QStringLiteral("cannot read attempts: ") + error);
    const QString layout = learn::courseLayout(course);
    const typing::WeakSpots spots = typing::weakSpots(recentOnLayout(*attempts, layout), layout);
    const learn::WeakDrill drill = learn::weakDrill(course, spots);
    nlohmann::ordered_json out = learn::weakDrillToJson(drill);
    // An empty drill still prints its JSON, with kNoWeakSpotsYet added as the message.
    if (drill.empty())
        out["message"] = learn::kNoWeakSpotsYet.toStdString();
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

// Registered with the same usage texts that usageError prints, so the help and the error messages
// match.
const bool registeredProgress = registerCommand({QStringLiteral("progress"), kProgressUsage, runProgress, false,
    {QStringLiteral("The progress series the chart draws: speed and accuracy per attempt with a moving average, the personal best, the board's pass lines and attempts per week."),
     {QStringLiteral("--kind K                 typing (default), stenography or efficiency"),
      QStringLiteral("--board SLUG             one board's tests, with its pass lines"),
      QStringLiteral("--language L             English or Hindi (both by default)"),
      QStringLiteral("--official               leave out practice, unlocked and shortened attempts")},
     QStringLiteral("JSON: the series (points oldest first, personalBest, passNetWpm, passAccuracy, weeks).")}});

const bool registeredWeakKeys = registerCommand({QStringLiteral("weak-keys"), kWeakKeysUsage, runWeakKeys, false,
    {QStringLiteral("Error rate per key of a keyboard layout and the most mistyped passage words, from the latest saved attempts."),
     {QStringLiteral("--layout ID              english-qwerty or hindi-krutidev-010")},
     QStringLiteral("JSON: keys (presses, errors, errorRate), weakestKeys, words (count, kinds).")}});

const bool registeredWeakDrill = registerCommand({QStringLiteral("weak-drill"), kWeakDrillUsage, runWeakDrill, false,
    {QStringLiteral("The weak-spot drill of a learn course: the most mistyped words and words for the weakest keys."),
     {QStringLiteral("--course C               english or krutidev")},
     QStringLiteral("JSON: course, target (as typed), words, keys, keyWords; a message when there is nothing to practise yet.")}});

} // namespace
} // namespace lekhora::cli
