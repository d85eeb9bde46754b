// The editing surface beside the ribbon: format painter, ruler indents, clipboard formats, zoom
// fits and the view settings kept per attempt.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/ui/documentlayout.h"
#include "efficiency/word/ui/pagedecoration.h"
#include "efficiency/word/ui/pageview.h"
#include "efficiency/word/ui/rulers.h"
#include "efficiency/word/ui/sidepanels.h"
#include "efficiency/word/ui/wordeditor.h"
#include "efficiency/word/ui/zoomdialog.h"
#include "storage/keyvaluestore.h"

#include "../wordfixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace lekhora;
using namespace lekhora::word;
using namespace lekhora::word::test;

namespace {

// An in-memory KeyValueStore over std::map, which lets two editor instances write and then read
// the same view settings. setItem always reports success, and removeItem returns true even for a
// key that is absent.
class MapStore : public storage::KeyValueStore {
public:
    std::optional<QString> getItem(const QString& key) override
    {
        const auto it = items.find(key);
        return it == items.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool setItem(const QString& key, const QString& value) override
    {
        items[key] = value;
        return true;
    }
    // The comma operator runs erase, discards its count and returns true.
    bool removeItem(const QString& key) override { return items.erase(key), true; }
    std::map<QString, QString> items;
};

// The first paragraph is one bold, red, size-16 run and the second is plain, so formatting can be
// copied from the first to the second.
Json twoParagraphs()
{
    return document({paragraph({run("Red title", Json{{"bold", true}, {"color", "FF0000"}, {"fontSize", 16}})}),
                     paragraph({run("plain words here")})});
}

} // namespace

TEST(FormatPainter, CopiesTheSelectionsFormattingOnceOrUntilChosenAgain)
{
    EditorModel model;
    ASSERT_TRUE(model.open(twoParagraphs()));
    model.setCaret({1, 2});
    // With only a caret there is no formatting to copy, so the painter refuses with this message.
    EXPECT_EQ(model.dispatch("formatPainter").message, "Select formatted text first, then choose Format Painter.");

    // Offsets 0 to 3 of block 0 select "Red".
    model.setRange(TextRange({0, 0}, {0, 3}));
    model.dispatch("formatPainter");
    ASSERT_TRUE(model.formatPainterActive());
    model.setCaret({1, 2});   // a plain click paints the word at the click
    EXPECT_EQ(model.dispatch("applyFormatPainter").message, "Formatting applied.");
    EXPECT_FALSE(model.formatPainterActive());
    // Painting at offset 2 of "plain words here" splits the run at the word edges: run 0 is
    // "plain" with the copied bold, colour and size, and run 1 keeps the rest unformatted.
    Json runs = model.snapshot()["blocks"][1]["runs"];
    EXPECT_EQ(runs[0]["text"], "plain");
    EXPECT_EQ(runs[0]["bold"], true);
    EXPECT_EQ(runs[0]["color"], "FF0000");
    EXPECT_EQ(runs[0]["fontSize"], 16);
    EXPECT_EQ(runs[1]["bold"], false);

    model.setRange(TextRange({0, 0}, {0, 3}));
    // A sticky painter stays on after applying, and choosing Format Painter again turns it off.
    model.dispatch("formatPainter", Json::object({{"sticky", true}}));
    // Offsets 12 to 16 of "plain words here" select "here".
    model.setRange(TextRange({1, 12}, {1, 16}));
    EXPECT_EQ(model.dispatch("applyFormatPainter").message, "Formatting applied. Format Painter is still active.");
    EXPECT_TRUE(model.formatPainterActive());
    EXPECT_EQ(model.dispatch("formatPainter").message, "Format Painter turned off.");
    // cancelFormatPainter also ends a one-shot painter that was never applied.
    model.setRange(TextRange({0, 0}, {0, 3}));
    model.dispatch("formatPainter");
    EXPECT_EQ(model.dispatch("cancelFormatPainter").message, "Format Painter cancelled.");
    EXPECT_FALSE(model.formatPainterActive());
}

TEST(Rulers, MarkersSetIndentsInInchesInSixPixelSteps)
{
    EditorModel model;
    ASSERT_TRUE(model.open(twoParagraphs()));
    PageView page(model);
    HorizontalRuler ruler(model, page);
    model.setCaret({1, 0});

    // Inches are stored in points at 72 per inch, so the 0.5 in the ruler produces is written as
    // 36pt.
    ruler.moveMarker(HorizontalRuler::Marker::Left, 50);   // snaps to 48 px = 0.5 in, first line with it
    Json attrs = model.snapshot()["blocks"][1]["attrs"];
    EXPECT_EQ(attrs["marginLeft"], "36pt");
    EXPECT_FALSE(attrs.contains("specialIndentMode") && attrs["specialIndentMode"] != "none");

    // 96 px is 1 in. With the left indent at 0.5 in, the first line sits 0.5 in further in, so the
    // mode is firstLine with 0.5in.
    ruler.moveMarker(HorizontalRuler::Marker::FirstLine, 96);   // first line 0.5 in further in
    attrs = model.snapshot()["blocks"][1]["attrs"];
    EXPECT_EQ(attrs["marginLeft"], "36pt");
    EXPECT_EQ(attrs["specialIndentMode"], "firstLine");
    EXPECT_EQ(attrs["specialIndentAmount"], "0.5in");

    // Both the left indent and the first line are now at 96 px, which gives a margin of 1 in
    // (72pt) and no special indent.
    ruler.moveMarker(HorizontalRuler::Marker::Hanging, 96);     // the other lines follow: no special indent
    attrs = model.snapshot()["blocks"][1]["attrs"];
    EXPECT_EQ(attrs["marginLeft"], "72pt");
    EXPECT_TRUE(!attrs.contains("specialIndentMode") || attrs["specialIndentMode"] == "none");

    // The first line stays at 96 px (72pt) and the other lines move to 120 px, and the 24 px gap
    // is the 0.25in hanging amount.
    ruler.moveMarker(HorizontalRuler::Marker::Hanging, 120);    // hanging by 0.25 in
    attrs = model.snapshot()["blocks"][1]["attrs"];
    EXPECT_EQ(attrs["marginLeft"], "72pt");
    EXPECT_EQ(attrs["specialIndentMode"], "hanging");
    EXPECT_EQ(attrs["specialIndentAmount"], "0.25in");
    // indents() reports pixel positions: the first line at 96 and the other lines at 120.
    const auto in = ruler.indents();
    EXPECT_DOUBLE_EQ(in.first, 96);
    EXPECT_DOUBLE_EQ(in.rest, 120);

    // Not recorded as a ribbon command, and a locked editor ignores it.
    EXPECT_FALSE(model.content().operations.contains("paragraphDialog"));
    // Once locked, a marker move leaves the paragraph's marginLeft at 72pt.
    model.setLocked(true);
    ruler.moveMarker(HorizontalRuler::Marker::Right, 300);
    EXPECT_EQ(model.snapshot()["blocks"][1]["attrs"]["marginLeft"], "72pt");
}

TEST(Clipboard, OtherProgramsGetFormattedAndPlainTextAndTheEditorPastesItsOwnFragment)
{
    EditorModel model;
    ASSERT_TRUE(model.open(twoParagraphs()));
    PageView page(model);
    model.setRange(TextRange({0, 0}, {0, 3}));
    // copy() puts both plain text and HTML with inline styles on the system clipboard.
    page.copy();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "Red");
    EXPECT_TRUE(data->html().contains("font-weight:bold"));
    EXPECT_TRUE(data->html().contains("color:#FF0000"));
    model.setCaret({1, 0});
    // The clipboard still holds the editor's own copy, so pasting keeps the bold on the inserted
    // run.
    page.paste();
    EXPECT_EQ(model.snapshot()["blocks"][1]["runs"][0]["bold"], true);   // own fragment: formatting kept

