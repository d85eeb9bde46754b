/*
 * Loads the input-system catalogue once from a compiled-in JSON resource and serves lookups and
 * per-language lists from it. parseInputSystems reads the entries, and builtInInputSystems caches
 * the parsed list for the whole run. The other functions copy entries out of that list. Only
 * hindiInputSystems fills passageOverride, which the parser never reads from JSON.
 */
#include "typing/inputsystems.h"

#include "host/diagnosticlog.h"
#include "typing/cataloguejson.h"

#include <QFile>

namespace lekhora::typing {

using nlohmann::ordered_json;

std::vector<InputSystem> parseInputSystems(const QByteArray& json)
{
    std::vector<InputSystem> out;
    const ordered_json doc = parseCatalogueJson(json);
    // Any other document shape gives an empty list instead of an error.
    if (!doc.is_object() || !doc.contains("inputSystems") || !doc["inputSystems"].is_array())
        return out;
    for (const ordered_json& item : doc["inputSystems"]) {
        CatalogueJsonReader r(item);
        InputSystem s;
        s.id = r.text("id");
        s.label = r.text("label");
        s.language = r.text("language");
        s.script = r.text("script");
        s.inputEncoding = r.text("inputEncoding");
        s.fontStack = r.textList("fontStack");
        s.requiredFontAsset = r.optionalText("requiredFontAsset");
        // An entry missing a required field is skipped without notice, and the remaining entries
        // are still read. fontStack and requiredFontAsset may be empty.
        if (s.id.isEmpty() || s.label.isEmpty() || s.language.isEmpty() || s.script.isEmpty()
            || s.inputEncoding.isEmpty())
            continue;
        out.push_back(std::move(s));
    }
    return out;
}

const std::vector<InputSystem>& builtInInputSystems()
{
    static const std::vector<InputSystem> list = [] {
        QFile file(QStringLiteral(":/boards/inputsystems.json"));
        // A failed open is logged, and the empty list is then kept for the rest of the run, since
        // the static is built only once.
        if (!file.open(QIODevice::ReadOnly)) {
            host::logDiagnostic(QStringLiteral("Failed to load input systems"), file.errorString());
            return std::vector<InputSystem>{};
        }
        return parseInputSystems(file.readAll());
    }();
    return list;
}

std::optional<InputSystem> inputSystemById(const QString& id)
{
    // This is a linear search; with duplicate ids, the first entry in catalogue order wins.
    for (const InputSystem& s : builtInInputSystems())
        if (s.id == id)
            return s;
    return std::nullopt;
}

std::vector<InputSystem> englishInputSystems()
{
    std::vector<InputSystem> out;
    for (const InputSystem& s : builtInInputSystems())
        if (s.language == QLatin1String("English"))
            out.push_back(s);
    return out;
}

std::vector<InputSystem> hindiInputSystems(const QString& krutiDevPassage)
{
    std::vector<InputSystem> out;
    for (const InputSystem& s : builtInInputSystems()) {
        if (s.language != QLatin1String("Hindi"))
            continue;
        InputSystem copy = s;
        if (isKrutiDev(copy))
            copy.passageOverride = krutiDevPassage;
        out.push_back(std::move(copy));
    }
    return out;
}

} // namespace lekhora::typing
