// `passages [--language L] [--kind typing|steno]`: the passage bank, one line per passage.
// `passage ID`: one passage in full.

#include "command.h"

#include "typing/passagebank.h"

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

// Lists the built-in passage bank as JSON (`passages`) or prints one passage with its full text
// (`passage`). summary writes the fields both commands share, in a fixed key order, because
// ordered_json keeps insertion order; `passage` then adds the text. Both commands join the command
// table through registerCommand calls that run while the file's globals are initialised. Each
// prints indented JSON and returns 0, or fails with a message.
ordered_json summary(const typing::BankPassage& p)
{
    ordered_json o;
    o["id"] = p.id.toStdString();
    o["title"] = p.title.toStdString();
    o["topic"] = p.topic.toStdString();
    o["level"] = p.level;
    o["language"] = p.language.toStdString();
    o["kind"] = p.kind.toStdString();
    // An entry whose wpm is zero or less gets no wpm key at all, rather than a 0.
    if (p.wpm > 0)
        o["wpm"] = p.wpm;
    o["words"] = p.words;
    return o;
}

int runPassages(const QStringList& args)
{
    // These options take a value, so positional skips their values: `passages --kind steno` has no
    // positional words, while `passages steno` is a usage error with exit code 2.
    const QStringList valueOptions = {QStringLiteral("language"), QStringLiteral("kind")};
    if (!positional(args, valueOptions).isEmpty())
        return fail(QStringLiteral("usage: lekhora-cli passages [--language English|Hindi] [--kind typing|steno]"), 2);
    const QString language = option(args, QStringLiteral("language"));
    const QString kind = option(args, QStringLiteral("kind"));
    // The language is checked case-insensitively, so `--language hindi` passes; the kind below
    // must match exactly in lower case.
    if (!language.isEmpty() && language.compare(QLatin1String("English"), Qt::CaseInsensitive) != 0
        && language.compare(QLatin1String("Hindi"), Qt::CaseInsensitive) != 0)
        return fail(QStringLiteral("unknown language: ") + language + QStringLiteral(" (English or Hindi)"), 2);
    if (!kind.isEmpty() && kind != QLatin1String("typing") && kind != QLatin1String("steno"))
        return fail(QStringLiteral("unknown kind: ") + kind + QStringLiteral(" (typing or steno)"), 2);

    ordered_json out = ordered_json::array();
    for (const typing::BankPassage& p : typing::builtInPassageBank().all()) {
        // The same case-insensitive match filters the bank, so `hindi` keeps entries whose
        // language is "Hindi"; an empty option filters nothing.
        if (!language.isEmpty() && p.language.compare(language, Qt::CaseInsensitive) != 0)
            continue;
        if (!kind.isEmpty() && p.kind != kind)
            continue;
        out.push_back(summary(p));
    }
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

int runPassage(const QStringList& args)
{
    // No option takes a value here, so every non-option word counts; anything but exactly one id
    // is a usage error.
    const QStringList ids = positional(args, {});
    if (ids.size() != 1)
        return fail(QStringLiteral("usage: lekhora-cli passage ID"), 2);
    const typing::BankPassage* p = typing::builtInPassageBank().find(ids.first());
    // An unknown id fails without the explicit usage code 2 that wrong arguments get.
    if (!p)
        return fail(QStringLiteral("unknown passage: ") + ids.first());
    ordered_json o = summary(*p);
    o["text"] = p->text.toStdString();
    printJson(QByteArray::fromStdString(o.dump(2)));
    return 0;
}

// Runs during static initialisation; the bool exists only so that the call can be made at
// namespace scope.
const bool registeredList = registerCommand(
    {QStringLiteral("passages"),
     QStringLiteral("passages [--language English|Hindi] [--kind typing|steno]"), runPassages, false,
     {QStringLiteral("Lists the passage bank: typing and dictation passages by language."),
      {QStringLiteral("--language English|Hindi   only this language's passages"),
       QStringLiteral("--kind typing|steno        only typing or only dictation passages")},
      QStringLiteral("JSON: a list of passages with id, title, topic, level, language, kind, words (and wpm for dictation).")}});
const bool registeredOne =
    registerCommand({QStringLiteral("passage"), QStringLiteral("passage ID"), runPassage, false,
     {QStringLiteral("Prints one passage of the bank in full."),
      {QStringLiteral("ID                       the passage id, as `passages` lists it")},
      QStringLiteral("JSON: the passage's id, title, topic, level, language, kind, words and text.")}});

} // namespace
} // namespace lekhora::cli
