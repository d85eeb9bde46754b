/*
 * Checks the sheet model: range text and column letters, border codes and presets, row and column
 * shifts that move cells and merges, merge regions and sheet extent, and opening, upgrading,
 * streaming and validating sheet documents. Positions are written {row, column} with rows counted
 * from 1 and columns from 0. Rectangles are {top, left, bottom, right}. Several tests show the
 * limits: 500 rows and columns up to Z. The streaming test requires readSheetRecord followed by
 * openSheetDocument or documentFromSnapshot to give the same JSON as the tree-based path.
 */
#include "sheetfixture.h"

#include "efficiency/sheet/bordercode.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/sheet/sheetoperations.h"
#include "efficiency/sheet/sheetvalidation.h"
#include "storage/jsonreader.h"

#include <gtest/gtest.h>

using namespace lekhora::sheet;
using namespace lekhora::sheet::test;
using nlohmann::ordered_json;

TEST(SheetModel, Ranges)
{
    // Normalising puts the corners in order, reduces a one-cell range to one address, and strips
    // "$" and case.
    EXPECT_EQ(normaliseRangeText(u"B2:A1"), QStringLiteral("A1:B2"));
    EXPECT_EQ(normaliseRangeText(u"B2:B2"), QStringLiteral("B2"));
    EXPECT_EQ(normaliseRangeText(u"$s$6"), QStringLiteral("S6"));
    // A1000 is refused because row 1000 is past the 500-row limit that the shift and validation
    // tests also show.
    EXPECT_FALSE(normaliseRangeText(u"A1000"));
    // Columns are zero-based, so AA is 26 and index 25 is Z.
    EXPECT_EQ(columnIndex(u"AA"), 26);
    EXPECT_EQ(columnLetters(25), QStringLiteral("Z"));
}

TEST(SheetModel, BorderCodes)
{
    // Each of the three letters gives a thin edge on the first four positions. Position 4 stays
    // empty.
    auto box = readBorderCode(QStringLiteral("xyz"));
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(box[e]->style, QStringLiteral("thin"));
    EXPECT_FALSE(box[4]);
    // The tests show that an uppercase letter reads as medium, a trailing "=" as double, and "@"
    // adds a colour that is written back in uppercase.
    EXPECT_EQ(readBorderCode(QStringLiteral("T"))[0]->style, QStringLiteral("medium"));
    EXPECT_EQ(readBorderCode(QStringLiteral("b="))[2]->style, QStringLiteral("double"));
    const auto red = readBorderCode(QStringLiteral("tB@ff0000"));
    EXPECT_EQ(red[2]->color, QStringLiteral("FF0000"));
    EXPECT_EQ(writeBorderCode(red), QStringLiteral("tB@FF0000"));
    CellBorders all;
    for (int e = 0; e < 6; ++e)
        all[e] = BorderEdge{QStringLiteral("dashDotDot"), QStringLiteral("123456")};
    EXPECT_EQ(writeBorderCode(all), QStringLiteral("t^r^b^l^u^d^"));   // colours dropped past 50 characters
    // Borders with no edges set produce no code at all, not an empty string.
    EXPECT_FALSE(writeBorderCode(CellBorders{}));

    CellStore s;
    // The rectangle {1, 0, 2, 1} is A1:B2. The "outside" preset gives A1 its top and left edges
    // and B2 its right and bottom edges.
    applyBorderPreset(s, {1, 0, 2, 1}, QStringLiteral("outside"));
    EXPECT_EQ(*s.find({1, 0})->border, QStringLiteral("tl"));
    EXPECT_EQ(*s.find({2, 1})->border, QStringLiteral("rb"));
    // thickBottom changes B2's bottom edge to medium ("B") and keeps its right edge.
    applyBorderPreset(s, {1, 0, 2, 1}, QStringLiteral("thickBottom"));
    EXPECT_EQ(*s.find({2, 1})->border, QStringLiteral("rB"));
    // Top reads as thin. insideH has no value because nothing lies between rows 1 and 2.
    const BorderPositions read = readSelectionBorders(s, {1, 0, 2, 1});
    EXPECT_EQ(read.at(QStringLiteral("top"))->style, QStringLiteral("thin"));
    EXPECT_FALSE(read.at(QStringLiteral("insideH")).has_value());
    // A default BorderEdge on insideV adds the edge between columns A and B, so A1 gains "r".
    applyBorderPositions(s, {1, 0, 2, 1}, {{QStringLiteral("insideV"), BorderEdge{}}});
    EXPECT_EQ(*s.find({1, 0})->border, QStringLiteral("trl"));
}

