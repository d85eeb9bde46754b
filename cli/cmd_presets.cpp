// `presets`: every test definition the catalogue holds, one summary line each.
// `preset ID|SLUG`: one test definition in full.

#include "command.h"
#include "context.h"

#include "typing/presetcatalogue.h"

#include <nlohmann/json.hpp>

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

// Lists the built-in test definitions as summaries (`presets`) or prints one of them in full
// (`preset`). Both go through the Context's preset catalogue and the JSON converters of
// typing::presetcatalogue, and take input only from positional words. A wrong word count fails
// with code 2.
int runPresets(Context& context, const QStringList& args)
{
    if (!positional(args, {}).isEmpty())
        return fail(QStringLiteral("usage: lekhora-cli presets"), 2);
    ordered_json out = ordered_json::array();
    // Only builtInPresets is walked for the list, while the single lookup goes through find with
    // the key as typed.
    for (const typing::Preset& p : context.presets().builtInPresets())
        out.push_back(typing::presetSummaryToJson(p));
    printJson(QByteArray::fromStdString(out.dump(2)));
    return 0;
}

int runPreset(Context& context, const QStringList& args)
{
    const QStringList keys = positional(args, {});
    if (keys.size() != 1)
        return fail(QStringLiteral("usage: lekhora-cli preset ID|SLUG"), 2);
    // find returns a copy, or nothing for an unknown key, which fails without the usage code.
    const std::optional<typing::Preset> preset = context.presets().find(keys.first());
    if (!preset)
        return fail(QStringLiteral("unknown preset: ") + keys.first());
    printJson(QByteArray::fromStdString(typing::presetToJson(*preset).dump(2)));
    return 0;
}

const bool registeredList = registerCommand({QStringLiteral("presets"), QStringLiteral("presets"), runPresets, false,
     {QStringLiteral("Lists every test definition (Preset) the catalogue holds."),
      {},
      QStringLiteral("JSON: an array of Preset summaries (id, slug, title, category, language, duration, passage words, requirements, rules).")}});
const bool registeredOne = registerCommand({QStringLiteral("preset"), QStringLiteral("preset ID|SLUG"), runPreset, false,
     {QStringLiteral("Prints one test definition (Preset) in full: passage, input systems, scoring profile and marks."),
      {QStringLiteral("ID|SLUG                  a Preset id or slug (own-test and feed ids included)")},
      QStringLiteral("JSON: the Preset.")}});

} // namespace
} // namespace lekhora::cli
