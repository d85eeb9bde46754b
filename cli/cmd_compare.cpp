// lekhora-cli compare: the word-by-word comparison of a typed text with its passage.

#include "command.h"
#include "scoringoptions.h"

#include "typing/comparison.h"

namespace lekhora::cli {
namespace {

// The option checks are joined with ||, so the first one that fails stops the rest and its error
// alone is reported; the profile keeps its default when --profile is absent.
int runCompare(const QStringList& args)
{
    QString error;
    QString passage;
    QString typed;
    typing::ScoringProfile profile;
    if (!checkOptions(args, {QStringLiteral("passage"), QStringLiteral("typed"), QStringLiteral("profile")}, error)
        || !readTextOption(args, QStringLiteral("passage"), passage, error)
        || !readTextOption(args, QStringLiteral("typed"), typed, error) || !readProfileOption(args, profile, error))
        return failOptions(error);
    // Each entry compares a passage word with a typed word; the whole list is printed as an
    // indented JSON array.
    const auto entries = typing::compareTexts(passage, typed, profile, true);
    printJson(QByteArray::fromStdString(typing::entriesToJson(entries).dump(2)));
    return 0;
}

const bool registered = registerCommand(
    {QStringLiteral("compare"), QStringLiteral("compare --passage FILE --typed FILE [--profile PROFILE.json]"),
     runCompare, false,
     {QStringLiteral("Compares a typed text with its passage word by word, as the report's word views do."),
      {QStringLiteral("--passage FILE           the passage, UTF-8 (- for standard input)"),
      QStringLiteral("--typed FILE             the typed text, UTF-8 (- for standard input)"),
      QStringLiteral("--profile PROFILE.json   a scoring profile (a file or inline JSON; the default profile otherwise)")},
      QStringLiteral("JSON: an array of comparison entries (status, passage word, typed word, mistake categories).")}});

} // namespace
} // namespace lekhora::cli