TEST(SheetModel, ShiftsMoveCellsAndMerges)
{
    CellStore s = sheetOf({{"A4", "x"}, {"A5", "y"}, {"B6", "=A4"}, {"C500", "last"}});
    QStringList merges{QStringLiteral("A5:C5"), QStringLiteral("A4:C6")};
    // Removing row 5 drops the merge A5:C5, shrinks A4:C6 to A4:C5, and moves B6 up to B5.
    shiftRows(s, merges, 5, -1);
    EXPECT_EQ(merges, QStringList{QStringLiteral("A4:C5")});
    EXPECT_EQ(s.find({5, 1})->formula, QStringLiteral("=A4"));   // formulas are not rewritten
    EXPECT_EQ(s.find({5, 0}), nullptr);

    QStringList m2{QStringLiteral("A4:C6")};
    // Inserting at row 4 moves the whole merge down one row. Inserting at row 5, inside the merge,
    // makes it one row taller.
    shiftRows(s, m2, 4, +1);
    EXPECT_EQ(m2, QStringList{QStringLiteral("A5:C7")});
    QStringList m3{QStringLiteral("A4:C6")};
    CellStore t = sheetOf({{"C500", "last"}});
    shiftRows(t, m3, 5, +1);
    EXPECT_EQ(m3, QStringList{QStringLiteral("A4:C7")});
    EXPECT_TRUE(t.isEmpty());   // row 500 pushed off the sheet

    QStringList m4{QStringLiteral("Y1:Z2")};
    CellStore u;
    // Inserting a column at A pushes Y1:Z2 against the last column, so the merge is cut to Z1:Z2.
    shiftColumns(u, m4, 0, +1);
    EXPECT_EQ(m4, QStringList{QStringLiteral("Z1:Z2")});
}

TEST(SheetModel, MergeRegionExtent)
{
    CellStore s = sheetOf({{"A1", "T"}, {"B1", "x"}, {"B2", "1"}, {"C3", "2"}, {"F9", "far"}});
    QStringList merges;
    // A one-cell rectangle is not merged.
    EXPECT_FALSE(mergeCells(s, merges, {1, 0, 1, 0}, false, true).merged);
    // Merging A1:C1 keeps A1's "T", clears B1's value and reports the discard. The test expects C1
    // to be centred.
    const MergeResult r = mergeCells(s, merges, {1, 0, 1, 2}, false, true);
    EXPECT_TRUE(r.merged);
    EXPECT_TRUE(r.valuesDiscarded);
    EXPECT_TRUE(s.find({1, 1})->value.isNull());
    EXPECT_EQ(s.find({1, 2})->align, QStringLiteral("center"));
    EXPECT_EQ(merges, QStringList{QStringLiteral("A1:C1")});
    // The rectangle B1:B2 grows to A1:C2 so that it covers the merge A1:C1.
    EXPECT_EQ(expandOverMerges(merges, {1, 1, 2, 1}), (CellRect{1, 0, 2, 2}));
    // Starting from B2, the region spans the filled block A1:C3. The isolated F9 stays outside it.
    EXPECT_EQ(currentRegion(s, {2, 1}), (CellRect{1, 0, 3, 2}));
    ordered_json settings = {{"printArea", "$A$1:$H$12"}};
    // The print area up to H12 sets the extent to 12 rows and 8 columns, above the 2×2 minimum
    // passed in.
    const Extent e = sheetExtent(s, merges, settings, 2, 2);
    EXPECT_EQ(e.rows, 12);
    EXPECT_EQ(e.cols, 8);
}

