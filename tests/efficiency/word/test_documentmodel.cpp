/*
 * Tests the conversion and normalisation helpers behind the Word editor: legacy working matter
 * turned into a schema-2 document, canonical measurement text, script-style regular expressions
 * run through Qt, and capability profiles read in two forms. Each test feeds literal JSON or
 * table-driven cases and compares exact output. Key order, number formatting and
 * null-versus-missing are therefore all part of what is checked.
 */
#include "efficiency/word/capabilityprofile.h"
#include "efficiency/word/ecmaregex.h"
#include "efficiency/word/measurement.h"
#include "efficiency/word/ribboncommands.h"
#include "efficiency/word/workingmatter.h"

#include <gtest/gtest.h>

using namespace lekhora::word;
using lekhora::efficiency::toJsonText;

TEST(WorkingMatter, ConvertsParagraphsListsAndTables)
{
    // Four paragraph kinds: a fully formatted paragraph, a list item with no font fields, a table
    // whose second row is short, and a paragraph with an empty runs array.
    const Json wm = Json::parse(R"({"schemaVersion":"1","language":"English","paragraphs":[
      {"id":"matter-p-1","type":"paragraph","alignment":"center","leftIndent":0.5,"rightIndent":0,"lineSpacing":1.15,
       "spaceBefore":6,"spaceAfter":8,"listGroup":null,"paragraphNumber":1,
       "runs":[{"text":"Notice","bold":true,"italic":false,"underline":false,"strike":false,"fontFamily":"Arial",
                "fontSize":14,"color":"FF0000","highlight":null}]},
      {"id":"matter-p-2","type":"list-item","alignment":"left","numbered":false,"listGroup":"list-1","paragraphNumber":2,
       "runs":[{"text":"First point"}]},
      {"id":"matter-p-3","type":"table","rows":[["\n Name ","Age"],["Asha"]],"cellFonts":[["Arial","Arial"],["Arial"]]},
      {"id":"matter-p-4","type":"paragraph","paragraphNumber":4,"runs":[]}],
      "formattingSummary":{},"warnings":[]})");
    const ConversionResult r = workingMatterToDocument(wm);
    ASSERT_TRUE(r.document);
    const Json& d = *r.document;
    // Ids come from position ("block-0"), not from "matter-p-1". Indents become inches and spacing
    // becomes points. Unset run fields are filled with false or null, and the attrs gain
    // lineNumbers and dropCap set to false.
    EXPECT_EQ(toJsonText(d["blocks"][0]),
              R"({"id":"block-0","type":"paragraph","alignment":"center","runs":[{"text":"Notice","bold":true,"italic":false,"underline":false,"strike":false,"superscript":false,"subscript":false,"fontFamily":"Arial","fontSize":14,"color":"FF0000","highlight":null,"doubleStrike":false,"href":null,"bookmark":null,"field":null}],"attrs":{"marginLeft":"0.5in","marginRight":"0in","lineHeight":"1.15","marginTop":"6pt","marginBottom":"8pt","lineNumbers":false,"dropCap":false}})");
    // A list item with numbered false gets the bullet style.
    EXPECT_EQ(toJsonText(d["blocks"][1]["attrs"]), R"({"listStyle":"bullet"})");
    // A run with no fontFamily gets null.
    EXPECT_EQ(d["blocks"][1]["runs"][0]["fontFamily"], nullptr);
    const Json& table = d["blocks"][2];
    // The short row is padded with an empty cell to width 2, and cellFonts is not carried into
    // attrs.
    EXPECT_EQ(toJsonText(table["attrs"]), R"({"rows":[["\n Name ","Age"],["Asha",""]]})");
    ASSERT_EQ(table["runs"].size(), 1u);
    // The table's single run holds the cell texts separated by single spaces, each cell's own
    // whitespace kept as it is.
    EXPECT_EQ(table["runs"][0]["text"], "\n Name  Age Asha ");
    EXPECT_EQ(table["alignment"], "left");
    // A missing lineSpacing gives lineHeight "1", and an empty runs array still yields one run.
    EXPECT_EQ(d["blocks"][3]["attrs"]["lineHeight"], "1");
    EXPECT_EQ(d["blocks"][3]["runs"].size(), 1u);
    EXPECT_EQ(toJsonText(d["pageLayout"]),
              R"({"padding":null,"maxWidth":null,"aspectRatio":null,"columnCount":null,"backgroundColor":null,"border":null,"watermark":null})");
    // savedAt is fixed, which keeps converted output the same from run to run.
    EXPECT_EQ(d["savedAt"], "1970-01-01T00:00:00.000Z");
    EXPECT_TRUE(d["operations"].empty());
}