    QApplication::clipboard()->clear();   // an empty clipboard
    model.setCaret({1, 0});
    // The blocks are compared whole before and after, so pasting from the empty clipboard changes
    // nothing.
    const Json before = model.snapshot()["blocks"];
    page.paste();
    EXPECT_EQ(model.snapshot()["blocks"], before);
}

TEST(ZoomAndView, FitsAndSettingsKeptPerAttempt)
{
    // The tiny and huge viewports show the result held at 10 and at 500.
    EXPECT_EQ(zoomToFit(ZoomFit::PageWidth, QSizeF(842, 600), QSizeF(794, 1123)), 100);
    EXPECT_EQ(zoomToFit(ZoomFit::MultiplePages, QSizeF(842, 600), QSizeF(794, 1123)), 50);
    EXPECT_EQ(zoomToFit(ZoomFit::OnePage, QSizeF(800, 40), QSizeF(794, 1123)), 10);
    EXPECT_EQ(zoomToFit(ZoomFit::PageWidth, QSizeF(9000, 600), QSizeF(794, 1123)), 500);

    // The first editor lives in an inner scope, so the store is read only after it is destroyed,
    // under "word-editor-view:" plus the attempt id.
    MapStore store;
    {
        WordEditorSettings settings;
        settings.attemptId = "offline-sample";
        settings.original = twoParagraphs();
        settings.preferences = &store;
        WordEditor editor(settings);
        editor.setZoom(95);
        editor.setRulerVisible(false);
        editor.setDocumentMap(true);
        editor.setViewMode("draft");
    }
    const auto stored = store.getItem("word-editor-view:offline-sample");
    ASSERT_TRUE(stored.has_value());
    const auto parsed = efficiency::parseJson(stored->toUtf8());
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["zoom"], 95);
    EXPECT_EQ((*parsed)["ruler"], false);
    EXPECT_EQ((*parsed)["documentMap"], true);
    EXPECT_EQ((*parsed)["mode"], "draft");
    // The status bar was never changed, yet its value is stored too.
    EXPECT_EQ((*parsed)["statusBar"], true);

    // A second editor with the same attempt id and store restores the saved view, including the
    // ruler check box.
    WordEditorSettings settings;
    settings.attemptId = "offline-sample";
    settings.original = twoParagraphs();
    settings.preferences = &store;
    WordEditor editor(settings);
    EXPECT_EQ(editor.zoom(), 95);
    EXPECT_FALSE(editor.viewSettings().ruler);
    EXPECT_TRUE(editor.viewSettings().documentMap);
    EXPECT_EQ(editor.viewSettings().mode, "draft");
    EXPECT_EQ(editor.findChild<QCheckBox*>("view-ruler")->isChecked(), false);
    // Zoom in from 95 goes to 100, zoom out from 10 stays at 10.
    QToolButton* zoomIn = nullptr;
    QToolButton* zoomOut = nullptr;
    // The zoom buttons are found by their accessible names.
    for (QToolButton* b : editor.findChildren<QToolButton*>()) {
        if (b->accessibleName() == "Zoom in")
            zoomIn = b;
        if (b->accessibleName() == "Zoom out")
            zoomOut = b;
    }
    ASSERT_TRUE(zoomIn && zoomOut);
    zoomIn->click();
    EXPECT_EQ(editor.zoom(), 100);
    editor.setZoom(10);
    zoomOut->click();
    EXPECT_EQ(editor.zoom(), 10);
    // The document map lists the original's paragraphs.
    EXPECT_EQ(originalLines(twoParagraphs()), (QStringList{"Red title", "plain words here"}));
}

