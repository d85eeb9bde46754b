// papers --kind word|excel: the built-in papers of a kind in the hub's order.

#include "command.h"

#include "efficiency/papers/papercatalogue.h"

namespace lekhora::cli {
namespace {

using efficiency::Json;

int runPapers(const QStringList& args)
{
    const QString kindText = option(args, QStringLiteral("kind"));
    const auto kind = efficiency::kindFromName(kindText);
    if (!kind)
        return fail(QStringLiteral("papers: --kind must be word or excel"), 2);
    Json out = Json::array();
    for (const efficiency::Paper& p : efficiency::builtInPapers(*kind)) {
        Json entry = Json::object();
        entry["slug"] = p.slug.toStdString();
        entry["title"] = p.title.toStdString();
        entry["language"] = p.language.toStdString();
        entry["questions"] = p.questions.size();
        out.push_back(std::move(entry));
    }
    printJson(efficiency::toJsonText(out, 2));
    return 0;
}

const bool registered =
    registerCommand({QStringLiteral("papers"), QStringLiteral("papers --kind word|excel"), runPapers});

} // namespace
} // namespace lekhora::cli