TEST(WorkingMatter, PassesSchemaTwoThroughAndFailsOnAnythingElse)
{
    // A schema-2 document comes back unchanged.
    const Json doc = Json::parse(R"({"schemaVersion":"2","blocks":[],"pageLayout":{},"operations":[],"savedAt":"x"})");
    EXPECT_EQ(*workingMatterToDocument(doc).document, doc);
    // A top-level array, an object with no paragraphs, a non-array paragraphs value and a
    // non-object paragraph all fail with the same message. The WithDefaults variant returns empty
    // blocks and pageLayout for them instead.
    for (const char* bad : {"[]", "{}", R"({"paragraphs":"x"})", R"({"paragraphs":[5]})"}) {
        const ConversionResult r = workingMatterToDocument(Json::parse(bad));
        EXPECT_FALSE(r.document) << bad;
        EXPECT_EQ(r.error, "Attempt original document cannot be converted");
        const Json empty = workingMatterToDocumentWithDefaults(Json::parse(bad));
        EXPECT_TRUE(empty["blocks"].empty());
        EXPECT_TRUE(empty["pageLayout"].empty());
    }
    const Json full = workingMatterToDocumentWithDefaults(Json::parse(R"({"paragraphs":[{"type":"paragraph","runs":[{"text":"a"}]}]})"));
    const Json& run = full["blocks"][0]["runs"][0];
    // The WithDefaults form fills every run field, giving 29 keys, for example charScale 100.
    EXPECT_EQ(run.size(), 29u);
    EXPECT_EQ(run["charScale"], 100);
    EXPECT_EQ(run["underlineWordsOnly"], false);
}

TEST(Measurement, CanonicalLengthsAndLineHeights)
{
    struct Case {
        Json value;
        MeasurementKind kind;
        const char* expected;   // null: refused
    };
    const auto L = MeasurementKind::Length;
    const auto H = MeasurementKind::LineHeight;
    // Lengths become points: 0.3in × 72 = 21.6pt, 16px × 0.75 = 12pt, and 1.5cm × 72 / 2.54 ≈
    // 42.519685pt, to at most six decimals. A bare "12" and em units are refused, while "0", null
    // and "" give 0pt. Line heights are plain numbers with trailing zeros and tiny float error
    // trimmed; "-0" becomes "0" and a points value is refused.
    const Case cases[] = {
        {"0.3in", L, "21.6pt"},      {"1.5cm", L, "42.519685pt"}, {"0.4843in", L, "34.8696pt"}, {"16px", L, "12pt"},
        {"10mm", L, "28.346457pt"},  {"12pt", L, "12pt"},         {"0", L, "0pt"},              {"0in", L, "0pt"},
        {nullptr, L, "0pt"},         {"", L, "0pt"},              {"-0.25in", L, "-18pt"},      {"12", L, nullptr},
        {"3em", L, nullptr},         {"abc", L, nullptr},         {"1.15", H, "1.15"},          {"2.50", H, "2.5"},
        {1.1500000001, H, "1.15"},   {nullptr, H, "1"},           {"24pt", H, nullptr},         {"-0", H, "0"},
    };
    for (const Case& c : cases) {
        const auto r = normaliseMeasurement(c.value, c.kind);
        if (c.expected)
            EXPECT_EQ(r.value_or("<refused>"), QString::fromLatin1(c.expected)) << c.value.dump();
        else
            EXPECT_FALSE(r.has_value()) << c.value.dump();
    }
    // Font sizes round to the nearest half point: 11.3 gives 11.5 and 10.74 gives 10.5.
    EXPECT_EQ(roundFontSize(11.3), 11.5);
    EXPECT_EQ(roundFontSize(10.74), 10.5);
    // Hex 0E, 74, 90 gives 14, 116, 144; a colour name is refused.
    EXPECT_EQ(rgbText("#0E7490").value(), "rgb(14, 116, 144)");
    EXPECT_FALSE(rgbText("teal").has_value());
}

