/*
 * Runs validateStructuredDocument against one fully populated snapshot and against many copies of
 * it that each differ in one place. The accepting tests expect ok for the snapshot, for an older
 * schema-1 form and for value forms the editor writes. The rejecting test expects ok false
 * together with one exact message, so it also fixes which check reports first when a copy holds
 * more than one fault. Every case builds a fresh copy with validDocument, applies its Mutation and
 * validates, so no change carries over into the next case.
 */
#include "efficiency/word/documentvalidation.h"

#include "wordfixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lekhora::word;
using namespace lekhora::word::test;

namespace {

// The blocks are positioned on purpose: paragraph 0, list item 1, table 2, image 3, page break 4
// and footer 5. The cases reach them through blockAt and runAt by these indexes, so inserting or
// reordering a block here would send each mutation to the wrong block.
Json validDocument()
{
    // A two-by-two table. Several cases depend on its values: rowHeights has two entries to match
    // the two rows, and three are rejected; the 0.5 border width passes while 0.6 is rejected; a
    // width of 80 passes in pct but fails once the unit is switched to cm.
    Json table = block("table", {run("Name Age")},
                       Json::parse(R"({"rows":[["Name","Age"],["Asha","31"]],"tableLayout":"window",
                                       "cellFormats":[[{"bold":true,"align":"center"},null],[{},{"borderTop":"solid 0.5 000000"}]],
                                       "tableStyle":"table-grid","headerRow":true,"rowHeights":[1.2,null],"colWidths":[4,3],
                                       "tableWidth":80,"tableWidthUnit":"pct"})"));
    // A minimal PNG data URL with localAsset false. An "asset:" source is rejected while this flag
    // stays false and accepted once it is true, and a width of 6001 is rejected where 40 passes.
    Json image = block("image", {run("")},
                       Json::parse(R"({"src":"data:image/png;base64,iVBORw0KGgo=","alt":"Logo","width":40,"height":40,"localAsset":false})"));
    // Paragraph attributes are given as strings with units, such as "21.6pt" and "0.5in". The list
    // level is the string "2", and "10" is rejected. The footer's field value
    // "page-number|bottom|right" is the form that "field code" breaks through runAt(d, 5).
    return document({paragraph({run("Heading", {{"bold", true}, {"fontSize", 16}, {"color", "FF0000"}})},
                               Json::parse(R"({"marginLeft":"21.6pt","lineHeight":"1.15","lineNumbers":false,"dropCap":false,
                                               "specialIndentMode":"firstLine","specialIndentAmount":"0.5in"})"),
                               "center"),
                     block("list-item", {run("Item", {{"href", "https://example.org/a?b=1"}, {"bookmark", "top_1"}})},
                           Json::parse(R"({"listStyle":"multilevel-decimal","listLevel":"2"})")),
                     table, image, block("page-break", {run("")}, Json::parse(R"({"kind":"page"})")),
                     block("footer", {run("\t\t1", {{"field", "page-number|bottom|right"}})})});
}

using Mutation = std::function<void(Json&)>;

// name labels the failing case in the output, and change edits the copy in place. message is the
// exact text expected from the validator; the accepting test leaves it empty and checks only ok.
struct Case {
    const char* name;
    Mutation change;
    const char* message;
};

} // namespace

TEST(DocumentValidation, AcceptsAFullDocumentAndTheOlderSchema)
{
    // The validator runs a second time only so that its message can be printed when the
    // expectation fails.
    EXPECT_TRUE(validateStructuredDocument(validDocument()).ok) << validateStructuredDocument(validDocument()).message.toStdString();
    // This schema-1 snapshot has a single table-cell block and no attrs, pageLayout or operations.
    // The "block type" case rejects table-cell in the current snapshot, and "schema 1 with page
    // layout" rejects a full snapshot relabelled "1". So this minimal form is the shape that
    // schema 1 accepts.
    const Json older = Json::parse(R"({"schemaVersion":"1","savedAt":"2024-01-02T03:04:05Z","blocks":[
        {"id":"b1","type":"table-cell","alignment":"left","runs":[{"text":"x","bold":false,"italic":false,"underline":false,
         "strike":false,"superscript":false,"subscript":false,"fontFamily":"Mangal","fontSize":12,"color":null,"highlight":"yellow"}]}]})");
    EXPECT_TRUE(validateStructuredDocument(older).ok) << validateStructuredDocument(older).message.toStdString();
    Json numeric = validDocument();
    numeric["schemaVersion"] = 2;   // compared as text
    EXPECT_TRUE(validateStructuredDocument(numeric).ok);
}

