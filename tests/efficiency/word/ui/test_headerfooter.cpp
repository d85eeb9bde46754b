// Header and footer editing: entering and leaving it, the three parts, placeholders, page-number
// fields numbered per sheet, and what the snapshot writes.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/headerfooterparts.h"
#include "efficiency/word/ui/documentlayout.h"
#include "efficiency/word/ui/pageview.h"

#include "../wordfixtures.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

using namespace lekhora;
using namespace lekhora::word;
using namespace lekhora::word::test;

namespace {

struct Editor {
    qint64 now = 1000;
    EditorModel model{[this] { return now; }, [] { return qint64(1'800'000'000'000); }};

    explicit Editor(const Json& doc) { EXPECT_TRUE(model.open(doc)); }
    Editor() : Editor(document({paragraph({run("Body text.")})})) {}

    Json block(const char* type)
    {
        const Json snap = model.snapshot();
        for (const Json& b : snap["blocks"])
            if (b["type"] == type)
                return b;
        return nullptr;
    }
    QString text(int block) { return blockText(model.content().block(block)); }
    void type(const QString& t)
    {
        now += 100;
        model.dispatch("type", Json::object({{"text", t.toStdString()}}));
    }
};

} // namespace

TEST(HeaderFooterEditing, ThreePartsWithTabAndTheSnapshotWritesTabsOnlyBeforeText)
{
    Editor e;
    ASSERT_TRUE(e.model.dispatch("editHeaderFooter", Json::object({{"area", "footer"}})).handled);
    EXPECT_EQ(e.model.headerFooterEditing(), "footer");
    const int footer = e.model.content().blockCount() - 1;
    EXPECT_EQ(e.model.content().block(footer).type, "footer");
    EXPECT_EQ(e.model.selection().range.focus.block, footer);

    e.type("AB");
    e.model.setCaret({footer, 1});
    e.model.dispatch("headerFooterTab");   // makes the parts: "A" left, "B" centre
    EXPECT_EQ(e.text(footer), "A\tB\t");
    EXPECT_EQ(e.model.selection().range.focus.offset, 2);
    e.model.dispatch("headerFooterTab");   // to the right part
    e.type("3");
    EXPECT_EQ(e.text(footer), "A\tB\t3");
    e.model.dispatch("headerFooterTab", Json::object({{"back", true}}));
    EXPECT_EQ(partAt(e.text(footer), e.model.selection().range.focus.offset), 1);

    // Backspace at the start of the centre part merges it into the left part; the right part stays.
    e.model.setCaret({footer, 2});
    e.model.dispatch("backspace");
    EXPECT_EQ(e.text(footer), "AB\t\t3");
    EXPECT_EQ(e.model.selection().range.focus.offset, 1);
    EXPECT_EQ(e.block("footer")["runs"][0]["text"], "AB\t\t3");

    // Text only in the left part: the empty parts' tabs are not written.
    e.model.setRange(TextRange({footer, 2}, {footer, 5}));
    e.model.dispatch("backspace");
    EXPECT_EQ(e.text(footer), "AB");
    e.model.setCaret({footer, 2});
    e.model.dispatch("headerFooterTab");
    EXPECT_EQ(e.text(footer), "AB\t\t");
    EXPECT_EQ(e.block("footer")["runs"][0]["text"], "AB");

    // Ctrl+A takes only the footer; closing moves the caret to the body.
    e.model.dispatch("selectAll");
    EXPECT_EQ(e.model.selection().range.start().block, footer);
    const auto closed = e.model.dispatch("closeHeaderFooter");
    EXPECT_EQ(closed.message, "Header and footer closed.");
    EXPECT_EQ(e.model.headerFooterEditing(), "");
    EXPECT_EQ(e.model.selection().range.focus, (TextPosition{0, 0}));
}

TEST(HeaderFooterEditing, EmptyAreasAreRemovedOnCloseAndPlaceholdersAreReplacedWhole)
{
    Editor e;
    e.model.dispatch("editHeaderFooter", Json::object({{"area", "header"}}));
    ASSERT_EQ(e.model.content().block(0).type, "header");
    e.model.dispatch("headerFooterTab");   // tabs alone are no content
    e.model.dispatch("closeHeaderFooter");
    EXPECT_EQ(e.block("header"), nullptr);
    EXPECT_EQ(e.model.content().blockCount(), 1);

    Editor p(document({block("header", {run("[Type here]")}), paragraph({run("Body")})}));
    p.model.dispatch("editHeaderFooter", Json::object({{"area", "header"}}));
    EXPECT_EQ(p.model.selection().range.start().offset, 0);   // the placeholder is selected
    EXPECT_EQ(p.model.selection().range.end().offset, 11);
    p.model.setCaret({0, 4});                                 // inside the brackets
    p.type("Office Order");
    EXPECT_EQ(p.text(0), "Office Order");
    p.model.dispatch("closeHeaderFooter");
    EXPECT_EQ(p.block("header")["runs"][0]["text"], "Office Order");

    // Outside editing, a header is typed into like any block (no placeholder rule).
    EXPECT_EQ(p.model.dispatch("headerFooterTab").changed, false);
}

