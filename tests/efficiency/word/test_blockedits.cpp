/*
 * Tests the structured Word document model and its block-edit helpers. documentFromJson and
 * documentToJson are checked to round-trip a snapshot, including a pageLayout key the model has no
 * field for. Each edit helper is then applied to a two-block sample, and the const input is
 * checked afterwards to show it was not changed. The edits are chained, each taking the document
 * the previous one returned, so later assertions depend on earlier steps such as the table landing
 * at index 1.
 */
#include "efficiency/word/blockedits.h"
#include "efficiency/word/documentvalidation.h"

#include "wordfixtures.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::word;
using lekhora::efficiency::toJsonText;

namespace {

// Block 0 holds one bold 11-character run "Hello world", which the split offsets below rely on.
// Block 1 holds one plain run "Second".
StructuredDocument sample()
{
    return documentFromJson(test::document({test::paragraph({test::run("Hello world", {{"bold", true}})}),
                                            test::paragraph({test::run("Second")})}));
}

} // namespace

TEST(StructuredDocument, RoundTripsTheSnapshotForm)
{
    // The run carries an underline thickness, a null charScale and a link, and the paragraph
    // carries attrs and "justify" alignment, so the round trip covers optional, null and nested
    // values.
    const Json json = test::document({test::paragraph({test::run("x", {{"underlineStyle", "thick"}, {"underlineThickness", 3},
                                                                       {"charScale", nullptr}, {"href", "https://a.example"}})},
                                                      Json::parse(R"({"lineHeight":"1.5","lineNumbers":false})"), "justify")});
    // The gutter key is added only to the raw JSON, so equal text after documentToJson shows the
    // unmodelled pageLayout key is carried through rather than dropped.
    Json withExtras = json;
    withExtras["pageLayout"]["gutter"] = "12.7mm";
    const StructuredDocument d = documentFromJson(withExtras);
    EXPECT_EQ(toJsonText(documentToJson(d)), toJsonText(withExtras));
    EXPECT_EQ(d.blocks[0].runs[0].underlineThickness, 3);
    // A JSON null charScale reads back as an empty optional, not as zero.
    EXPECT_FALSE(d.blocks[0].runs[0].charScale.has_value());
    EXPECT_TRUE(validateStructuredDocument(documentToJson(d)).ok);
    // Two default runs that differ only in text compare equal, so sameFormatting ignores text,
    // while one kerning flag is enough to make them differ.
    word::Run a;
    word::Run b;
    b.text = "other";
    EXPECT_TRUE(a.sameFormatting(b));
    b.kerningEnabled = true;
    EXPECT_FALSE(a.sameFormatting(b));
}