TEST(DocumentValidation, ReportsTheFirstFaultWithItsFixedMessage)
{
    // Both lambdas return references into d, so the mutation edits the copy that is then
    // validated. runAt always takes the first run of block i.
    const auto blockAt = [](Json& d, int i) -> Json& { return d["blocks"][size_t(i)]; };
    const auto runAt = [&](Json& d, int i) -> Json& { return blockAt(d, i)["runs"][0]; };
    // Several limits are pinned from both sides together with the accepting test. The base holds 6
    // blocks: adding 1001 gives 1007 and fails, while adding 994 gives exactly 1000 and passes. It
    // holds 1 image: adding 20 gives 21 and fails, while adding 19 gives 20 and passes. A run of
    // 200,001 characters fails; six runs of 199,000 each stay within the per-run limit but add
    // 1,194,000 characters, which passes the document total.
    const Case cases[] = {
        {"not an object", [](Json& d) { d = Json::array(); }, "Invalid structured document snapshot."},
        {"schema 3", [](Json& d) { d["schemaVersion"] = "3"; }, "Invalid structured document snapshot."},
        {"1001 blocks", [&](Json& d) { Json b = blockAt(d, 0); for (int i = 0; i < 1001; ++i) { b["id"] = std::string("p") + std::to_string(i); d["blocks"].push_back(b); } },
         "Invalid structured document snapshot."},
        {"no blocks", [](Json& d) { d["blocks"] = Json::array(); }, "Invalid structured document snapshot."},
        {"bad savedAt", [](Json& d) { d["savedAt"] = "yesterday"; }, "Invalid structured document snapshot."},
        {"schema 1 with page layout", [](Json& d) { d["schemaVersion"] = "1"; d.erase("operations"); },
         "Invalid structured document snapshot."},
        {"duplicate id", [&](Json& d) { blockAt(d, 1)["id"] = "block-0"; }, "Invalid or duplicate structured document block ID."},
        {"id form", [&](Json& d) { blockAt(d, 1)["id"] = "-x"; }, "Invalid or duplicate structured document block ID."},
        {"extra block member", [&](Json& d) { blockAt(d, 1)["style"] = "x"; }, "Invalid or duplicate structured document block ID."},
        {"block type", [&](Json& d) { blockAt(d, 1)["type"] = "table-cell"; }, "Invalid structured document block."},
        {"no runs", [&](Json& d) { blockAt(d, 1)["runs"] = Json::array(); }, "Invalid structured document block."},
        {"paragraph attr", [&](Json& d) { blockAt(d, 0)["attrs"]["listStyle"] = "bullet"; }, "Invalid paragraph attributes."},
        {"lineNumbers type", [&](Json& d) { blockAt(d, 0)["attrs"]["lineNumbers"] = "no"; }, "Invalid lineNumbers attribute."},
        {"margin too long", [&](Json& d) { blockAt(d, 0)["attrs"]["marginLeft"] = std::string(101, '1'); }, "Invalid marginLeft attribute."},
        {"list style", [&](Json& d) { blockAt(d, 1)["attrs"]["listStyle"] = "stars"; }, "Invalid list style."},
        {"list level", [&](Json& d) { blockAt(d, 1)["attrs"]["listLevel"] = "10"; }, "Invalid list level."},
        {"indent mode", [&](Json& d) { blockAt(d, 0)["attrs"]["specialIndentMode"] = "first"; }, "Invalid special indent mode."},
        {"drop cap lines", [&](Json& d) { blockAt(d, 0)["attrs"]["dropCapLines"] = 11; }, "Invalid drop cap lines."},
        {"51 rows", [&](Json& d) { Json& a = blockAt(d, 2)["attrs"]; a.erase("cellFormats"); a.erase("rowHeights");
                                    // cellFormats and rowHeights are erased first so that their
                                    // lengths no longer have to match the rows. The only fault
                                    // left is then the row count: 2 existing rows plus 49 gives
                                    // 51.
                                    for (int i = 0; i < 49; ++i) a["rows"].push_back(Json::array({"a", "b"})); },
         "Invalid table structure."},
        {"cell not text", [&](Json& d) { blockAt(d, 2)["attrs"]["rows"][1][1] = 31; }, "Invalid table structure."},
        {"table layout", [&](Json& d) { blockAt(d, 2)["attrs"]["tableLayout"] = "wide"; }, "Invalid table layout."},
        {"cell formats shape", [&](Json& d) { blockAt(d, 2)["attrs"]["cellFormats"][1] = Json::array({Json::object()}); },
         "Invalid table cell formatting."},
        {"cell border width", [&](Json& d) { blockAt(d, 2)["attrs"]["cellFormats"][1][1]["borderTop"] = "solid 0.6 000000"; },
         "Invalid table cell formatting."},
        {"row heights longer than rows", [&](Json& d) { blockAt(d, 2)["attrs"]["rowHeights"] = Json::array({1, 1, 1}); },
         "Invalid table settings."},
        {"cm width over 60", [&](Json& d) { blockAt(d, 2)["attrs"]["tableWidthUnit"] = "cm"; }, "Invalid table settings."},
        {"image script", [&](Json& d) { blockAt(d, 3)["attrs"]["src"] = "javascript:alert(1)"; }, "Unsafe embedded image."},
        {"image svg", [&](Json& d) { blockAt(d, 3)["attrs"]["src"] = "data:image/svg+xml;base64,PHN2Zz4="; }, "Unsafe embedded image."},
        {"image width", [&](Json& d) { blockAt(d, 3)["attrs"]["width"] = 6001; }, "Invalid embedded image metadata."},
        {"local asset flag", [&](Json& d) { blockAt(d, 3)["attrs"]["src"] = "asset:vidhara-mark"; }, "Invalid local image asset."},
        {"image too large", [&](Json& d) { blockAt(d, 3)["attrs"]["src"] = "data:image/png;base64," + std::string(700000, 'A'); },
         "Embedded image is too large."},
        {"break kind", [&](Json& d) { blockAt(d, 4)["attrs"]["kind"] = "column"; }, "Invalid break type."},
        {"run extra member", [&](Json& d) { runAt(d, 0)["shadow"] = true; }, "Invalid structured document run."},
        {"run missing member", [&](Json& d) { runAt(d, 0).erase("field"); }, "Invalid structured document run."},
        {"run text too long", [&](Json& d) { runAt(d, 0)["text"] = std::string(200001, 'a'); }, "Invalid structured document run."},
        {"text over a million", [&](Json& d) { for (int i = 0; i < 6; ++i) blockAt(d, 1)["runs"].push_back(run(std::string(199000, 'a'))); },
         "Structured document is too large."},
        {"bold not boolean", [&](Json& d) { runAt(d, 0)["bold"] = 1; }, "Invalid structured document mark."},
        {"double strike", [&](Json& d) { runAt(d, 0)["doubleStrike"] = nullptr; }, "Invalid double-strikethrough mark."},
        {"small caps", [&](Json& d) { runAt(d, 0)["smallCaps"] = "yes"; }, "Invalid structured document mark."},
        {"kerning flag", [&](Json& d) { runAt(d, 0)["kerningEnabled"] = 1; }, "Invalid kerning flag."},
        {"char scale", [&](Json& d) { runAt(d, 0)["charScale"] = 0; }, "Invalid character scale."},
        {"char spacing", [&](Json& d) { runAt(d, 0)["charSpacing"] = 101; }, "Invalid character spacing."},
        {"char position", [&](Json& d) { runAt(d, 0)["charPosition"] = -101; }, "Invalid character position."},
        {"kerning minimum", [&](Json& d) { runAt(d, 0)["kerningMin"] = 73; }, "Invalid kerning minimum size."},
        {"underline style", [&](Json& d) { runAt(d, 0)["underlineStyle"] = "zigzag"; }, "Invalid structured underline style."},
        {"underline thickness", [&](Json& d) { runAt(d, 0)["underlineThickness"] = 2.5; }, "Invalid structured underline style."},
        {"font not listed", [&](Json& d) { runAt(d, 0)["fontFamily"] = "Comic Sans"; }, "Invalid structured document font."},
        {"font size", [&](Json& d) { runAt(d, 0)["fontSize"] = 0.5; }, "Invalid structured document font size."},
        {"colour", [&](Json& d) { runAt(d, 0)["color"] = "#FF0000"; }, "Invalid structured document color."},
        {"href too long", [&](Json& d) { runAt(d, 1)["href"] = "https://x.org/" + std::string(2048, 'a'); }, "Invalid link or field metadata."},
        {"href scheme", [&](Json& d) { runAt(d, 1)["href"] = "javascript:alert(1)"; }, "Unsafe hyperlink protocol."},
        {"href two slashes", [&](Json& d) { runAt(d, 1)["href"] = "//evil.example"; }, "Unsafe hyperlink protocol."},
        {"bookmark form", [&](Json& d) { runAt(d, 1)["bookmark"] = "a b"; }, "Invalid bookmark."},
        {"field code", [&](Json& d) { runAt(d, 5)["field"] = "page-number|middle|left"; }, "Invalid document field."},
        {"21 pictures", [&](Json& d) { Json img = blockAt(d, 3); for (int i = 0; i < 20; ++i) { img["id"] = std::string("img") + std::to_string(i); d["blocks"].push_back(img); } },
         "Embedded image count or total size exceeds the safe limit."},
        {"page layout member", [](Json& d) { d["pageLayout"]["zoom"] = nullptr; }, "Invalid page layout."},
        {"page layout missing", [](Json& d) { d["pageLayout"].erase("watermark"); }, "Invalid page layout."},
        {"watermark length", [](Json& d) { d["pageLayout"]["watermark"] = std::string(41, 'W'); }, "Invalid page layout watermark."},
        {"padding inches", [](Json& d) { d["pageLayout"]["padding"] = "1in"; }, "Invalid page margins."},
        {"columns", [](Json& d) { d["pageLayout"]["columnCount"] = "7"; }, "Invalid page columns."},
        {"gutter", [](Json& d) { d["pageLayout"]["gutter"] = "100mm"; }, "Invalid page gutter."},
        {"gutter position", [](Json& d) { d["pageLayout"]["gutterPosition"] = "right"; }, "Invalid page gutter position."},
        {"page colour", [](Json& d) { d["pageLayout"]["backgroundColor"] = "red"; }, "Invalid page color."},
        {"watermark size", [](Json& d) { d["pageLayout"]["watermarkSize"] = "1000"; }, "Invalid watermark size."},
        {"watermark colour", [](Json& d) { d["pageLayout"]["watermarkColor"] = "c0c0c0"; }, "Invalid watermark color."},
        {"watermark transparency", [](Json& d) { d["pageLayout"]["watermarkSemitransparent"] = "yes"; }, "Invalid watermark transparency."},
        {"watermark layout", [](Json& d) { d["pageLayout"]["watermarkLayout"] = "vertical"; }, "Invalid watermark layout."},
        {"unknown operation", [](Json& d) { d["operations"] = Json::array({"bold", "explode"}); }, "Invalid editor operation history."},
        {"repeated operation", [](Json& d) { d["operations"] = Json::array({"bold", "bold"}); }, "Invalid editor operation history."},
        // Order: the page layout is checked before the operations, both before any block.
        {"layout before operations", [](Json& d) { d["operations"] = Json::array({"x"}); d["pageLayout"]["columnCount"] = "0"; },
         "Invalid page columns."},
        {"operations before blocks", [&](Json& d) { d["operations"] = Json::array({"x"}); runAt(d, 0)["bold"] = 1; },
         "Invalid editor operation history."},
    };
    // Each case starts from an untouched validDocument. Comparing the exact message means that a
    // mutation also tripping an earlier check would report that earlier message, and the case
    // would fail.
    for (const Case& c : cases) {
        Json d = validDocument();
        c.change(d);
        const ValidationResult r = validateStructuredDocument(d);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message.toStdString(), c.message) << c.name;
    }
}

