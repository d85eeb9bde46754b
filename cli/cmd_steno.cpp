// The stenography catalogue on the command line (its Presets join every run's catalogue, context.h).
// `steno-boards`: every stenography board, one summary object each.
// `steno-board SLUG [--language English|Hindi]`: one board with its Preset ids and the
// instruction lines of its page for the language (English when not given).

#include "command.h"

#include "steno/stenoboard.h"
#include "steno/stenoinstructions.h"
#include "steno/stenopresets.h"
#include "typing/jsonnumber.h"

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

// Copies a string list into a JSON array of strings, keeping the order.
ordered_json textList(const QStringList& list)
{
    ordered_json out = ordered_json::array();
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// The three optional figures appear only when the board sets them. A missing one is left out
// rather than written as null. Both commands start from this summary, so they share its field
// names.
ordered_json boardSummary(const steno::StenoBoard& b)
{
    ordered_json out;
    out["slug"] = b.slug.toStdString();
    out["name"] = b.name.toStdString();
    out["badge"] = b.badge.toStdString();
    out["fullName"] = b.fullName.toStdString();
    out["dictationSpeedEnglish"] = b.dictationSpeedEnglish;
    out["dictationSpeedHindi"] = b.dictationSpeedHindi;
    out["durationMinutes"] = b.durationMinutes;
    out["accuracy"] = b.accuracy;
    out["patternSourced"] = b.patternSourced;
    if (b.errorRelaxationPercent)
        out["errorRelaxationPercent"] = typing::jsonNumber(*b.errorRelaxationPercent);
    if (b.fullErrorPenalty)
        out["fullErrorPenalty"] = typing::jsonNumber(*b.fullErrorPenalty);
    if (b.halfErrorPenalty)
        out["halfErrorPenalty"] = typing::jsonNumber(*b.halfErrorPenalty);
    out["tone"] = b.tone.toStdString();
    return out;
}

int runBoards(const QStringList& args)
{
    if (!positional(args, {}).isEmpty())
        return fail(QStringLiteral("usage: lekhora-cli steno-boards"), 2);
    ordered_json out = ordered_json::array();
    // Boards are printed in the order stenoBoards returns them. The output is dumped with a
    // two-space indent here rather than through a shared pretty printer.
    for (const steno::StenoBoard& b : steno::stenoBoards())
        out.push_back(boardSummary(b));
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

int runBoard(const QStringList& args)
{
    // language defaults to "English" through option's third argument. "language" is passed to
    // positional so that its value is not taken as the slug.
    const QStringList slugs = positional(args, {QStringLiteral("language")});
    const QString language = option(args, QStringLiteral("language"), QStringLiteral("English"));
    if (slugs.size() != 1)
        return fail(QStringLiteral("usage: lekhora-cli steno-board SLUG [--language English|Hindi]"), 2);
    // The language is checked without regard to case, and before the board is looked up. A bad
    // language is therefore reported even when the slug is unknown too.
    if (language.compare(QLatin1String("english"), Qt::CaseInsensitive) != 0
        && language.compare(QLatin1String("hindi"), Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("unknown language: ") + language + QStringLiteral(" (English or Hindi)"), 2);
    const steno::StenoBoard* board = steno::stenoBoard(slugs.first());
    if (!board)
        return fail(QStringLiteral("unknown stenography board: ") + slugs.first());
    // The language is normalised to exactly "Hindi" or "English", so "HINDI" becomes "Hindi". The
    // preset id and the instructions are both built from this normalised spelling.
    const QString lang = language.compare(QLatin1String("hindi"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Hindi")
                                                                                            : QStringLiteral("English");
    ordered_json out = boardSummary(*board);
    out["patternNotes"] = textList(board->patternNotes);
    out["language"] = lang.toStdString();
    // The Preset id is derived from the board's slug and the normalised language, so each board
    // has one id per language.
    out["presetId"] = steno::stenoPresetId(board->slug, lang).toStdString();
    out["instructions"] = textList(steno::boardInstructions(*board, lang));
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

const bool registeredBoards =
    registerCommand({QStringLiteral("steno-boards"), QStringLiteral("steno-boards"), runBoards, false,
     {QStringLiteral("Lists every stenography board."),
      {},
      QStringLiteral("JSON: an array of board summaries.")}});
// Registered at static initialisation like steno-boards. The help text is what the command list
// shows for it.
const bool registeredBoard = registerCommand(
    {QStringLiteral("steno-board"), QStringLiteral("steno-board SLUG [--language English|Hindi]"), runBoard, false,
     {QStringLiteral("Prints one stenography board with its Preset ids and the instruction lines of its page."),
      {QStringLiteral("SLUG                     the board"),
      QStringLiteral("--language English|Hindi   the language of the instruction lines (English by default)")},
      QStringLiteral("JSON: the board.")}});

} // namespace
} // namespace lekhora::cli