TEST(HeaderFooterEditing, PageNumberFieldsShowTheirSheetsNumber)
{
    word::Run field = nullRun();
    field.text = QStringLiteral("\t\t1");
    field.field = QStringLiteral("page-number|bottom|right");
    word::Run label = nullRun();
    label.text = QStringLiteral("Page ");
    const auto third = runsForSheet({label, field}, 2);
    EXPECT_EQ(third[0].text, "Page ");
    EXPECT_EQ(third[1].text, "\t\t3");

    // Three sheets of body text under a footer whose page-number field shows 1.
    std::string longText;
    for (int i = 0; i < 1500; ++i)
        longText += "word ";
    Json footer = block("footer", {run("Page "), run("1", Json{{"field", "page-number"}})});
    EditorModel model;
    ASSERT_TRUE(model.open(document({paragraph({run(longText)}), footer})));
    DocumentLayout layout;
    layout.update(model.content());
    ASSERT_GE(layout.sheetCount(), 3);
    const int band = layout.footerBlock();
    ASSERT_GE(band, 0);
    // Its top is on the first sheet, in the footer band, and a click there finds it.
    const LaidOutBlock& b = layout.blocks()[size_t(band)];
    EXPECT_GT(b.top, layout.bodyEnd(0));
    const QPointF onThird(b.left + 2, layout.sheetTop(2) + b.top + 2);
    EXPECT_EQ(layout.bandAt(onThird), "footer");
    EXPECT_EQ(layout.bandAt(QPointF(b.left + 2, layout.bodyTop(1) + 40)), "");
    EXPECT_EQ(layout.hitTestBand(band, onThird).block, band);
}

TEST(HeaderFooterEditing, DoubleClickInTheFooterBandEditsItAndEscapeCloses)
{
    EditorModel model;
    ASSERT_TRUE(model.open(document({paragraph({run("Body text.")})})));
    PageView page(model);
    page.resize(900, 700);
    page.show();
    page.setFocus();
    const DocumentLayout& layout = page.layout();
    // The footer band of the first sheet, in view coordinates at 100 %.
    const double y = layout.geometry().sheet.height() - 60;
    page.verticalScrollBar()->setValue(int(y) - 300);
    QTest::qWait(10);
    // Sheets start 24 pixels below the top of the scrolled area.
    const QPoint inView(page.viewport()->width() / 2, int(y) + 24 - page.verticalScrollBar()->value());
    QTest::mouseDClick(page.viewport(), Qt::LeftButton, {}, inView);
    EXPECT_EQ(model.headerFooterEditing(), "footer");
    QTest::keyClicks(&page, "Ministry");
    EXPECT_EQ(blockText(model.content().block(model.content().blockCount() - 1)), "Ministry");
    QTest::keyClick(&page, Qt::Key_Escape);
    EXPECT_EQ(model.headerFooterEditing(), "");
    EXPECT_EQ(model.snapshot()["blocks"][1]["type"], "footer");
}

TEST(HeaderFooterEditing, TheBodyAndTheBandsNeverRunIntoEachOther)
{
    Editor e(document({block("header", {run("Office")}), paragraph({run("Body")}), block("footer", {run("Foot")})}));
    e.model.setCaret({1, 0});
    e.model.dispatch("backspace");   // at the start of the body, after the header
    e.model.setCaret({1, 4});
    e.model.dispatch("delete");      // at the end of the body, before the footer
    EXPECT_EQ(e.text(0), "Office");
    EXPECT_EQ(e.text(1), "Body");
    EXPECT_EQ(e.text(2), "Foot");

    e.model.dispatch("editHeaderFooter", Json::object({{"area", "footer"}}));
    e.model.setCaret({2, 0});
    e.model.dispatch("backspace");
    e.model.dispatch("enter");
    e.model.dispatch("paste", Json::object({{"text", "Ministry of\nHome Affairs "}}));
    EXPECT_EQ(e.model.content().blockCount(), 3);
    EXPECT_EQ(e.text(2), "Ministry of Home Affairs Foot");
}
