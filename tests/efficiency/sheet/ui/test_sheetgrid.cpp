// The grid drawing, the editor frame and the spreadsheet test screen, offscreen.

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/sheetdraft.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/typedtext.h"
#include "efficiency/sheet/ui/sheeteditorframe.h"
#include "efficiency/sheet/ui/sheetgridview.h"
#include "efficiency/sheet/ui/sheetquestionbar.h"
#include "efficiency/sheet/ui/sheettestscreen.h"
#include "support/screenharness.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace lekhora::sheet::ui {
namespace {

using nlohmann::ordered_json;

// Builds a 20-row by 10-column document from typed texts and optional sheet settings. The
// addresses must be valid, because parseAddress is dereferenced unchecked.
SheetDocument docWith(std::initializer_list<std::pair<const char*, const char*>> typed,
                      ordered_json settings = ordered_json::object())
{
    SheetDocument d;
    for (const auto& [a, t] : typed) {
        CellRecord r;
        applyTypedText(r, QString::fromUtf8(t));
        d.cells.set(*parseAddress(QString::fromLatin1(a)), r);
    }
    d.sheet = std::move(settings);
    d.rows = 20;
    d.cols = 10;
    return d;
}

// Hosts a document in an editor frame shown at 900×600, with the base size taken from the
// document. Events are flushed before the test starts measuring.
struct Grid {
    explicit Grid(SheetDocument doc)
    {
        SheetEditor::Options o;
        o.initial = std::move(doc);
        o.baseRows = o.initial.rows;
        o.baseCols = o.initial.cols;
        frame = std::make_unique<SheetEditorFrame>(o, SheetEditor::Actions{}, nullptr);
        frame->resize(900, 600);
        frame->show();
        frame->refreshNow();
        QCoreApplication::processEvents();
    }
    SheetEditor& editor() { return frame->editor(); }
    SheetGridView* view() { return frame->grid(); }
    // Refreshes before grabbing, so the image reflects every edit and scroll made since the last
    // paint.
    QImage shot()
    {
        frame->refreshNow();
        return view()->viewport()->grab().toImage();
    }
    // Dark (text) pixels inside a rectangle.
    int inkIn(const QImage& img, QRect r)
    {
        // A pixel counts as ink when its grey level is below 110, with both edges of the rectangle
        // included. The 0x9b divider grey and the white background stay above that threshold.
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) < 110)
                    ++n;
        return n;
    }
    std::unique_ptr<SheetEditorFrame> frame;
};

// Colour of the active-cell outline, checked pixel by pixel below.
const QRgb kGreen = qRgb(0x21, 0x73, 0x46);

TEST(SheetGridDrawing, FillColourAndTheTwoPixelActiveOutline)
{
    SheetDocument doc = docWith({});
    CellRecord filled;
    filled.fillColor = QStringLiteral("FF0000");
    // A red fill is set on B2, row 2 column B, while C3 is made active so that the outline cannot
    // cover B2's centre.
    doc.cells.set({2, 1}, filled);
    Grid g(doc);
    g.editor().selectCell({3, 2});
    const QImage img = g.shot();
    const QRect b2 = g.view()->cellRect({2, 1});
    EXPECT_EQ(img.pixel(b2.center()), qRgb(255, 0, 0));
    const QRect c3 = g.view()->cellRect({3, 2});
    const int y = c3.center().y();
    // The outline is two pixels wide on the cell's left edge: x = left and left+1 are green,
    // left+3 is not, and the cell centre stays white.
    EXPECT_EQ(img.pixel(c3.left(), y), kGreen);
    EXPECT_EQ(img.pixel(c3.left() + 1, y), kGreen);
    EXPECT_NE(img.pixel(c3.left() + 3, y), kGreen);
    EXPECT_EQ(img.pixel(c3.center()), qRgb(255, 255, 255));
}