TEST(DocumentValidation, AcceptsTheValueFormsTheEditorWrites)
{
    // The forms accepted here sit next to rejected cases: "#FFF2CC" with a hash passes for the
    // page colour where "red" fails, an uppercase scheme passes, "Comic Sans MS" passes where
    // "Comic Sans" fails, and the picture and block counts land exactly on their limits of 20 and
    // 1000.
    const Case accepted[] = {
        {"mailto", [](Json& d) { d["blocks"][1]["runs"][0]["href"] = "mailto:office@example.gov.in"; }, ""},
        {"bookmark link", [](Json& d) { d["blocks"][1]["runs"][0]["href"] = "#bookmark-intro_2"; }, ""},
        {"scheme case", [](Json& d) { d["blocks"][1]["runs"][0]["href"] = "HTTPS://example.org"; }, ""},
        {"Comic Sans MS", [](Json& d) { d["blocks"][0]["runs"][0]["fontFamily"] = "Comic Sans MS"; }, ""},
        {"named colour", [](Json& d) { d["blocks"][0]["runs"][0]["highlight"] = "yellow"; }, ""},
        {"margins", [](Json& d) { d["pageLayout"]["padding"] = "25.4mm 19.1mm 25.4mm 19.1mm"; }, ""},
        {"gutter", [](Json& d) { d["pageLayout"]["gutter"] = "12.7mm"; d["pageLayout"]["gutterPosition"] = "left"; }, ""},
        {"watermark", [](Json& d) { d["pageLayout"]["watermark"] = "CONFIDENTIAL"; d["pageLayout"]["watermarkFont"] = "Calibri";
                                    // Watermark settings are written as strings, including "auto"
                                    // for the size and "true" for transparency. The rejecting
                                    // cases show "1000" and "yes" failing in the same members.
                                    d["pageLayout"]["watermarkSize"] = "auto"; d["pageLayout"]["watermarkColor"] = "C0C0C0";
                                    d["pageLayout"]["watermarkSemitransparent"] = "true"; d["pageLayout"]["watermarkLayout"] = "diagonal"; }, ""},
        {"page colour with hash", [](Json& d) { d["pageLayout"]["backgroundColor"] = "#FFF2CC"; }, ""},
        {"local asset", [](Json& d) { d["blocks"][3]["attrs"]["src"] = "asset:vidhara-mark"; d["blocks"][3]["attrs"]["localAsset"] = true; }, ""},
        {"20 pictures", [](Json& d) { Json img = d["blocks"][3]; for (int i = 0; i < 19; ++i) { img["id"] = std::string("img") + std::to_string(i); d["blocks"].push_back(img); } }, ""},
        {"1000 blocks", [](Json& d) { Json b = d["blocks"][0]; for (int i = 0; i < 994; ++i) { b["id"] = std::string("p") + std::to_string(i); d["blocks"].push_back(b); } }, ""},
    };
    // On failure the validator's message is printed, showing which check refused a form meant to
    // be accepted.
    for (const Case& c : accepted) {
        Json d = validDocument();
        c.change(d);
        const ValidationResult r = validateStructuredDocument(d);
        EXPECT_TRUE(r.ok) << c.name << ": " << r.message.toStdString();
    }
}

TEST(DocumentValidation, RejectsAnOversizedJsonText)
{
    // 20,000 runs of short text stay under the text limit but their JSON passes two million characters.
    Json d = validDocument();
    // The list item's runs are replaced, and its existing href and bookmark checks apply to each
    // new run.
    Json& b = d["blocks"][1];
    Json many = Json::array();
    for (int i = 0; i < 4500; ++i)
        many.push_back(run("x", {{"href", "https://example.org/" + std::string(400, 'p')}}));
    b["runs"] = many;
    const ValidationResult r = validateStructuredDocument(d);
    EXPECT_FALSE(r.ok);
    // This is the same message as the "text over a million" case, so the text-length limit and the
    // JSON-size limit report identically.
    EXPECT_EQ(r.message, "Structured document is too large.");
}
