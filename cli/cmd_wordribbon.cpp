// The word-processor ribbon's engines from the command line:
//   word-palette                                   the theme, standard and highlight colours
//   change-case MODE TEXT                          the text in another case
//   word-find --doc DOC.json --what TEXT [--options JSON]
//   word-replace --doc DOC.json --what TEXT --with TEXT [--options JSON]

#include "command.h"

#include "efficiency/word/changecase.h"
#include "efficiency/word/colourpalette.h"
#include "efficiency/word/editormodel.h"
#include "efficiency/word/findengine.h"

#include <algorithm>
#include <optional>

namespace lekhora::cli {
namespace {

using efficiency::Json;

// Turns colours into a JSON array of {name, hex} objects in the order given.
Json coloursJson(const std::vector<word::NamedColour>& colours)
{
    Json out = Json::array();
    for (const word::NamedColour& c : colours)
        out.push_back(Json::object({{"name", c.name.toStdString()}, {"hex", c.hex.toStdString()}}));
    return out;
}

int runPalette(const QStringList& args)
{
    // Any positional argument is a usage error.
    if (!positional(args, {}).isEmpty())
        return usageError(QStringLiteral("word-palette"), QStringLiteral("no arguments expected"));
    Json out = Json::object();
    out["themeColors"] = coloursJson(word::themeColours());
    out["standardColors"] = coloursJson(word::standardColours());
    out["highlightColors"] = coloursJson(word::highlightColours());
    printJson(efficiency::toJsonText(out, 2));
    return kExitOk;
}

int runChangeCase(const QStringList& args)
{
    // Exactly MODE and TEXT are expected, so a text with spaces has to arrive as one argument.
    const QStringList rest = positional(args, {});
    if (rest.size() != 2)
        return usageError(QStringLiteral("change-case MODE TEXT"));
    if (!word::isCaseMode(rest[0]))
        return usageError(QStringLiteral("change-case MODE TEXT"),
                          QStringLiteral("MODE is one of ") + word::caseModes().join(QStringLiteral(", ")));
    printOut(word::changeCase(rest[1], rest[0]).toUtf8() + '\n');
    return kExitOk;
}

// Holds the state shared by word-find and word-replace. setUp opens the document in model, keeps
// --what in what, and keeps the --options object, checked when given, in options.
struct FindSetup {
    word::EditorModel model;
    Json options = Json::object();
    QString what;
};

// Reads --doc, --what and --options; returns an exit code on failure.
std::optional<int> setUp(const QStringList& args, const QString& usage, FindSetup& setup)
{
    const QString path = option(args, QStringLiteral("doc"));
    // --what may be given empty, so its presence is checked by scanning the arguments for --what
    // or --what= rather than by testing the value option returns.
    const bool hasWhat = std::any_of(args.begin(), args.end(), [](const QString& a) { return a == QLatin1String("--what") || a.startsWith(QLatin1String("--what=")); });
    if (path.isEmpty() || !hasWhat)
        return usageError(usage);
    setup.what = option(args, QStringLiteral("what"));
    QByteArray bytes;
    QString error;
    if (!readInput(path, bytes, error))
        return fail(error);
    const auto document = efficiency::parseJson(bytes);
    if (!document)
        return fail(path + QStringLiteral(": not valid JSON"));
    if (!setup.model.open(*document, &error))
        return fail(path + QStringLiteral(": ") + error);
    // --options is JSON text on the command line, not a file path.
    const QString optionText = option(args, QStringLiteral("options"));
    if (!optionText.isEmpty()) {
        const auto parsed = efficiency::parseJson(optionText.toUtf8());
        if (!parsed || !parsed->is_object())
            return usageError(usage, QStringLiteral("--options must be a JSON object"));
        // searchOptionsFromJson is used here only to check the object, with error taking its
        // message; runFind later converts s.options again without an error pointer.
        if (!word::searchOptionsFromJson(*parsed, &error))
            return usageError(usage, QStringLiteral("--options: ") + error);
        setup.options = *parsed;
    }
    // No value means setup succeeded; otherwise callers return the contained exit code.
    return std::nullopt;
}

// Always holds block and offset; row and column are added only for a position inside a table cell.
Json positionJson(const word::TextPosition& p)
{
    Json j = Json::object({{"block", p.block}, {"offset", p.offset}});
    if (p.inCell()) {
        j["row"] = p.row;
        j["column"] = p.column;
    }
    return j;
}

int runFind(const QStringList& args)
{
    const QString usage = QStringLiteral("word-find --doc DOC.json --what TEXT [--options JSON]");
    FindSetup s;
    if (const auto code = setUp(args, usage, s))
        return *code;
    const word::SearchOptions options = *word::searchOptionsFromJson(s.options, nullptr);
    // Match start and length are offsets into this flat searchable text, and rangeOf maps them
    // back to document positions.
    const word::SearchText text = word::buildSearchText(s.model.content());
    Json out = Json::object();
    Json matches = Json::array();
    QString message;
    // An empty Find what with no format search gives only the prompt message: no search runs and
    // findIn is not written.
    if (s.what.isEmpty() && !options.format) {
        message = QStringLiteral("Type something in Find what.");
    } else {
        const word::SearchResult found = word::findAll(s.model.content(), text, s.what, options);
        for (const word::SearchMatch& m : found.matches) {
            const word::TextRange r = text.rangeOf(m.start, m.length);
            matches.push_back(Json::object({{"start", m.start}, {"length", m.length},
                                            {"text", text.text.mid(m.start, m.length).toStdString()},
                                            {"from", positionJson(r.start())}, {"to", positionJson(r.end())}}));
        }
        // A refusal from findAll is reported as it is; otherwise the message is the one Find Next
        // gives from offset 0 in the chosen direction.
        message = !found.refusal.isEmpty() ? found.refusal
                                           : word::findNext(found.matches, 0, 0, options.direction, false).message;
        // findIn appears only when there is at least one match.
        if (!found.matches.empty())
            out["findIn"] = word::findInMessage(found.matches).toStdString();
    }
    out["matches"] = matches;
    out["count"] = matches.size();
    out["message"] = message.toStdString();
    printJson(efficiency::toJsonText(out, 2));
    // The exit is ok even for a refusal or no matches; the message carries the outcome.
    return kExitOk;
}

int runReplace(const QStringList& args)
{
    const QString usage = QStringLiteral("word-replace --doc DOC.json --what TEXT --with TEXT [--options JSON]");
    // --with is required but may be empty, to replace matches with nothing. It is checked before
    // setUp, so the document is not read when it is missing.
    if (!std::any_of(args.begin(), args.end(), [](const QString& a) { return a == QLatin1String("--with") || a.startsWith(QLatin1String("--with=")); }))
        return usageError(usage);
    FindSetup s;
    if (const auto code = setUp(args, usage, s))
        return *code;
    QString message;
    // The editor reports through messageChanged during dispatch. The lambda keeps the last message
    // emitted, which is printed in preference to result.message.
    QObject::connect(&s.model, &word::EditorModel::messageChanged, [&message](const QString& m) { message = m; });
    // This runs Replace All: dispatch gets the replace command with what, with, the raw options
    // object and all set to true.
    const word::EditorModel::Result result = s.model.dispatch(
        QStringLiteral("replace"), Json::object({{"what", s.what.toStdString()},
                                                 {"with", option(args, QStringLiteral("with")).toStdString()},
                                                 {"options", s.options}, {"all", true}}));
    Json out = Json::object();
    out["snapshot"] = s.model.snapshot();
    out["message"] = (message.isEmpty() ? result.message : message).toStdString();
    out["changed"] = result.changed;
    printJson(efficiency::toJsonText(out, 2));
    // The exit is ok whether or not anything changed.
    return kExitOk;
}

const bool registeredPalette = registerCommand(
    {QStringLiteral("word-palette"), QStringLiteral("word-palette"), runPalette, false,
     {QStringLiteral("Lists the word-processor colour menus: 60 theme colours with their tints and shades, the"
                     " standard colours and the highlight colours."),
      {},
      QStringLiteral("JSON: themeColors, standardColors, highlightColors, each a list of {name, hex}.")}});
const bool registeredCase = registerCommand(
    {QStringLiteral("change-case"), QStringLiteral("change-case MODE TEXT"), runChangeCase, false,
     {QStringLiteral("Changes the case of a text as the Home tab's Change case menu does."),
      {QStringLiteral("MODE                     sentence, lower, upper, title (Capitalize Each Word) or toggle"),
       QStringLiteral("TEXT                     the text")},
      QStringLiteral("The changed text on one line.")}});
const bool registeredFind = registerCommand(
    {QStringLiteral("word-find"), QStringLiteral("word-find --doc DOC.json --what TEXT [--options JSON]"), runFind,
     false,
     {QStringLiteral("Finds text in a word document with the Find and Replace options."),
      {QStringLiteral("--doc DOC.json           a structured document or working matter"),
       QStringLiteral("--what TEXT              Find what (special codes such as ^p; wildcards with the option)"),
       QStringLiteral("--options JSON           matchCase, wholeWord, wildcards, matchPrefix, matchSuffix,"),
       QStringLiteral("                         ignorePunctuation, ignoreWhitespace, soundsLike, allWordForms,"),
       QStringLiteral("                         direction and format")},
      QStringLiteral("JSON: the matches (position in the searchable text, text, document range), their count and"
                     " the message of Find Next from the start.")}});
const bool registeredReplace = registerCommand(
    {QStringLiteral("word-replace"),
     QStringLiteral("word-replace --doc DOC.json --what TEXT --with TEXT [--options JSON]"), runReplace, false,
     {QStringLiteral("Replaces every match in a word document (Replace All) and prints the new snapshot."),
      {QStringLiteral("--doc DOC.json           a structured document or working matter"),
       QStringLiteral("--what TEXT              Find what"),
       QStringLiteral("--with TEXT              Replace with (^p, ^t, ^& and, with wildcards, \\1 … \\9)"),
       QStringLiteral("--options JSON           as for word-find")},
      QStringLiteral("JSON: the snapshot after Replace All, the message and whether the document changed.")}});

} // namespace
} // namespace lekhora::cli