TEST(PageLayers, BorderStringsAndWatermarkAreDrawnOnEverySheet)
{
    // Width, style and colour come first, then options: measure:text sets fromText, nohdr drops
    // the header from the border while the footer stays inside it, and sides limits the border to
    // top and bottom.
    const auto border = parsePageBorder("4px double #1F3864 measure:text gap:4,8,4,8 nohdr sides:top,bottom");
    ASSERT_TRUE(border.has_value());
    EXPECT_EQ(border->style, "double");
    EXPECT_EQ(border->colour, QColor("#1F3864"));
    EXPECT_TRUE(border->fromText);
    EXPECT_FALSE(border->aroundHeader);
    EXPECT_TRUE(border->aroundFooter);
    EXPECT_EQ(border->sides, (QStringList{"top", "bottom"}));
    // Gap values are points given in top, right, bottom, left order. The right gap of 8 pt becomes
    // 8 × 96 / 72 ≈ 10.67 px.
    EXPECT_NEAR(border->gap.right(), 8 * 96.0 / 72.0, 1e-9);
    // A string without the width-style-colour form gives no border at all.
    EXPECT_FALSE(parsePageBorder("thick red").has_value());
    // Colours may also be written as rgb() triples.
    EXPECT_EQ(parsePageBorder("1px solid rgb(14, 116, 144)")->colour, QColor(14, 116, 144));

    // 900 repeats of "word " fill more than one sheet, which the sheet-count assert then requires.
    std::string longText;
    for (int i = 0; i < 900; ++i)
        longText += "word ";
    Json doc = document({paragraph({run(longText)})});
    doc["pageLayout"]["watermark"] = "CONFIDENTIAL";
    doc["pageLayout"]["watermarkColor"] = "FF0000";
    doc["pageLayout"]["watermarkSemitransparent"] = "false";
    doc["pageLayout"]["border"] = "3px solid #0000FF";
    doc["pageLayout"]["backgroundColor"] = "FFF2CC";
    EditorModel model;
    ASSERT_TRUE(model.open(doc));
    DocumentLayout layout;
    layout.update(model.content());
    ASSERT_GE(layout.sheetCount(), 2);
    const QSizeF sheet = layout.geometry().sheet;
    // The image starts black, so any pixel the layout does not paint stays black and shows up in
    // the checks.
    QImage image(sheet.toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        // Moving sheet 1's top to image row 0 lets one sheet-sized image hold exactly the second
        // sheet.
        p.translate(0, -layout.sheetTop(1));   // the second sheet
        layout.paint(p, QRectF(0, layout.sheetTop(1), sheet.width(), sheet.height()), PaintState{});
    }
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0xff, 0xf2, 0xcc));                    // page colour
    // 24 pt is 32 px, so the 3 px blue border covers rows 32 to 34, and row 33 falls inside it.
    EXPECT_EQ(image.pixelColor(int(sheet.width() / 2), 33), QColor(0, 0, 255));     // border 24 pt in
    // Every second row and column is sampled for strong red; the red watermark, drawn with
    // semitransparency off, must give more than 200 such pixels on the second sheet.
    int red = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (const QColor c = image.pixelColor(x, y); c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
    EXPECT_GT(red, 200);   // the watermark
}

