// lekhora-cli compare: the word-by-word comparison of a typed text with its passage.

#include "command.h"
#include "scoringoptions.h"

#include "typing/comparison.h"

namespace lekhora::cli {
namespace {

int runCompare(const QStringList& args)
{
    QString error;
    QString passage;
    QString typed;
    typing::ScoringProfile profile;
    if (!checkOptions(args, {QStringLiteral("passage"), QStringLiteral("typed"), QStringLiteral("profile")}, error)
        || !readTextOption(args, QStringLiteral("passage"), passage, error)
        || !readTextOption(args, QStringLiteral("typed"), typed, error) || !readProfileOption(args, profile, error))
        return fail(error);
    const auto entries = typing::compareTexts(passage, typed, profile, true);
    printJson(QByteArray::fromStdString(typing::entriesToJson(entries).dump(2)));
    return 0;
}

const bool registered = registerCommand(
    {QStringLiteral("compare"), QStringLiteral("compare --passage FILE --typed FILE [--profile PROFILE.json]"),
     runCompare});

} // namespace
} // namespace lekhora::cli