TEST(SheetGridDrawing, FrozenDividerStaysWhileTheBodyScrolls)
{
    // A freeze at B2 fixes row 1 and column A. A5 is in the frozen column, while H5 is in the
    // scrolling body.
    Grid g(docWith({{"A5", "frozen"}, {"H5", "moves"}}, {{"freeze", "B2"}}));
    const QRect a5 = g.view()->cellRect({5, 0});
    // The divider is drawn on the last pixel of column A, which is the row-heading width plus one
    // default column width minus one.
    const int dividerX = kRowHeadingWidth + kDefaultColumnWidth - 1;
    QImage before = g.shot();
    EXPECT_EQ(before.pixel(dividerX, 200), qRgb(0x9b, 0x9b, 0x9b));
    // Both scroll bars move. The divider, A5's left edge and row 1's top must stay put, while H5
    // moves left of its unscrolled position, which is the heading width plus seven column widths.
    g.view()->horizontalScrollBar()->setValue(300);
    g.view()->verticalScrollBar()->setValue(200);
    QImage after = g.shot();
    EXPECT_EQ(after.pixel(dividerX, 200), qRgb(0x9b, 0x9b, 0x9b));
    EXPECT_EQ(g.view()->cellRect({5, 0}).left(), a5.left()) << "the frozen column does not move sideways";
    EXPECT_EQ(g.view()->cellRect({1, 3}).top(), kColumnHeadingHeight) << "the frozen row does not move down";
    EXPECT_LT(g.view()->cellRect({5, 7}).left(), kRowHeadingWidth + 7 * kDefaultColumnWidth);
}

TEST(SheetGridDrawing, TextSpillsOverEmptyNeighboursOnly)
{
    // A1 holds long text. A3 holds a 20-digit number, typed so that it is stored as a number.
    Grid g(docWith({{"A1", "A long heading that runs on"}, {"A3", "12345678901234567890"}}));
    const QRect b1 = g.view()->cellRect({1, 1});
    // The probe is inset from B1's edges so that gridlines stay out of the count. More than 10
    // dark pixels means A1's text is drawn across the empty B1.
    const QRect probe(b1.left() + 2, b1.top() + 2, b1.width() - 6, b1.height() - 5);
    EXPECT_GT(g.inkIn(g.shot(), probe), 10) << "A1's text runs across B1";
    // Typing a value in B1 cuts A1's text at its edge.
    g.editor().selectCell({1, 1});
    g.editor().startEdit(QStringLiteral("1"));
    g.editor().commitEdit();
    const QRect leftOfB1(b1.left() + 2, b1.top() + 2, b1.width() / 2, b1.height() - 5);
    EXPECT_EQ(g.inkIn(g.shot(), leftOfB1), 0);
    // A number never spills.
    const QRect b3 = g.view()->cellRect({3, 1});
    // The long number in A3 stays inside A3, leaving B3 blank even though B3 is empty.
    EXPECT_EQ(g.inkIn(g.shot(), QRect(b3.left() + 2, b3.top() + 2, b3.width() - 6, b3.height() - 5)), 0);
}

TEST(SheetGridDrawing, HiddenColumnTakesNoSpace)
{
    // Column index 2 is C. Hidden, it has width 0 and D starts where C would, but C1's value is
    // kept.
    Grid g(docWith({{"C1", "hidden"}}, {{"hiddenCols", {2}}}));
    EXPECT_EQ(g.view()->cellRect({1, 3}).left(), g.view()->cellRect({1, 2}).left());
    EXPECT_EQ(g.view()->geometry().colWidth(2), 0);
    EXPECT_EQ(g.editor().cells().find({1, 2})->value.text(), QStringLiteral("hidden"));
}