TEST(SheetDocument, OpenUpgradeAndStart)
{
    // A version "2" document opens with no merges and gridlines on, and is written back as version
    // "3".
    ordered_json v2 = {{"schemaVersion", "2"}, {"rows", 3}, {"cols", 2}, {"cells", ordered_json::object()},
                       {"operations", ordered_json::array()}, {"savedAt", "2024-01-01T00:00:00.000Z"}};
    const auto doc = openSheetDocument(v2);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->merges.isEmpty());
    EXPECT_EQ(doc->sheet["gridlines"], true);
    EXPECT_EQ(documentToJson(*doc)["schemaVersion"], "3");
    // A numeric schemaVersion with no other keys does not open.
    EXPECT_FALSE(openSheetDocument(ordered_json{{"schemaVersion", 3}}));

    ordered_json snap = {{"schemaVersion", 1}, {"rows", 5}, {"cols", 4},
                         {"cells", {{"B2", {{"value", 1}, {"formula", nullptr}}}, {"A1", {{"value", "t"}}}}},
                         {"merges", {"A1:B1", "junk", 7}}, {"sheet", {{"gridlines", false}}}};
    // A snapshot keeps only well-formed merges and drops its sheet settings. It is written with
    // the 1970 savedAt and passes validation.
    const SheetDocument start = startingDocument(snap);
    EXPECT_EQ(start.merges, QStringList{QStringLiteral("A1:B1")});
    EXPECT_TRUE(start.sheet.empty());
    const ordered_json j = documentToJson(start);
    EXPECT_EQ(j["savedAt"], "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(j["cells"].begin().key(), "B2");   // member order kept
    EXPECT_FALSE(sheetDocumentProblem(j));
}

TEST(SheetDocument, ReadingStraightFromTextGivesWhatTheTreeGives)
{
    // The cell map read into the store as the text is read opens the same document as the text
    // read whole, odd records included: a repeated address (same key or another spelling), a
    // repeated cell map, a cell map that is not a map, cells outside the sheet, and a snapshot.
    const char* texts[] = {
        R"({"schemaVersion":"3","rows":3,"cols":3,"cells":{"B2":{"value":2,"bold":true},"A1":{"value":"t","formula":"=B2"}},"merges":["A1:B1"],"sheet":{"gridlines":false},"operations":["x"],"savedAt":"2024-01-01T00:00:00.000Z"})",
        R"({"schemaVersion":"3","cells":{"A1":{"value":1},"B1":{"value":2},"A1":{"value":3}}})",
        R"({"schemaVersion":"3","cells":{"A1":{"value":1},"$a$1":{"value":2},"B1":{"value":4},"A1":{"value":3}}})",
        R"({"schemaVersion":"3","cells":{"A1":{"value":1}},"rows":2,"cells":{"C3":{"value":5}}})",
        R"({"schemaVersion":"3","cells":{"A1":{"value":1}},"cells":[1,2]})",
        R"({"schemaVersion":"2","cells":{"ZZ9":{"value":1},"A600":{"value":2},"note":{"value":3},"B2":7}})",
        R"({"schemaVersion":1,"rows":4,"cols":4,"cells":{"D4":{"value":4},"A1":{"value":1}},"merges":["A1:B1","junk"]})",
    };
    for (const char* text : texts) {
        // Each text is read twice, once as a whole tree and once straight into a SheetRecord, and
        // both readings must succeed.
        const std::optional<ordered_json> tree = lekhora::storage::readJsonText(std::string_view(text));
        ASSERT_TRUE(tree) << text;
        std::optional<SheetRecord> record = readSheetRecord(text);
        ASSERT_TRUE(record) << text;
        // A string schemaVersion takes the document path. A numeric one takes the snapshot path.
        // Both are compared as serialised JSON.
        if ((*tree)["schemaVersion"].is_string()) {
            const std::optional<SheetDocument> expected = openSheetDocument(*tree);
            const std::optional<SheetDocument> read = openSheetDocument(std::move(*record));
            ASSERT_EQ(read.has_value(), expected.has_value()) << text;
            EXPECT_EQ(documentToJson(*read), documentToJson(*expected)) << text;
        } else {
            EXPECT_EQ(documentToJson(documentFromSnapshot(std::move(*record))), documentToJson(documentFromSnapshot(*tree)))
                << text;
        }
    }
    // Truncated text and 300 levels of nesting are both refused by the record reader.
    EXPECT_FALSE(readSheetRecord(R"({"schemaVersion":"3","cells":{"A1":{"value":1})"));
    EXPECT_FALSE(readSheetRecord(R"({"cells":{"A1":)" + std::string(300, '[') + std::string(300, ']') + "}}"));
}

