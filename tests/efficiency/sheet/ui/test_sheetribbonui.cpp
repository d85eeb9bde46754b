// The ribbon, the dialogs the keys open, AutoFit from the headings, the fill handle and comment
// notes, offscreen.

#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/typedtext.h"
#include "efficiency/sheet/ui/sheetdialoghost.h"
#include "efficiency/sheet/ui/sheetdialogs.h"
#include "efficiency/sheet/ui/sheeteditorframe.h"
#include "efficiency/sheet/ui/sheetgridview.h"
#include "efficiency/sheet/ui/sheetribbonbar.h"
#include "support/screenharness.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace lekhora::sheet::ui {
namespace {

using nlohmann::ordered_json;

// Builds a 20-row by 10-column document from typed texts. Each address must parse, because the
// result is dereferenced unchecked.
SheetDocument docWith(std::initializer_list<std::pair<const char*, const char*>> typed)
{
    SheetDocument d;
    for (const auto& [a, t] : typed) {
        CellRecord r;
        applyTypedText(r, QString::fromUtf8(t));
        d.cells.set(*parseAddress(QString::fromLatin1(a)), r);
    }
    d.rows = 20;
    d.cols = 10;
    return d;
}

// Hosts the document in an editor frame of the given width. The frame is refreshed and events are
// drained twice, so that events posted while handling the first batch, such as the ribbon's
// layout, are handled too.
struct Frame {
    explicit Frame(SheetDocument doc, int width = 1000)
    {
        SheetEditor::Options o;
        o.initial = std::move(doc);
        o.baseRows = o.initial.rows;
        o.baseCols = o.initial.cols;
        frame = std::make_unique<SheetEditorFrame>(o, SheetEditor::Actions{}, nullptr);
        frame->resize(width, 640);
        frame->show();
        frame->refreshNow();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    SheetEditor& editor() { return frame->editor(); }
    SheetGridView* grid() { return frame->grid(); }
    // Sends a key to the grid with focus on it, then drains events and refreshes, so that any
    // dialog it opens is current when inspected.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key(k), m);
        QCoreApplication::processEvents();
        frame->refreshNow();
    }
    std::unique_ptr<SheetEditorFrame> frame;
};

TEST(SheetDialogsUi, CtrlOneOpensFormatCellsOnNumberAndOkWritesWhatChanged)
{
    Frame f(docWith({{"B2", "1234.5"}}));
    f.editor().selectCell({2, 1});
    // Ctrl+1 must open Format Cells on the Number tab.
    f.key(Qt::Key_1, Qt::ControlModifier);
    FormatCellsDialog* d = f.frame->dialogHost()->formatCells();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->tabs()->tabText(d->tabs()->currentIndex()), "Number");
    auto* category = d->findChild<QListWidget*>(QStringLiteral("numberCategory"));
    // Row 1 of the category list is Number. Its sample shows 1234.5 with grouping and two
    // decimals, as "1,234.50".
    category->setCurrentRow(1);   // Number
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("numberSample"))->text(), "1,234.50");
    // Applying writes only what changed, the format and its decimals. fontFamily stays unset, and
    // the change is recorded as a formatCells operation.
    ASSERT_TRUE(d->applyAndClose());
    const CellRecord* b2 = f.editor().cells().find({2, 1});
    EXPECT_EQ(b2->numberFormat, QStringLiteral("Number"));
    EXPECT_EQ(b2->decimals, 2.0);
    EXPECT_FALSE(b2->fontFamily);   // the font was not touched
    EXPECT_TRUE(f.editor().operations().contains(QStringLiteral("formatCells")));
}

