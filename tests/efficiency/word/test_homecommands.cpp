// The Home tab's commands through the edit-script runner: each sets exactly the document members it
// names, and nothing else.

#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/editscript.h"

#include "wordfixtures.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::word;
using namespace lekhora::word::test;
using efficiency::Json;

namespace {

// The members of block `b` (its attrs and its first run) that differ from the starting document.
Json changedMembers(const Json& before, const Json& after, size_t b = 0)
{
    // Collects attrs that are new or changed, marks attrs that are gone as "(removed)", compares
    // the block's type and alignment, and adds first-run keys that are new or changed. All of
    // these go into one flat object, and run keys that were removed are not reported.
    Json out = Json::object();
    const Json& attrsBefore = before["blocks"][b]["attrs"];
    for (auto it = after["blocks"][b]["attrs"].begin(); it != after["blocks"][b]["attrs"].end(); ++it)
        if (!attrsBefore.contains(it.key()) || attrsBefore[it.key()] != it.value())
            out[it.key()] = it.value();
    for (auto it = attrsBefore.begin(); it != attrsBefore.end(); ++it)
        if (!after["blocks"][b]["attrs"].contains(it.key()))
            out[it.key()] = "(removed)";
    for (const char* m : {"type", "alignment"})
        if (before["blocks"][b][m] != after["blocks"][b][m])
            out[m] = after["blocks"][b][m];
    const Json& runBefore = before["blocks"][b]["runs"][0];
    const Json& runAfter = after["blocks"][b]["runs"][0];
    for (auto it = runAfter.begin(); it != runAfter.end(); ++it)
        if (!runBefore.contains(it.key()) || runBefore[it.key()] != it.value())
            out[it.key()] = it.value();
    return out;
}

} // namespace

TEST(HomeCommands, EachSetsExactlyItsMembers)
{
    struct Case {
        const char* name;
        const char* steps;      // after selecting the whole first paragraph
        const char* expected;   // changed members of block 0 and its first run
    };
    // Expected objects list only what changed. Bullets and numbering also remove lineNumbers and
    // dropCap, and a second bullets restores the start. Each increase adds 18pt and raises a list
    // level (1 to 3 after two), and decreases stop at level 1 and 0pt. Border sides add up in the
    // suffix, while a full border with its own line is stored as rgb().
    const Case cases[] = {
        {"double underline", R"([{"command":"underline","args":{"style":"double"}}])",
         R"({"underline":true,"underlineStyle":"double"})"},
        {"thick underline", R"([{"command":"underline","args":{"style":"thick"}}])",
         R"({"underline":true,"underlineStyle":"thick","underlineThickness":3})"},
        {"words only", R"([{"command":"underline","args":{"wordsOnly":true}}])",
         R"({"underline":true,"underlineStyle":"words-only","underlineWordsOnly":true})"},
        {"underline then none", R"([{"command":"underline","args":{"style":"wavy","color":"FF0000"}},
                                   {"command":"underline","args":{"style":"none"}}])", R"({})"},
        {"split button toggles off", R"([{"command":"underline","args":{"style":"dotted"}},
                                        {"command":"underline","args":{"style":"dotted","toggle":true}}])", R"({})"},
        {"clear formatting", R"([{"command":"bold"},{"command":"fontColor","args":{"color":"FF0000"}},
                                {"command":"clearCharacterFormatting"}])", R"({})"},
        {"text effect with outline", R"([{"command":"textEffects","args":{"color":"ED7D31","outline":true}}])",
         R"({"outline":true,"color":"ED7D31"})"},
        {"text effect fill", R"([{"command":"textEffects","args":{"color":"5B9BD5","outline":false}}])",
         R"({"color":"5B9BD5"})"},
        {"bullets main part", R"([{"command":"bullets"}])", R"j({"type":"list-item","listStyle":"bullet-disc","lineNumbers":"(removed)","dropCap":"(removed)"})j"},
        {"bullets twice", R"([{"command":"bullets"},{"command":"bullets"}])", R"({})"},
        {"arrow bullets", R"([{"command":"bullets","args":{"style":"bullet-arrow"}}])",
         R"j({"type":"list-item","listStyle":"bullet-arrow","lineNumbers":"(removed)","dropCap":"(removed)"})j"},
        {"numbering roman", R"([{"command":"numbering","args":{"style":"upper-roman"}}])",
         R"j({"type":"list-item","listStyle":"upper-roman","lineNumbers":"(removed)","dropCap":"(removed)"})j"},
        {"numbering none", R"([{"command":"numbering","args":{"style":"decimal"}},
                              {"command":"numbering","args":{"style":"none"}}])", R"({})"},
        {"multilevel two levels down", R"([{"command":"multilevelList","args":{"style":"multilevel-decimal"}},
                                          {"command":"increaseIndent"},{"command":"increaseIndent"}])",
         R"j({"type":"list-item","listStyle":"multilevel-decimal","listLevel":"3","lineNumbers":"(removed)","dropCap":"(removed)"})j"},
        {"level stays within 1", R"([{"command":"multilevelList","args":{"style":"multilevel-paren"}},
                                    {"command":"decreaseIndent"}])",
         R"j({"type":"list-item","listStyle":"multilevel-paren","listLevel":"1","lineNumbers":"(removed)","dropCap":"(removed)"})j"},
        {"indent a quarter inch", R"([{"command":"increaseIndent"}])", R"({"marginLeft":"18pt"})"},
        {"indent never below 0", R"([{"command":"decreaseIndent"}])", R"({"marginLeft":"0pt"})"},
        {"space before", R"([{"command":"lineSpacing","args":{"action":"addSpaceBefore"}}])", R"({"marginTop":"12pt"})"},
        {"no space after", R"([{"command":"lineSpacing","args":{"action":"removeSpaceAfter"}}])", R"({"marginBottom":"0pt"})"},
        {"line spacing 2.5", R"([{"command":"lineSpacing","args":{"value":"2.5"}}])", R"({"lineHeight":"2.5"})"},
        {"bottom border", R"([{"command":"borders","args":{"border":"bottom"}}])",
         R"({"border":"1px solid #0E7490 sides:bottom"})"},
        {"bottom and left", R"([{"command":"borders","args":{"border":"bottom"}},{"command":"borders","args":{"border":"left"}}])",
         R"({"border":"1px solid #0E7490 sides:bottom,left"})"},
        {"all borders", R"([{"command":"borders","args":{"border":"all","line":"1px solid #00B050"}}])",
         R"j({"border":"1px solid rgb(0, 176, 80)"})j"},
        {"side toggled off", R"([{"command":"borders","args":{"border":"top"}},{"command":"borders","args":{"border":"top"}}])", R"({})"},
        {"shading", R"([{"command":"shading","args":{"color":"92D050"}}])", R"j({"backgroundColor":"rgb(146, 208, 80)"})j"},
        {"font dialog", R"([{"command":"fontDialog","args":{"members":{"charSpacing":-0.5,"charPosition":-5,"charScale":80,
                                                                   "doubleStrike":true,"strike":false}}}])",
         R"({"charSpacing":-0.5,"charPosition":-5,"charScale":80,"doubleStrike":true})"},
        {"paragraph dialog", R"([{"command":"paragraphDialog","args":{"marginLeft":"88.56pt","specialIndentMode":"firstLine",
                                                                    "specialIndentAmount":"0.9in","lineHeight":"3.1"}}])",
         R"({"marginLeft":"88.56pt","specialIndentMode":"firstLine","specialIndentAmount":"0.9in","lineHeight":"3.1"})"},
    };
    // The second paragraph is there to show that commands aimed at the first leave it alone.
    const Json doc = document({paragraph({run("Alpha beta")}), paragraph({run("Gamma")})});
    // The baseline is the document after an empty script, so both sides of the comparison went
    // through the same load.
    const Json start = runEditScript(doc, Json::array()).snapshot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selects all ten characters of "Alpha beta" before each case's steps.
        Json script = Json::parse(R"([{"select":[0,0,0,10]}])");
        for (const Json& step : Json::parse(c.steps))
            script.push_back(step);
        const ScriptResult r = runEditScript(doc, script);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // Compared as unordered objects (numbers by value).
        EXPECT_EQ(nlohmann::json::parse(changedMembers(start, r.snapshot).dump()), nlohmann::json::parse(c.expected))
            << r.messages.join("; ").toStdString();
        // Every result must still pass validation, so no command may write a member the validator
        // rejects.
        EXPECT_TRUE(validateStructuredDocument(r.snapshot).ok);
        EXPECT_EQ(r.snapshot["blocks"][1], start["blocks"][1]);   // the other paragraph is untouched
    }
}