TEST(SidePanels, ThumbnailsShowOnePicturePerPageBreakSectionAndLeadToIt)
{
    EditorModel model;
    ASSERT_TRUE(model.open(document({paragraph({run("One")}), block("page-break", {run("")}, Json{{"kind", "page"}}),
                                     paragraph({run("Two")}), block("page-break", {run("")}, Json{{"kind", "page"}}),
                                     paragraph({run("Three")})})));
    // A section starts at block 0 and after each page break, here at blocks 2 and 4.
    EXPECT_EQ(sectionStarts(model.content()), (std::vector<int>{0, 2, 4}));
    DocumentLayout layout;
    layout.update(model.content());
    ThumbnailsPanel panel;
    panel.refresh(model.content(), layout);
    // One thumbnail is shown per section, so three sections give three thumbnails.
    ASSERT_EQ(panel.list()->count(), 3);
    int chosen = -1;
    QObject::connect(&panel, &ThumbnailsPanel::blockChosen, [&](int b) { chosen = b; });
    // Clicking the third thumbnail emits blockChosen with its section's first block, 4.
    Q_EMIT panel.list()->itemClicked(panel.list()->item(2));
    EXPECT_EQ(chosen, 4);
}

TEST(TableHandles, TheHandleAColumnStripAndARowStripSelectTheirCells)
{
    EditorModel model;
    ASSERT_TRUE(model.open(document(
        {paragraph({run("Above")}),
         block("table", {run("a b c d e f")},
               Json{{"rows", Json::array({Json::array({"a", "b", "c"}), Json::array({"d", "e", "f"})})}})})));
    PageView page(model);
    // The view is sized and shown before its layout is read.
    page.resize(900, 700);
    page.show();
    const DocumentLayout& layout = page.layout();
    const LaidOutBlock& t = layout.blocks()[1];
    // The centre of the table handle's rect hits the whole-table handle.
    EXPECT_EQ(layout.tableHandleAt(layout.tableHandleRect(1).center()).kind, DocumentLayout::TableHandle::Table);
    // A point 3 px above the table and 1.5 column widths in lies on the strip of column 1.
    const auto column = layout.tableHandleAt(QPointF(t.left + t.columnWidth * 1.5, t.top - 3));
    EXPECT_EQ(column.kind, DocumentLayout::TableHandle::Column);
    EXPECT_EQ(column.index, 1);
    // A point 5 px left of the table and 2 px below the first row's bottom edge lies on the strip
    // of row 1.
    const auto row = layout.tableHandleAt(QPointF(t.left - 5, t.top + t.rowHeights[0] + 2));
    EXPECT_EQ(row.kind, DocumentLayout::TableHandle::Row);
    EXPECT_EQ(row.index, 1);
    // A point inside the first cell hits no handle.
    EXPECT_EQ(layout.tableHandleAt(QPointF(t.left + 5, t.top + 5)).kind, DocumentLayout::TableHandle::None);

    // A click on the column strip selects its cells and says so; bold then applies to each.
    QString message;
    QObject::connect(&page, &PageView::messageRequested, [&](const QString& m) { message = m; });
    // Layout coordinates are scaled by the zoom and moved by the page origin to give a point in
    // the viewport.
    const double z = page.zoom() / 100.0;
    const QPointF inView = page.pageOrigin() + QPointF(t.left + t.columnWidth * 1.5, t.top - 3) * z;
    QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, inView.toPoint());
    // The table has 2 rows, so the column holds 2 cells.
    EXPECT_EQ(model.selection().cells.cells.size(), 2u);
    EXPECT_EQ(message, "Column selected (2 cells). Formatting now applies to every selected cell.");
    model.dispatch("bold");
    // cellFormats is indexed row first: column 1 is bold in both rows, while column 0 is either
    // absent or not bold.
    const Json formats = model.snapshot()["blocks"][1]["attrs"]["cellFormats"];
    EXPECT_EQ(formats[0][1]["bold"], true);
    EXPECT_EQ(formats[1][1]["bold"], true);
    EXPECT_TRUE(formats[0][0].is_null() || formats[0][0].value("bold", false) == false);
}