TEST(SheetDocument, ValidationChecksInOrder)
{
    // The base document sets every cell key, including the null ones, and is valid. Each case
    // spoils one thing and expects the problem message to name it.
    auto base = [] {
        return ordered_json{{"schemaVersion", "3"}, {"rows", 2}, {"cols", 2},
                            {"cells", {{"A1", {{"value", 1}, {"formula", nullptr}, {"bold", false}, {"italic", false},
                                               {"underline", false}, {"fontColor", nullptr}, {"fillColor", "ff0000"},
                                               {"border", nullptr}, {"numberFormat", nullptr}, {"align", nullptr}}}}},
                            {"merges", ordered_json::array()}, {"sheet", ordered_json::object()},
                            {"operations", {"bold"}}, {"savedAt", "2024-05-01T10:00:00.000Z"}};
    };
    EXPECT_FALSE(sheetDocumentProblem(base()));
    // fragment is text that the message must contain, so each case shows which check reported the
    // fault.
    struct Case {
        std::function<void(ordered_json&)> spoil;
        const char* fragment;
    } cases[] = {
        {[](ordered_json& d) { d["schemaVersion"] = 3; }, "schemaVersion"},
        {[](ordered_json& d) { d["extra"] = 1; }, "unknown key"},
        {[](ordered_json& d) { d["rows"] = 501; }, "rows"},
        {[](ordered_json& d) { d["operations"] = {std::string(61, 'x')}; }, "operations entry"},
        {[](ordered_json& d) { d["savedAt"] = "yesterday"; }, "savedAt"},
        {[](ordered_json& d) { d["merges"] = {"a1:b2"}; }, "merged range"},
        {[](ordered_json& d) { d["sheet"] = {{"zoom", 5}}; }, "zoom"},
        {[](ordered_json& d) { d["cells"]["a2"] = d["cells"]["A1"]; }, "a2"},
        {[](ordered_json& d) { d["cells"]["A1"]["formula"] = "=Sheet1!A1"; }, "formula"},
        {[](ordered_json& d) { d["cells"]["A1"]["formula"] = "=" + std::string(201, '1'); }, "formula"},
        {[](ordered_json& d) { d["cells"]["A1"].erase("align"); }, "align"},
        {[](ordered_json& d) { d["cells"]["A1"]["fillColor"] = "red"; }, "fillColor"},
        {[](ordered_json& d) { d["cells"]["A1"]["value"] = true; }, "value"},
    };
    for (const Case& c : cases) {
        ordered_json d = base();
        c.spoil(d);
        const auto problem = sheetDocumentProblem(d);
        ASSERT_TRUE(problem) << c.fragment;
        EXPECT_TRUE(problem->contains(QLatin1String(c.fragment))) << problem->toStdString();
    }
    ordered_json v2 = base();
    v2["schemaVersion"] = "2";
    EXPECT_TRUE(sheetDocumentProblem(v2));   // merges and sheet belong to version 3
    // Known operation names are kept, "formula:" entries included, and unknown ones such as "hack"
    // are dropped.
    EXPECT_EQ(filterOperations({QStringLiteral("bold"), QStringLiteral("formula:SUM"), QStringLiteral("hack")}),
              (QStringList{QStringLiteral("bold"), QStringLiteral("formula:SUM")}));
}

// What a candidate types is checked where it is entered, so the document stays markable.
TEST(SheetDocument, EntryChecks)
{
    // A comparison with quoted text is allowed. Refused are a semicolon separator, single quotes,
    // a non-ASCII text literal, an underscore name, an error literal and a trailing "!".
    EXPECT_FALSE(formulaEntryProblem(QStringLiteral("=IF(A1>=40,\"Pass\",\"Fail\")")));
    for (const char* bad : {"=A1;B1", "='x'", "=\"नमस्ते\"", "=my_name", "=#REF!+1", "=A1!"})
        EXPECT_TRUE(formulaEntryProblem(QString::fromUtf8(bad))) << bad;
    CellRecord r;
    // A comment of 501 characters is a problem, and a short one is not.
    r.comment = QString(501, u'c');
    EXPECT_TRUE(cellProblem(r));
    r.comment = QStringLiteral("ok");
    EXPECT_FALSE(cellProblem(r));
}