TEST(HomeCommands, MessagesForWhatCannotBeDone)
{
    const Json doc = document({paragraph({run("One")}), paragraph({run("Two")})});
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"select":[0,0]},{"command":"borders","args":{"border":"inside"}}])",
         "Inside borders go between paragraphs: select two or more paragraphs."},
        {R"([{"select":[0,0]},{"command":"borders","args":{"border":"insideVertical"}}])",
         "That border applies to table cells."},
        {R"([{"select":[0,0]},{"command":"changeCase","args":{"mode":"upper"}}])",
         "Select the text you want to format first."},
    };
    // Each case uses a bare caret at the start of the first paragraph and expects the command's
    // explanation as the last message.
    for (const auto& [steps, message] : cases) {
        const ScriptResult r = runEditScript(doc, Json::parse(steps));
        ASSERT_TRUE(r.ok);
        ASSERT_FALSE(r.messages.isEmpty());
        EXPECT_EQ(r.messages.back(), QString::fromUtf8(message));
    }
    // Inside borders over two paragraphs: the second gets a top line.
    const ScriptResult inside = runEditScript(
        doc, Json::parse(R"([{"select":[0,0,1,3]},{"command":"borders","args":{"border":"insideHorizontal"}}])"));
    // Inside borders over two paragraphs put a top line only on the second paragraph; the first
    // gets no border member.
    EXPECT_FALSE(inside.snapshot["blocks"][0]["attrs"].contains("border"));
    EXPECT_EQ(inside.snapshot["blocks"][1]["attrs"]["border"], "1px solid #0E7490 sides:top");
}

TEST(HomeCommands, HorizontalLineStaysALineAfterReload)
{
    const Json doc = document({paragraph({run("Above below")})});
    const ScriptResult r = runEditScript(
        doc, Json::parse(R"([{"select":[0,5]},{"command":"borders","args":{"border":"horizontalLine"}}])"));
    ASSERT_TRUE(r.ok);
    // The horizontal line becomes its own middle block among three.
    ASSERT_EQ(r.snapshot["blocks"].size(), 3u);
    EXPECT_EQ(r.snapshot["blocks"][1]["type"], "paragraph");   // never a page break
    EXPECT_EQ(r.snapshot["blocks"][1]["attrs"]["border"], "1px solid #A0A0A0 sides:bottom");
    // Running an empty script loads the snapshot again; the blocks must come back unchanged, so
    // the line stays a bordered paragraph.
    const ScriptResult reloaded = runEditScript(r.snapshot, Json::array());
    EXPECT_EQ(reloaded.snapshot["blocks"], r.snapshot["blocks"]);
}
