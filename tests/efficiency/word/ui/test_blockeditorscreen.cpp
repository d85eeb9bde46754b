// The block-editor page: cards edit the document through the block edits, the keyboard stays in
// place when the cards are drawn again, and "Submit for Grading" marks the page's document and
// saves an attempt of no duration.

#include "efficiency/word/ui/blockeditorscreen.h"
#include "efficiency/word/blockedits.h"
#include "efficiency/word/ui/screens.h"
#include "efficiency/papers/ui/screens.h"

#include "support/screenharness.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lekhora;
using namespace lekhora::word;

namespace {

// Page owns a screen harness that registers the efficiency hub screens as well as the word
// screens, so word routes resolve and the unknown-paper test has the /efficiency route to fall
// back to.
struct Page {
    test::ScreenHarness h{[](shell::ScreenRegistry& r) {
        efficiency::ui::registerScreens(r);
        word::registerScreens(r);
    }};

    // Builds the route from the slug, shows it, and returns the harness's current screen as a
    // BlockEditorScreen; every caller checks the result against nullptr before use.
    BlockEditorScreen* open(const QString& slug)
    {
        h.show(QStringLiteral("/efficiency/word/") + slug);
        return h.screen<BlockEditorScreen>();
    }

    // Every lookup settles the harness first and then searches by object name, because the cards
    // are drawn again after edits; tests look a widget up afresh after each step instead of
    // keeping an older pointer.
    template <typename T>
    T* find(BlockEditorScreen* s, const QString& name)
    {
        h.settle(10);
        return s->findChild<T*>(name);
    }
};

} // namespace

TEST(BlockEditorScreenTest, CardsEditTheDocumentAndGradingSavesAnAttempt)
{
    Page p;
    BlockEditorScreen* s = p.open("efficiency-test-1");
    ASSERT_NE(s, nullptr);
    // The paper must have more than one block; the indices used later are worked out from this
    // count.
    const size_t blocks = s->document().blocks.size();
    ASSERT_GT(blocks, 1u);

    // Alignment and type choices.
    auto* align = p.find<QComboBox>(s, "block0-alignment");
    ASSERT_NE(align, nullptr);
    align->setCurrentIndex(align->findText("Center"));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to drive the alignment edit.
    Q_EMIT align->activated(align->currentIndex());
    EXPECT_EQ(s->document().blocks[0].alignment, "center");

    // A new paragraph at the end; its run selected and made bold, its text typed.
    p.find<QPushButton>(s, "add-paragraph")->click();
    ASSERT_EQ(s->document().blocks.size(), blocks + 1);
    // The appended paragraph's index equals the old count: with 4 blocks it is block 4, and its
    // first run button is named "block4-run0".
    const int last = int(blocks);
    // Clicking the run button selects that run, so the run controls looked up next act on it.
    p.find<QPushButton>(s, QStringLiteral("block%1-run0").arg(last))->click();
    auto* bold = p.find<QCheckBox>(s, "run-bold");
    ASSERT_NE(bold, nullptr);
    bold->setChecked(true);
    auto* text = p.find<QLineEdit>(s, "runText");
    ASSERT_NE(text, nullptr);
    // QLineEdit::setText clears the modified flag, so it is set again before editingFinished is
    // emitted, as a typed edit would leave it.
    text->setText("  Signed by the clerk");
    text->setModified(true);
    Q_EMIT text->editingFinished();
    p.h.settle(10);
    const word::Run& run = s->document().blocks[size_t(last)].runs[0];
    EXPECT_TRUE(run.bold);
    EXPECT_EQ(run.text, "  Signed by the clerk");   // spaces kept as typed
    // The run button is looked up again after the redraw, and its label shows the new text with
    // the leading spaces kept.
    EXPECT_EQ(p.find<QPushButton>(s, QStringLiteral("block%1-run0").arg(last))->text(), "  Signed by the clerk");

    // Superscript clears subscript.
    p.find<QCheckBox>(s, "run-subscript")->setChecked(true);
    p.find<QCheckBox>(s, "run-superscript")->setChecked(true);
    EXPECT_TRUE(s->document().blocks[size_t(last)].runs[0].superscript);
    EXPECT_FALSE(s->document().blocks[size_t(last)].runs[0].subscript);

    // Moving the new block up, then deleting it.
    p.find<QPushButton>(s, QStringLiteral("block%1-up").arg(last))->click();
    // After the move the new block sits one place higher, so its delete button carries the index
    // last - 1, and deleting it restores the original count.
    EXPECT_EQ(s->document().blocks[size_t(last - 1)].runs[0].text, "  Signed by the clerk");
    p.find<QPushButton>(s, QStringLiteral("block%1-delete").arg(last - 1))->click();
    EXPECT_EQ(s->document().blocks.size(), blocks);

    p.find<QPushButton>(s, "submitForGrading")->click();
    // A result value shows that grading ran; the label is then checked only for its "Total: ... /
    // ..." form, not for the score.
    ASSERT_TRUE(s->result().has_value());
    auto* total = p.find<QLabel>(s, "gradingTotal");
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->text().startsWith("Total: "));
    EXPECT_TRUE(total->text().contains(" / "));

    // listAttempts answers through a callback. done is set whether or not the call succeeded, so a
    // failure still ends the wait and then fails the row-count check.
    QList<storage::Attempt> rows;
    bool done = false;
    p.h.results.listAttempts(&p.h.router, [&](const host::Result<QList<storage::Attempt>>& r) {
        if (r.ok())
            rows = r.value();
        done = true;
    });
    test::waitUntil([&] { return done; });
    // Exactly one attempt is saved, under "word-efficiency:" plus the slug, with a duration of 0.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].presetId, "word-efficiency:efficiency-test-1");
    EXPECT_EQ(rows[0].durationSeconds, 0);
}