TEST(SheetDialogsUi, BordersFromTheBorderTabShowInTheGridAsPreviewed)
{
    Frame f(docWith({}));
    f.editor().selectCell({3, 2});
    // Opening by the name "formatCells:Border" opens the dialog on the Border tab.
    f.frame->dialogHost()->open(QStringLiteral("formatCells:Border"));
    FormatCellsDialog* d = f.frame->dialogHost()->formatCells();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->tabs()->tabText(d->tabs()->currentIndex()), "Border");
    auto* style = d->findChild<QListWidget*>(QStringLiteral("borderLineStyle"));
    // Row 12 of the line-style list is Thick, and the Outline preset applies it to all four sides.
    style->setCurrentRow(12);   // Thick
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Outline"))
            b->click();
    // The preview draws the thick outline.
    const QImage preview = d->borderPreview()->grab().toImage();
    // The preview box is inset 20 pixels horizontally and 15 vertically. Its top edge at the
    // centre must be dark (grey below 60), so the thick top line is previewed.
    const QRect box = d->borderPreview()->rect().adjusted(20, 15, -20, -15);
    EXPECT_LT(qGray(preview.pixel(box.center().x(), box.top())), 60);
    ASSERT_TRUE(d->applyAndClose());
    // The stored border string marks all four sides.
    EXPECT_EQ(f.editor().cells().find({3, 2})->border, QStringLiteral("t!r!b!l!"));
    f.frame->refreshNow();
    const QImage img = f.grid()->viewport()->grab().toImage();
    const QRect cell = f.grid()->cellRect({3, 2});
    // The bottom edge is drawn three pixels thick and black below the active outline's green.
    int dark = 0;
    for (int y = cell.bottom() - 3; y <= cell.bottom() + 3; ++y)
        dark += qGray(img.pixel(cell.center().x(), y)) < 40 ? 1 : 0;
    EXPECT_GE(dark, 1);
}

TEST(SheetDialogsUi, FindGoToAndTheOneFieldDialogs)
{
    Frame f(docWith({{"A1", "pen"}, {"C5", "pencil"}}));
    // Ctrl+F opens Find without the Replace field. Find Next for "pencil" skips A1's "pen" and
    // lands on C5.
    f.key(Qt::Key_F, Qt::ControlModifier);
    FindReplaceDialog* find = f.frame->dialogHost()->findReplace();
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->withField()->isVisible());
    find->whatField()->setText(QStringLiteral("pencil"));
    for (QPushButton* b : find->findChildren<QPushButton*>())
        if (b->text() == QLatin1String("Find Next"))
            b->click();
    EXPECT_EQ(addressText(f.editor().activeCell()), "C5");
    find->close();
    QCoreApplication::processEvents();

    // Ctrl+G moves focus to the name box instead of opening a dialog.
    f.key(Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(f.frame->focusWidget(), f.frame->nameBox());

    f.editor().selectCell({1, 0});
    f.frame->dialogHost()->open(QStringLiteral("rowHeight"));
    auto* input = qobject_cast<SheetInputDialog*>(f.frame->dialogHost()->current());
    ASSERT_NE(input, nullptr);
    // Non-numeric input disables OK and shows the allowed range. "30" is then stored as the height
    // of row 1 under the "1" key.
    input->field()->setText(QStringLiteral("abc"));
    EXPECT_FALSE(input->okButton()->isEnabled());
    EXPECT_EQ(input->problemLabel()->text(), "Enter a number from 0 to 409.");
    input->field()->setText(QStringLiteral("30"));
    input->okButton()->click();
    EXPECT_EQ(f.editor().settings()["rowHeights"]["1"], 30);

    // Shift+F2 opens the note dialog with its multi-line field, and OK saves the text as A1's
    // comment.
    f.key(Qt::Key_F2, Qt::ShiftModifier);
    auto* note = qobject_cast<SheetInputDialog*>(f.frame->dialogHost()->current());
    ASSERT_NE(note, nullptr);
    ASSERT_NE(note->noteField(), nullptr);
    note->noteField()->setPlainText(QStringLiteral("Check spelling"));
    note->okButton()->click();
    EXPECT_EQ(f.editor().cells().find({1, 0})->comment, QStringLiteral("Check spelling"));
}

TEST(SheetRibbonUi, RibbonScalesToFitAndMarksControlsTheTestDoesNotOffer)
{
    // At the window's starting width the groups are scaled (never below 70 %) until they fit.
    Frame f(docWith({}), 1100);
    SheetRibbonBar* bar = f.frame->ribbonBar();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(bar->scale(), 0.7);
    QWidget* home = f.frame->ribbon()->page(QStringLiteral("HOME"));
    EXPECT_LE(home->sizeHint().width(), f.frame->ribbon()->width());
    f.frame->resize(800, 640);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(bar->scale(), 0.7);
    EXPECT_LT(bar->scale(), 1.0);
    // A control the test does not offer stays visible but disabled, with an explanatory tooltip.
    QAbstractButton* pivot = bar->button(QStringLiteral("INSERT"), QStringLiteral("PivotTable"));
    ASSERT_NE(pivot, nullptr);
    EXPECT_FALSE(pivot->isEnabled());
    EXPECT_EQ(pivot->toolTip(), "Not needed for this test");
    // A ribbon button goes through the editor's one change path.
    f.editor().selectCell({1, 0});
    // A ribbon click sets A1 bold. After a refresh the Bold button shows as checked, following the
    // active cell's state.
    bar->button(QStringLiteral("HOME"), QStringLiteral("Bold (Ctrl+B)"))->click();
    EXPECT_TRUE(f.editor().cells().find({1, 0})->bold);
    f.frame->refreshNow();
    EXPECT_TRUE(bar->button(QStringLiteral("HOME"), QStringLiteral("Bold (Ctrl+B)"))->isChecked());
}