TEST(EcmaRegex, TranslatesTheScriptGrammar)
{
    struct Case {
        const char* pattern;
        const char* subject;
        bool expected;
    };
    const Case cases[] = {
        {"^\\u0915", "\u0915\u093e", true},           // \uXXXX
        {"\\u{915}", "\u0915", true},
        {"^2(\\.0+)?$", "2.00", true},
        {"^2$", "2\n", false},                         // $ is the very end
        {"a.b", "a\nb", false},                       // . stops at line breaks
        {"[^]", "\n", true},
        {"x[]", "x", false},
        {"^\\s$", "\u00a0", true},                     // script white space includes no-break space
        {"^\\S+$", "ab\u00a0", false},
        {"^(?!FF0000$)", "FF0000", false},
        {"(?<=rs\\. )\\d+", "Rs. 500", true},
        {"^calibri$", "CALIBRI", true},
        {"\\d", "\u0967", false},                      // \d stays ASCII
        {"\\/", "a/b", true},
        {"[[]", "[", true},
    };
    for (const Case& c : cases) {
        const auto r = ecmaSearch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.subject));
        // An empty result means the pattern could not be used, and the failure message prints the
        // translated pattern.
        ASSERT_TRUE(r.has_value()) << c.pattern << " -> " << translateEcmaPattern(QString::fromUtf8(c.pattern)).toStdString();
        EXPECT_EQ(*r, c.expected) << c.pattern;
    }
    EXPECT_FALSE(ecmaPatternCompiles("(unclosed"));
    // A 200,000-character subject with a backtracking pattern neither overflows nor hangs.
    const QString longRun(200000, QLatin1Char('a'));
    // Only that some result comes back is checked here, not whether the string matched.
    EXPECT_TRUE(ecmaSearch("^(a|b)*$", longRun).has_value());
    // The nested quantifier may give no result or false; value_or treats both as no match.
    EXPECT_EQ(ecmaSearch("^(?:a+)+b", longRun + QLatin1Char('c')).value_or(false), false);
}

TEST(CapabilityProfile, ReadsBothFormsAndClampsSizes)
{
    // There are 75 command ids, and "thumbnails" is not among them.
    EXPECT_EQ(commandIds().size(), 75);
    EXPECT_TRUE(isKnownCommand("pageBorders"));
    EXPECT_FALSE(isKnownCommand("thumbnails"));
    const CapabilityProfile full = fullCapabilityProfile();
    EXPECT_TRUE(full.isCommandAvailable("bold"));
    EXPECT_EQ(full.fonts.size(), 55);

    // The schema-2 form has tab objects with enabled flags and per-group option flags. The unknown
    // font is dropped and the duplicate Arial collapsed. A minimum of 20 above a maximum of 10
    // raises the maximum to 20.
    const CapabilityProfile p = readCapabilityProfile(Json::parse(R"({"schemaVersion":"2",
        "tabs":{"Design":{"enabled":false,"groups":{}},"Home":{"enabled":true,"groups":{"font":{"enabled":true,"options":{"bold":false}}}}},
        "fonts":["Comic Sans","Arial","Arial"],"fontSizeMin":20,"fontSizeMax":10})"));
    EXPECT_FALSE(p.isTabEnabled("Design"));
    EXPECT_FALSE(p.isCommandAvailable("watermark"));
    // Bold is switched off by its option flag, while italic, not listed under the enabled Home
    // font group, stays available.
    EXPECT_FALSE(p.isCommandAvailable("bold"));
    EXPECT_TRUE(p.isCommandAvailable("italic"));
    EXPECT_EQ(p.fonts, QStringList{"Arial"});
    EXPECT_EQ(p.fontSizeMin, 20);
    EXPECT_EQ(p.fontSizeMax, 20);
    // When no listed font is known, the full list of 55 fonts is used.
    EXPECT_EQ(readCapabilityProfile(Json::parse(R"({"schemaVersion":"2","fonts":["Nope"]})")).fonts.size(), 55);

    // The older form lists tabs and commands. "justifyCenter" makes alignCenter available,
    // commands not listed are unavailable, and Design is not enabled even though it is listed.
    const CapabilityProfile old = readCapabilityProfile(Json::parse(R"({"tabs":["Home","Design"],"commands":["bold","justifyCenter"]})"));
    EXPECT_TRUE(old.isCommandAvailable("bold"));
    EXPECT_TRUE(old.isCommandAvailable("alignCenter"));
    EXPECT_FALSE(old.isCommandAvailable("italic"));
    EXPECT_FALSE(old.isTabEnabled("Design"));
    EXPECT_FALSE(old.isCommandAvailable("insertTable"));

    // Writing the full profile gives the schema-2 form, and reading that back keeps commands
    // available.
    const Json written = capabilityProfileToJson(full);
    EXPECT_EQ(written["schemaVersion"], "2");
    EXPECT_EQ(written["tabs"]["Home"]["groups"]["font"]["options"]["bold"], true);
    EXPECT_EQ(written["fontSizeMax"], 1638);
    EXPECT_TRUE(readCapabilityProfile(written).isCommandAvailable("twoPages"));
}
