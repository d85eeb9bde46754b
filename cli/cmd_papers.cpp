// papers --kind word|excel: the built-in papers of a kind in the hub's order.
// paper-check [--kind word|excel]: the self-check of every built-in paper.

#include "command.h"

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/papercheck.h"

namespace lekhora::cli {
namespace {

using efficiency::Json;

// Two commands over the efficiency module's built-in papers. `papers` lists one kind's papers with
// slug, title, language and question count. `paper-check` runs checkBuiltInPapers for one kind or
// both and reports each paper's problems. Both build an efficiency::Json value and print it with
// toJsonText at a two-space indent.
int runPapers(const QStringList& args)
{
    const QString kindText = option(args, QStringLiteral("kind"));
    // --kind is required here, and any text kindFromName does not accept is refused with exit code
    // 2.
    const auto kind = efficiency::kindFromName(kindText);
    if (!kind)
        return fail(QStringLiteral("papers: --kind must be word or excel"), 2);
    Json out = Json::array();
    // The papers are printed in the order builtInPapers returns them.
    for (const efficiency::Paper& p : efficiency::builtInPapers(*kind)) {
        Json entry = Json::object();
        entry["slug"] = p.slug.toStdString();
        entry["title"] = p.title.toStdString();
        entry["language"] = p.language.toStdString();
        // The number of questions is printed, not their contents.
        entry["questions"] = p.questions.size();
        out.push_back(std::move(entry));
    }
    printJson(efficiency::toJsonText(out, 2));
    return 0;
}

int runPaperCheck(const QStringList& args)
{
    // Without --kind, both kinds are checked, Word papers first and then Excel.
    std::vector<efficiency::PaperKind> kinds{efficiency::PaperKind::Word, efficiency::PaperKind::Excel};
    const QString kindText = option(args, QStringLiteral("kind"));
    if (!kindText.isEmpty()) {
        const auto kind = efficiency::kindFromName(kindText);
        if (!kind)
            return fail(QStringLiteral("paper-check: --kind must be word or excel"), 2);
        // A valid --kind replaces the pair, so only papers of that kind are checked.
        kinds = {*kind};
    }
    Json papers = Json::array();
    int failed = 0;
    int checked = 0;
    for (const efficiency::PaperKind kind : kinds)
        for (const efficiency::PaperCheckResult& r : efficiency::checkBuiltInPapers(kind)) {
            Json entry = Json::object();
            entry["kind"] = efficiency::kindName(r.kind).toStdString();
            entry["slug"] = r.slug.toStdString();
            entry["title"] = r.title.toStdString();
            entry["language"] = r.language.toStdString();
            entry["ok"] = r.ok();
            Json problems = Json::array();
            for (const QString& p : r.problems)
                problems.push_back(p.toStdString());
            entry["problems"] = std::move(problems);
            papers.push_back(std::move(entry));
            ++checked;
            // A paper counts as failed when r.ok() is false; its problems list says why.
            failed += r.ok() ? 0 : 1;
        }
    Json out = Json::object();
    out["checked"] = checked;
    out["failed"] = failed;
    out["papers"] = std::move(papers);
    // The report is printed before the exit code is chosen, so a failing check still writes every
    // paper's result.
    printJson(efficiency::toJsonText(out, 2));
    if (failed > 0)
        return fail(QStringLiteral("paper-check: ") + QString::number(failed) + QStringLiteral(" paper(s) failed"));
    return 0;
}

const bool registered =
    registerCommand({QStringLiteral("papers"), QStringLiteral("papers --kind word|excel"), runPapers, false,
     {QStringLiteral("Lists the built-in efficiency papers of a kind in the hub's order."),
      {QStringLiteral("--kind word|excel        word-processor or spreadsheet papers")},
      QStringLiteral("JSON: an array of papers (slug, title, language, number of questions).")}});
// The help notes that a failing paper changes the exit code, which scripts can test without
// reading the JSON.
const bool registeredCheck = registerCommand(
    {QStringLiteral("paper-check"), QStringLiteral("paper-check [--kind word|excel]"), runPaperCheck, false,
     {QStringLiteral("Checks every built-in efficiency paper for faults in its questions and rules."),
      {QStringLiteral("--kind word|excel        check only papers of this kind (both by default)")},
      QStringLiteral("JSON: the number checked and failed and each paper's problems; exit code 1 when a paper fails.")}});

} // namespace
} // namespace lekhora::cli
