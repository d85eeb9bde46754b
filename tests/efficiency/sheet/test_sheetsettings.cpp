// The limits of the sheet settings record: one accepted and one refused value for every key.

#include "efficiency/sheet/sheetsettings.h"

#include <gtest/gtest.h>

using namespace lekhora::sheet;
using nlohmann::ordered_json;

namespace {

// Pairs one settings key with a value settingsProblem must accept and one it must refuse. A key
// may appear in several cases so that both ends of a range, or both the null and the text form,
// are pinned.
struct SettingCase {
    const char* key;
    ordered_json good;
    ordered_json bad;
};

// The cases pin both ends of some ranges. For "zoom", 150 and 10 must pass while 401 and 9 must
// fail. For "rowHeights", 409 passes and 410 fails. For "hiddenRows", 500 passes and 501 fails.
std::vector<SettingCase> settingCases()
{
    return {
        {"gridlines", true, "yes"},
        {"printHeadings", false, 1},
        {"protected", true, nullptr},
        {"printArea", "$A$1:$H$12", "A1:"},
        {"printArea", nullptr, 12},
        {"orientation", "landscape", "sideways"},
        {"paperSize", "A4", "A0"},
        {"margins", "Narrow", "Tiny"},
        {"zoom", 150, 401},
        {"zoom", 10, 9},
        {"name", "Sheet1", ""},
        {"freeze", "B2", "B"},
        {"filter", "A1:D20", "A1"},
        {"filterHidden", {{"B", {"x", "y"}}}, {{"B", {1}}}},
        {"filterHidden", ordered_json::object(), {{"1", {"x"}}}},
        {"printTitleRows", "$1:$2", "A:B"},
        {"printTitleCols", "$A:$B", "1:2"},
        {"hiddenRows", {1, 500}, {501}},
        {"hiddenCols", {0, 25}, {26}},
        {"colWidths", {{"A", 12.5}}, {{"A", 256}}},
        {"rowHeights", {{"3", 409}}, {{"3", 410}}},
        {"rowHeights", {{"12", 20}}, {{"A", 20}}},
        {"autoFitRows", {2}, {0}},
        {"autoFitCols", {"C"}, {3}},
        {"tabColor", "FF0000", "#FF0000"},
        {"rowBreaks", {2, 500}, {1}},
        {"scale", 100, 5},
        {"fitWidth", 1, 0},
        {"fitHeight", nullptr, "1"},
        {"definedNames", {{"Total", "$B$2:$B$9"}}, {{"Total", "B2:"}}},
        {"conditionalFormats", ordered_json::array(), ordered_json::object()},
        {"charts", ordered_json::array(), "none"},
        {"validations", ordered_json::array(), 0},
    };
}

} // namespace

TEST(SheetSettings, EveryKeyKeepsItsLimits)
{
    // Every case starts from the default record, so a default that failed would make each good
    // case fail for a reason unrelated to its key.
    ASSERT_FALSE(settingsProblem(defaultSettings())) << settingsProblem(defaultSettings())->toStdString();
    for (const SettingCase& c : settingCases()) {
        // A fresh copy of the defaults for each half means only c.key differs, so any problem
        // reported has to come from that one key.
        ordered_json good = defaultSettings();
        good[c.key] = c.good;
        EXPECT_FALSE(settingsProblem(good)) << c.key << " = " << c.good.dump();

        ordered_json bad = defaultSettings();
        bad[c.key] = c.bad;
        const std::optional<QString> problem = settingsProblem(bad);
        // This is an ASSERT rather than an EXPECT because *problem is dereferenced on the next
        // line. A bad value that is accepted must stop the test there.
        ASSERT_TRUE(problem) << c.key << " = " << c.bad.dump();
        // The refusal message names the offending key, which shows the check reports the key that
        // broke the limit rather than a generic failure.
        EXPECT_EQ(*problem, QStringLiteral("The sheet setting \"%1\" is out of its limits.").arg(QLatin1String(c.key)));
    }
}

TEST(SheetSettings, RefusesOtherShapesUnknownKeysAndOversizedRecords)
{
    // A top-level value that is not an object is refused with its own message before any key is
    // looked at.
    EXPECT_EQ(settingsProblem(ordered_json::array()), QStringLiteral("The sheet settings are not a record."));
    ordered_json unknown = defaultSettings();
    // The key is otherwise well formed, so only its unknownness can trigger the message, which
    // quotes the key.
    unknown["macros"] = true;
    EXPECT_EQ(settingsProblem(unknown), QStringLiteral("The sheet settings hold an unknown key \"macros\"."));

    // Each defined name is valid on its own, about 20 characters of JSON each. The 1000 of them
    // push the record past 20,000 characters, so the only refusal expected is the size of the
    // whole record.
    ordered_json large = defaultSettings();
    large["definedNames"] = ordered_json::object();
    for (int i = 0; i < 1000; ++i)
        large["definedNames"]["Name" + std::to_string(i)] = "$A$1:$B$2";
    EXPECT_EQ(settingsProblem(large), QStringLiteral("The sheet settings are longer than 20,000 characters."));
}
