// sheet-palette: the spreadsheet editor's colours: the theme palette with its shades, the standard
// colours and the computed theme tints used by table and cell styles.

#include "command.h"

#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetpalette.h"

namespace lekhora::cli {
namespace {

using nlohmann::ordered_json;

int runSheetPalette(const QStringList& args)
{
    // Any positional argument is a usage error, with exit code 2.
    if (!positional(args, {}).isEmpty())
        return fail(QStringLiteral("usage: sheet-palette"), 2);
    ordered_json theme = ordered_json::array();
    // Theme colours keep their row grouping, one JSON array per palette row, in the order
    // themePalette gives them.
    for (const auto& row : sheet::themePalette()) {
        ordered_json r = ordered_json::array();
        for (const sheet::NamedColour& c : row)
            r.push_back({{"name", c.name.toStdString()}, {"hex", c.hex.toStdString()}});
        theme.push_back(r);
    }
    ordered_json standard = ordered_json::array();
    for (const sheet::NamedColour& c : sheet::standardColours())
        standard.push_back({{"name", c.name.toStdString()}, {"hex", c.hex.toStdString()}});
    ordered_json tints = ordered_json::array();
    for (const sheet::TintColumn& c : sheet::computedTints()) {
        ordered_json rows = ordered_json::array();
        // The loop runs over rows and reads factors at the same index. Each TintColumn therefore
        // needs at least as many factors as rows, and each factor is paired with the hex colour at
        // its index.
        for (size_t i = 0; i < c.rows.size(); ++i)
            rows.push_back({{"factor", c.factors[i]}, {"hex", c.rows[i].toStdString()}});
        tints.push_back({{"name", c.name.toStdString()}, {"base", c.base.toStdString()}, {"tints", rows}});
    }
    ordered_json out = ordered_json::object();
    out["theme"] = theme;
    out["standard"] = standard;
    out["tints"] = tints;
    printJson(QByteArray::fromStdString(sheet::dumpPretty(out)));
    return 0;
}

const bool registered = registerCommand(
    {QStringLiteral("sheet-palette"), QStringLiteral("sheet-palette"), runSheetPalette, false,
     {QStringLiteral("Prints the spreadsheet editor's colour palettes."),
      {},
      QStringLiteral("JSON: the theme colours (6 rows of 11, named with their shades), the standard colours and the computed theme tints.")}});

} // namespace
} // namespace lekhora::cli
