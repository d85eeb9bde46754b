// Charts over the grid, conditional formats drawn and the filter list, offscreen.

#include "efficiency/sheet/sheetribbon.h"
#include "efficiency/sheet/typedtext.h"
#include "efficiency/sheet/ui/sheetchartview.h"
#include "efficiency/sheet/ui/sheetdatadialogs.h"
#include "efficiency/sheet/ui/sheetdialoghost.h"
#include "efficiency/sheet/ui/sheeteditorframe.h"
#include "efficiency/sheet/ui/sheetgridview.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace lekhora::sheet::ui {
namespace {

using nlohmann::ordered_json;

// Builds an editor frame for one test from typed cell text plus sheet settings. It shows the frame
// at 1000×700, then forces a refresh and flushes pending events so that geometry, painting and
// widget positions are current before anything is measured.
struct Frame {
    explicit Frame(std::initializer_list<std::pair<const char*, const char*>> typed, ordered_json settings = ordered_json::object())
    {
        SheetEditor::Options o;
        // Each text goes through applyTypedText, so "12000" or "=SUM(" is stored as entry would
        // store it. parseAddress is dereferenced without a check, so every address given here must
        // parse.
        for (const auto& [a, t] : typed) {
            CellRecord r;
            applyTypedText(r, QString::fromUtf8(t));
            o.initial.cells.set(*parseAddress(QString::fromLatin1(a)), r);
        }
        o.initial.sheet = std::move(settings);
        // Document size and base size are kept equal, giving a 40-row by 10-column sheet for every
        // test in this file.
        o.initial.rows = 40;
        o.initial.cols = 10;
        o.baseRows = 40;
        o.baseCols = 10;
        frame = std::make_unique<SheetEditorFrame>(o, SheetEditor::Actions{}, nullptr);
        frame->resize(1000, 700);
        frame->show();
        frame->refreshNow();
        QCoreApplication::processEvents();
    }
    // Runs a named command through the frame's command table. It then refreshes and drains events
    // so that new widgets, such as a chart or the filter buttons, exist before the test inspects
    // them.
    void run(const char* command, const ordered_json& args = ordered_json::object())
    {
        frame->commands().run(QString::fromLatin1(command), args);
        frame->refreshNow();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<SheetEditorFrame> frame;
};

TEST(SheetChartView, ChartSitsAtItsAnchorFollowsScrollingAndDeletes)
{
    Frame f({{"A1", "Month"}, {"B1", "Sales"}, {"A2", "Jan"}, {"B2", "12000"}, {"A3", "Feb"}, {"B3", "4500"}});
    // Addresses are {row, column} with rows from 1 and columns from 0, so this selects A1:B3, the
    // header row and two data rows.
    f.frame->editor().select({1, 0}, {3, 1});
    f.run("insertChart", {{"type", "column"}});
    SheetChartLayer* layer = f.frame->charts();
    ASSERT_EQ(layer->widgets().size(), 1u);
    SheetChartWidget* w = layer->widgets().front();
    EXPECT_EQ(layer->selectedId(), QStringLiteral("chart1"));   // a new chart is selected
    EXPECT_EQ(w->size(), QSize(kChartWidth, kChartHeight));
    // The new chart's top left is anchored at D1, the top row of the selection and two columns
    // past its last column B.
    EXPECT_EQ(w->pos(), f.frame->grid()->cellRect({1, 3}).topLeft());   // D1: two columns right of B
    // The title and the columns are drawn; each column carries its tooltip.
    const QImage img = w->grab().toImage();
    // The middle pixel of the chart's top row must be the selected-chart green, which confirms the
    // selection outline is drawn.
    EXPECT_EQ(img.pixelColor(img.width() / 2, 1).rgb(), QColor(0x21, 0x73, 0x46).rgb());   // selected outline
    bool blue = false;
    // The scan skips a 40-pixel band at top and bottom and at the left, plus 10 pixels at the
    // right, so that only the plot area is searched for the first series colour.
    for (int y = 40; y < img.height() - 40 && !blue; ++y)
        for (int x = 40; x < img.width() - 10 && !blue; ++x)
            blue = img.pixelColor(x, y) == QColor(QStringLiteral("#5B9BD5"));
    EXPECT_TRUE(blue);
    bool tip = false;
    // The tooltip lookup is scanned on a 2-pixel grid. The expected text shows series, category
    // and the value with grouping, so 12000 appears as "12,000".
    for (int y = 0; y < w->height() && !tip; y += 2)
        for (int x = 0; x < w->width() && !tip; x += 2)
            tip = w->tipAt({x, y}) == QStringLiteral("Sales, Jan: 12,000");
    EXPECT_TRUE(tip);
    // Scrolling moves the chart with its anchor.
    const QPoint before = w->pos();
    // Scrolling the grid down must move the chart up with its anchor cell, so its y falls below
    // the earlier position.
    f.frame->grid()->verticalScrollBar()->setValue(60);
    QCoreApplication::processEvents();
    EXPECT_LT(w->pos().y(), before.y());
    // Scrolling back restores the starting view before the chart is deleted.
    f.frame->grid()->verticalScrollBar()->setValue(0);
    // Delete removes it (operation deleteChart).
    w->setFocus();
    // Delete must reach the chart widget itself, so it is given focus first. The removal must also
    // be recorded as an operation.
    QTest::keyClick(w, Qt::Key_Delete);
    f.frame->refreshNow();
    QCoreApplication::processEvents();
    EXPECT_TRUE(layer->widgets().empty());
    EXPECT_TRUE(f.frame->editor().operations().contains(QStringLiteral("deleteChart")));
}

TEST(SheetConditionalDrawing, FillsAndDataBarsComeFromTheRules)
{
    // Only A3 (30) is greater than 25, so only A3 takes the light red fill. The data bar spans
    // B1:B2 with values 1 and 9.
    Frame f({{"A1", "10"}, {"A2", "20"}, {"A3", "30"}, {"B1", "1"}, {"B2", "9"}},
            {{"conditionalFormats",
              {{{"range", "A1:A3"}, {"type", "greaterThan"}, {"style", "lightRed"}, {"value", 25}},
               {{"range", "B1:B2"}, {"type", "dataBar"}, {"style", "greenBar"}}}}});
    // The active cell is moved to F10, far from the probed cells, so that its outline cannot
    // colour the pixels read below.
    f.frame->editor().selectCell({10, 5});
    f.frame->refreshNow();
    const QImage img = f.frame->grid()->viewport()->grab().toImage();
    const QRect a3 = f.frame->grid()->cellRect({3, 0});
    const QRect a1 = f.frame->grid()->cellRect({1, 0});
    // A3 shows the lightRed fill #FFC7CE, while A1 (10) fails the rule and keeps the white
    // background.
    EXPECT_EQ(img.pixelColor(a3.left() + 3, a3.top() + 3), QColor(QStringLiteral("#FFC7CE")));
    EXPECT_EQ(img.pixelColor(a1.left() + 3, a1.top() + 3), QColor(Qt::white));
    // The larger value's bar reaches across; the smaller's stops early.
    const QRect b1 = f.frame->grid()->cellRect({1, 1});
    const QRect b2 = f.frame->grid()->cellRect({2, 1});
    // Bars are sized from the values in the range. B2 holds the largest value (9), so its bar
    // reaches 4 pixels from the right edge, while B1's bar (1) ends well before that point.
    EXPECT_NE(img.pixelColor(b2.right() - 4, b2.top() + 3), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(b1.right() - 4, b1.top() + 3), QColor(Qt::white));
    // A change of values moves the statistics: B1 becomes the largest.
    f.frame->editor().selectCell({1, 1});
    f.frame->editor().startEdit(QStringLiteral("50"));
    f.frame->editor().commitEdit();
    f.frame->editor().selectCell({10, 5});
    f.frame->refreshNow();
    const QImage after = f.frame->grid()->viewport()->grab().toImage();
    EXPECT_NE(after.pixelColor(b1.right() - 4, b1.top() + 3), QColor(Qt::white));
}

TEST(SheetFilterList, ButtonOpensTheListAndOkHidesUntickedRows)
{
    // "Pune" appears twice in column A, so the filter list must merge the duplicates.
    Frame f({{"A1", "City"}, {"A2", "Pune"}, {"A3", "Agra"}, {"A4", "Pune"}, {"B1", "N"}, {"B2", "1"}, {"B3", "2"}, {"B4", "3"}});
    // The active cell A2 lies inside the data. The filter is expected to treat row 1 as the
    // header, since its button is looked for on A1.
    f.frame->editor().selectCell({2, 0});
    f.run("filter");
    SheetGridView* grid = f.frame->grid();
    const QRect a1 = grid->cellRect({1, 0});
    // The probe sits 6 pixels in from A1's bottom-right corner. filterButtonAt reports the column
    // index, here 0 for A.
    const QPoint button(a1.right() - 6, a1.bottom() - 6);
    ASSERT_EQ(grid->filterButtonAt(button), 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, button);
    QCoreApplication::processEvents();
    auto* list = qobject_cast<FilterListDialog*>(f.frame->dialogHost()->current());
    ASSERT_TRUE(list);
    // The list holds "(Select All)" plus each distinct value once, sorted so that Agra comes
    // before Pune.
    ASSERT_EQ(list->list()->count(), 3);   // (Select All), Agra, Pune
    EXPECT_EQ(list->list()->item(1)->text(), QStringLiteral("Agra"));
    list->list()->item(1)->setCheckState(Qt::Unchecked);
    // Once Agra is unticked and "(Select All)" is cleared, nothing is ticked and OK must be
    // disabled. Ticking Pune again enables OK.
    list->list()->item(0)->setCheckState(Qt::Unchecked);   // (Select All) off: OK is disabled
    EXPECT_FALSE(list->okButton()->isEnabled());
    list->list()->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(list->okButton()->isEnabled());
    list->accept();
    f.frame->refreshNow();
    // Only the two Pune rows remain, so the mode text counts 2 of the 3 data records. Agra's row 3
    // is hidden with a height of 0.
    EXPECT_EQ(f.frame->editor().modeText(), QStringLiteral("2 of 3 records found"));
    EXPECT_EQ(grid->geometry().rowHeight(3), 0);
}

} // namespace
} // namespace lekhora::sheet::ui