TEST(SheetEditorFrameUi, TypingAFormulaWithTheMousePointingAndTheStatusBar)
{
    Grid g(docWith({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}}));
    // The active cell is C1, which lies outside the range the formula will point at.
    g.editor().selectCell({1, 2});
    g.view()->setFocus();
    // Typing on the grid opens the in-cell editor. Its text and the formula bar must show the same
    // partial formula.
    QTest::keyClicks(g.view(), QStringLiteral("=SUM("));
    g.frame->refreshNow();
    QLineEdit* cell = g.view()->cellEditor();
    ASSERT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->text(), QStringLiteral("=SUM("));
    EXPECT_EQ(g.frame->formulaField()->text(), QStringLiteral("=SUM(")) << "the formula bar follows the cell";
    // A key the in-cell editor leaves unused (a lone Shift) comes back up to the grid: it must stop there.
    QTest::keyClick(cell, Qt::Key_Shift);
    QTest::keyClick(g.view(), Qt::Key_Shift);
    EXPECT_EQ(g.editor().editText(), QStringLiteral("=SUM("));
    // Press on A1 and drag to A3: the range is typed into the formula.
    QWidget* vp = g.view()->viewport();
    // The drag is built from a press, a QTest move and an explicit MouseMove whose buttons hold
    // LeftButton, so the view sees a move with the button down. The release completes the drag.
    QTest::mousePress(vp, Qt::LeftButton, {}, g.view()->cellRect({1, 0}).center());
    QTest::mouseMove(vp, g.view()->cellRect({3, 0}).center());
    QMouseEvent move(QEvent::MouseMove, QPointF(g.view()->cellRect({3, 0}).center()), QPointF(vp->mapToGlobal(g.view()->cellRect({3, 0}).center())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, g.view()->cellRect({3, 0}).center());
    g.frame->refreshNow();
    EXPECT_EQ(g.editor().editText(), QStringLiteral("=SUM(A1:A3"));
    // While the formula points at cells, the mode label reads "Point".
    EXPECT_EQ(g.frame->modeLabel()->text(), QStringLiteral("Point"));
    // Return commits the formula and hides the editor. C1 then computes 1+2+3 = 6.
    QTest::keyClick(cell, Qt::Key_Return);
    g.frame->refreshNow();
    EXPECT_FALSE(cell->isVisible());
    EXPECT_EQ(g.editor().cells().find({1, 2})->value.number(), 6);
    g.editor().select({1, 0}, {3, 0});
    g.frame->refreshNow();
    // The status summary for A1:A3 starts with the average (1+2+3)/3 = 2, and the name box shows
    // the range.
    EXPECT_TRUE(g.frame->summaryLabel()->text().startsWith(QStringLiteral("Average: 2")));
    EXPECT_EQ(g.frame->nameBox()->text(), QStringLiteral("A1:A3"));
}

TEST(SheetEditorFrameUi, PasteWithAnEmptyClipboardDoesNothing)
{
    Grid g(docWith({{"A1", "keep"}}));
    // With the clipboard emptied, Ctrl+V must leave A1 as it was and add nothing to the undo
    // history.
    QGuiApplication::clipboard()->clear();
    g.view()->setFocus();
    QTest::keyClick(g.view(), Qt::Key_V, Qt::ControlModifier);
    g.frame->refreshNow();
    EXPECT_EQ(g.editor().cells().find({1, 0})->value.text(), QStringLiteral("keep"));
    EXPECT_FALSE(g.editor().canUndo());
}

TEST(SheetQuestionBarUi, InstructionSplitsIntoItsParts)
{
    // A parenthesised letter, as in "(a)" and "(b)", starts a new line after the lead-in. "(a
    // single step)" is not a marker, so the text stays on one line.
    EXPECT_EQ(instructionLines(QStringLiteral("Do this: (a) bold A1 (b) fill B2")),
              QStringLiteral("Do this:\n(a) bold A1\n(b) fill B2"));
    EXPECT_EQ(instructionLines(QStringLiteral("Bold the heading (a single step).")), QStringLiteral("Bold the heading (a single step)."));
}