TEST(SheetGridUi, DoubleClickOnAHeadingEdgeAutoFitsAndTheFillHandleDrags)
{
    Frame f(docWith({{"A1", "A rather long heading text"}, {"B1", "1"}, {"B2", "2"}}));
    SheetGridView* g = f.grid();
    const QRect a1 = g->cellRect({1, 0});
    // The point lies one pixel right of A1's edge and 10 pixels above the cell, in the column
    // headings. A double-click there autofits column A.
    const QPoint edge(a1.right() + 1, a1.top() - 10);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    f.frame->refreshNow();
    EXPECT_TRUE(f.editor().operations().contains(QStringLiteral("autoFitColumnWidth")));
    EXPECT_FALSE(f.editor().operations().contains(QStringLiteral("columnWidth")));
    // "A rather long heading text" has 26 characters, so the fitted width is 27. Only
    // autoFitColumnWidth is recorded, not columnWidth.
    EXPECT_EQ(f.editor().settings()["colWidths"]["A"], 27);   // 26 characters + 1

    // B1:B2 holds 1 and 2. Dragging the fill handle to B5 shows 5 in the size tip, fills B5 with 5
    // and extends the selection to B1:B5.
    f.editor().select({1, 1}, {2, 1});
    f.frame->refreshNow();
    const QRect handle = g->fillHandleRect();
    ASSERT_FALSE(handle.isNull());
    QTest::mousePress(g->viewport(), Qt::LeftButton, Qt::NoModifier, handle.center());
    const QRect b5 = g->cellRect({5, 1});
    // The move carries LeftButton in its buttons, so the grid treats it as a drag of the fill
    // handle.
    QMouseEvent move(QEvent::MouseMove, QPointF(b5.center()), g->viewport()->mapToGlobal(b5.center()), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g->viewport(), &move);
    EXPECT_EQ(f.frame->findChild<QLabel*>(QStringLiteral("sizeGuideTip"))->text(), "5");
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, Qt::NoModifier, b5.center());
    EXPECT_EQ(f.editor().cells().find({5, 1})->value.number(), 5);
    EXPECT_EQ(rangeText(f.editor().selection()), "B1:B5");
}

TEST(SheetGridUi, CommentTriangleHoverNoteAndTabColour)
{
    Frame f(docWith({{"B2", "x"}}));
    f.editor().selectCell({2, 1});
    // The comment and tab colour are set through the frame's commands. F5 is then made active,
    // keeping the outline away from B2.
    f.frame->commands().run(QStringLiteral("comment"), {{"text", "Use the total"}});
    f.frame->commands().run(QStringLiteral("tabColor"), {{"color", "FF0000"}});
    f.editor().selectCell({5, 4});
    f.frame->refreshNow();
    SheetGridView* g = f.grid();
    const QRect b2 = g->cellRect({2, 1});
    QImage img = g->viewport()->grab().toImage();
    // A comment marks B2's top-right corner with a 0xC00000 triangle.
    EXPECT_EQ(img.pixel(b2.right() - 1, b2.top() + 1), qRgb(0xC0, 0x00, 0x00));
    // A move with no button held over B2 hovers its note. The pale-yellow note box is then drawn
    // beside the cell, 14 pixels right of its edge.
    QMouseEvent move(QEvent::MouseMove, QPointF(b2.center()), g->viewport()->mapToGlobal(b2.center()), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g->viewport(), &move);
    ASSERT_TRUE(g->hoveredNote());
    EXPECT_EQ(addressText(*g->hoveredNote()), "B2");
    img = g->viewport()->grab().toImage();
    EXPECT_EQ(img.pixel(b2.right() + 14, b2.top() + 20), qRgb(0xff, 0xff, 0xe1));
    auto* tab = f.frame->findChild<QLabel*>(QStringLiteral("sheetTab"));
    // The tab's style sheet carries the colour with a leading "#", though it was stored as
    // "FF0000".
    EXPECT_TRUE(tab->styleSheet().contains(QStringLiteral("#FF0000")));
}

} // namespace
} // namespace lekhora::sheet::ui