TEST(BlockEditorScreenTest, TablesResizeAndCellEditsKeepTheKeyboardInPlace)
{
    Page p;
    BlockEditorScreen* s = p.open("efficiency-test-1");
    ASSERT_NE(s, nullptr);
    p.find<QPushButton>(s, "add-table")->click();
    // add-table appends, so the new table is the last block, at count - 1.
    const int t = int(s->document().blocks.size()) - 1;
    ASSERT_EQ(s->document().blocks[size_t(t)].type, "table");

    // Focus only takes effect on visible widgets, so the window is shown before the cell is
    // focused.
    s->window()->show();
    auto* cell = p.find<QLineEdit>(s, QStringLiteral("block%1-cell0-0").arg(t));
    ASSERT_NE(cell, nullptr);
    cell->setFocus();
    p.h.settle(20);
    // The focused cell's format panel appears and the focus stays in the cell.
    ASSERT_NE(p.find<QCheckBox>(s, QStringLiteral("block%1-cellformat-bold").arg(t)), nullptr);
    // The cell is found again because the format panel's appearance may have drawn the cards
    // again; the check is that focus sits on the widget now carrying that name.
    cell = p.find<QLineEdit>(s, QStringLiteral("block%1-cell0-0").arg(t));
    ASSERT_TRUE(cell->hasFocus());
    QTest::keyClicks(cell, "Name");
    // Tab commits "Name" into attrs rows[0][0] and moves the focus to the next cell in the row,
    // cell0-1.
    QTest::keyClick(cell, Qt::Key_Tab);
    p.h.settle(20);
    EXPECT_EQ(s->document().blocks[size_t(t)].attrs["rows"][0][0], "Name");
    auto* next = p.find<QLineEdit>(s, QStringLiteral("block%1-cell0-1").arg(t));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->hasFocus());

    // The bold box acts on the focused cell, now row 0, column 1, so cellFormats[0][1] is set and
    // cellFormats is indexed row first.
    p.find<QCheckBox>(s, QStringLiteral("block%1-cellformat-bold").arg(t))->setChecked(true);
    EXPECT_EQ(s->document().blocks[size_t(t)].attrs["cellFormats"][0][1]["bold"], true);

    // edit() applies a document-to-document function. resizeTable makes 3 rows and 2 columns, so
    // cell2-1 exists, while the text already in cell 0,0 is kept.
    s->edit([t](const StructuredDocument& d) { return resizeTable(d, t, 3, 2); });
    p.h.settle(10);
    EXPECT_EQ(s->document().blocks[size_t(t)].attrs["rows"].size(), 3u);
    EXPECT_NE(p.find<QLineEdit>(s, QStringLiteral("block%1-cell2-1").arg(t)), nullptr);
    EXPECT_EQ(s->document().blocks[size_t(t)].attrs["rows"][0][0], "Name");
}

TEST(BlockEditorScreenTest, UnknownPapersGoBackToTheHub)
{
    Page p;
    p.h.show("/efficiency/word/no-such-paper");
    // A slug with no paper sends the router back to the hub at /efficiency.
    EXPECT_EQ(p.h.router.current().path, "/efficiency");
}