TEST(SheetTestScreenUi, StartLeaveResumeSubmitAndTheAttemptRow)
{
    // The harness registers the screens and opens the paper's route. With no stored draft, Resume
    // is not offered.
    test::ScreenHarness h(registerScreens);
    h.show(QStringLiteral("/efficiency/excel/efficiency-test-1"));
    auto* screen = h.screen<SheetTestScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->canResume());
    // The instructions' markup is drawn, not shown as stars.
    const auto* instructions = screen->findChild<QTextEdit*>("instructionsText");
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(instructions->toPlainText().contains("Submit"));
    EXPECT_FALSE(instructions->toPlainText().contains("**")) << instructions->toPlainText().toStdString();
    // A leftover kept-work entry in the session store for this attempt must be removed when Start
    // is pressed.
    h.session.setItem(QStringLiteral("excel-unsaved:attempt:offline-efficiency-test-1"), QStringLiteral("{}"));
    // 900 seconds shows as 15:00. 14:59 is also accepted in case a tick has already passed.
    screen->chooseDuration(900);
    screen->start();
    EXPECT_FALSE(h.session.getItem(QStringLiteral("excel-unsaved:attempt:offline-efficiency-test-1")))
        << "an old attempt's kept work is cleared on Start";
    ASSERT_NE(screen->examView(), nullptr);
    EXPECT_EQ(screen->examView()->geometry(), screen->window()->rect()) << "the exam covers the whole window";
    EXPECT_TRUE(screen->countdownText() == QStringLiteral("15:00") || screen->countdownText() == QStringLiteral("14:59"));
    SheetEditor& e = screen->editorFrame()->editor();
    e.selectCell({30, 0});
    e.startEdit(QStringLiteral("my work"));
    e.commitEdit();
    // Leaving returns to the intro and writes a draft. Resuming must then rebuild the editor with
    // A30's text.
    screen->leave();
    EXPECT_EQ(screen->phase(), SheetTestScreen::Phase::Intro);
    EXPECT_TRUE(screen->canResume()) << "leaving writes the draft";
    screen->resume();
    ASSERT_NE(screen->editorFrame(), nullptr);
    SheetEditor& resumed = screen->editorFrame()->editor();
    ASSERT_TRUE(resumed.cells().find({30, 0}));
    EXPECT_EQ(resumed.cells().find({30, 0})->value.text(), QStringLiteral("my work"));
    // Submit raises a confirmation. Answering yes and settling for 100 ms lets the submission
    // reach the result phase and remove the draft.
    resumed.pressSubmit();
    resumed.answerAlert(true);
    h.settle(100);
    EXPECT_EQ(screen->phase(), SheetTestScreen::Phase::Result);
    ASSERT_TRUE(screen->result());
    EXPECT_FALSE(screen->canResume()) << "the draft is deleted on submission";
    std::optional<QList<storage::Attempt>> rows;
    // listAttempts answers through a callback, so the test waits until rows is filled before
    // checking the stored preset, duration and label.
    h.results.listAttempts(nullptr, [&](const host::Result<QList<storage::Attempt>>& r) { rows = r.value(); });
    test::waitUntil([&] { return rows.has_value(); });
    ASSERT_TRUE(rows && !rows->isEmpty());
    EXPECT_EQ(rows->first().presetId, QStringLiteral("excel-efficiency:efficiency-test-1"));
    EXPECT_EQ(rows->first().durationSeconds, 900);
    EXPECT_EQ(rows->first().inputSystemLabel, QStringLiteral("Efficiency"));
}

TEST(SheetTestScreenUi, AnExpiredOrUnreadableDraftOffersNoResume)
{
    test::ScreenHarness h(registerScreens);
    const QString key = sheetDraftKey(QStringLiteral("efficiency-test-2"));
    // Three stored values are tried: text that is not JSON, a draft whose document is an empty
    // object, and a full-looking document with endsAt 1000. The route is shown again for each one,
    // and none may offer Resume.
    for (const QString& stored : {QStringLiteral("not json"), QStringLiteral("{\"document\":{},\"endsAt\":99999999999999}"),
                                  QStringLiteral("{\"document\":{\"schemaVersion\":\"3\",\"rows\":1,\"cols\":1,\"cells\":{},"
                                                 "\"operations\":[],\"savedAt\":\"2026-01-01T00:00:00.000Z\"},\"endsAt\":1000}")}) {
        h.preferences.setItem(key, stored);
        h.show(QStringLiteral("/efficiency/excel/efficiency-test-2"));
        auto* screen = h.screen<SheetTestScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->canResume()) << stored.toStdString();
    }
}

TEST(SheetTestScreenUi, UnknownSlugGoesBackToTheHub)
{
    test::ScreenHarness h(registerScreens);
    h.show(QStringLiteral("/efficiency/excel/no-such-paper"));
    // A slug that names no paper sends the router back to the hub path.
    EXPECT_EQ(h.router.current().path, QStringLiteral("/efficiency"));
}

} // namespace
} // namespace lekhora::sheet::ui