TEST(BlockEdits, ReturnNewDocumentsAndLeaveTheInputAlone)
{
    const StructuredDocument d = sample();
    // Moving block 0 by +1 puts "Second" first, yet d still starts with "Hello world", so the
    // helper returns a changed copy.
    const StructuredDocument moved = moveBlock(d, 0, +1);
    EXPECT_EQ(moved.blocks[0].runs[0].text, "Second");
    EXPECT_EQ(d.blocks[0].runs[0].text, "Hello world");
    EXPECT_EQ(moveBlock(d, 0, -1).blocks[0].runs[0].text, "Hello world");   // no change at the top

    // The id is "block-" followed by the two numeric arguments joined by a hyphen. A new table
    // starts as 2×2 empty cells with a matching 2×2 grid of empty format objects.
    const Block table = newBlock("table", 1700000000000, 1);
    EXPECT_EQ(table.id, "block-1700000000000-1");
    EXPECT_EQ(toJsonText(table.attrs), R"({"rows":[["",""],["",""]],"cellFormats":[[{},{}],[{},{}]]})");
    // Only a list item gets a default listStyle; a paragraph gets no such key at all.
    EXPECT_EQ(newBlock("list-item", 1, 2).attrs["listStyle"], "bullet");
    EXPECT_FALSE(newBlock("paragraph", 1, 3).attrs.contains("listStyle"));

    // Index 1 puts the table between the two paragraphs, so it is block 1 in every table edit that
    // follows.
    StructuredDocument t = insertBlock(d, table, 1);
    ASSERT_EQ(t.blocks.size(), 3u);
    t = setCellText(t, 1, 1, 1, "Pune");
    t = mergeCellFormat(t, 1, 0, 0, Json::parse(R"({"bold":true})"));
    // Going to 3 rows by 1 column keeps only column 0: the bold format on cell (0,0) survives,
    // "Pune" in cell (1,1) is lost, and the new row gets an empty string and an empty format.
    t = resizeTable(t, 1, 3, 1);
    EXPECT_EQ(toJsonText(t.blocks[1].attrs["rows"]), R"([[""],[""],[""]])");
    EXPECT_EQ(toJsonText(t.blocks[1].attrs["cellFormats"]), R"([[{"bold":true}],[{}],[{}]])");
    // Growing back to 2×2 pads with empty cells; the text dropped by the shrink does not come
    // back.
    t = resizeTable(t, 1, 2, 2);
    EXPECT_EQ(toJsonText(t.blocks[1].attrs["rows"]), R"([["",""],["",""]])");
    // With no index, insertBlock appends at the end.
    EXPECT_EQ(insertBlock(d, table).blocks.back().id, table.id);

    // Offset 5 splits "Hello world" into "Hello" and " world", and both halves keep the bold
    // formatting.
    StructuredDocument r = splitRun(d, 0, 0, 5);
    ASSERT_EQ(r.blocks[0].runs.size(), 2u);
    EXPECT_EQ(r.blocks[0].runs[0].text, "Hello");
    EXPECT_EQ(r.blocks[0].runs[1].text, " world");
    EXPECT_TRUE(r.blocks[0].runs[1].bold);
    // Offsets 0 and 11 (the run's length) lie on the run's edges, so no split happens.
    EXPECT_EQ(splitRun(d, 0, 0, 0).blocks[0].runs.size(), 1u);    // only strictly inside
    EXPECT_EQ(splitRun(d, 0, 0, 11).blocks[0].runs.size(), 1u);
    r = mergeRun(r, 0, 1, Json::parse(R"({"italic":true,"color":"FF0000"})"));
    EXPECT_TRUE(r.blocks[0].runs[1].italic);
    EXPECT_EQ(r.blocks[0].runs[1].color, "FF0000");
    r = appendRun(r, 1);
    EXPECT_EQ(r.blocks[1].runs.back().text, "New text");
    // Block 1 holds "Second" and "New text"; deleting both leaves one empty run rather than none.
    r = deleteRun(deleteRun(r, 1, 0), 1, 0);
    ASSERT_EQ(r.blocks[1].runs.size(), 1u);
    EXPECT_EQ(r.blocks[1].runs[0].text, "");                     // never zero runs
    // Block 9 does not exist; the call still returns a document with the same number of blocks
    // instead of failing.
    EXPECT_EQ(setRunText(r, 9, 0, "x").blocks.size(), r.blocks.size());

    StructuredDocument p = mergePageLayout(d, Json::parse(R"({"maxWidth":"794px","watermark":"DRAFT"})"));
    EXPECT_EQ(p.pageLayout.maxWidth, "794px");
    EXPECT_EQ(p.pageLayout.watermark, "DRAFT");
    // The calls nest from the inside out, all on block 1: type first, then alignment, then the
    // attrs merge.
    p = mergeBlockAttrs(setBlockAlignment(setBlockType(p, 1, "list-item"), 1, "center"), 1,
                        Json::parse(R"({"listStyle":"decimal"})"));
    EXPECT_EQ(p.blocks[1].type, "list-item");
    EXPECT_EQ(p.blocks[1].alignment, "center");
    EXPECT_EQ(p.blocks[1].attrs["listStyle"], "decimal");
    EXPECT_EQ(deleteBlock(p, 0).blocks.size(), 1u);
}
