// Editing an own test in place, and sharing tests as a pack from the own-tests screen.

#include "owntests/owntestsstore.h"
#include "owntests/ui/owntestformcard.h"
#include "owntests/ui/owntestlist.h"
#include "owntests/ui/owntestpackbar.h"
#include "owntests/ui/owntestsscreen.h"
#include "owntests/ui/screens.h"
#include "support/screenharness.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::owntests;
using namespace lekhora::owntests::ui;

namespace {

// Thirteen words, enough to pass the form's 10-word minimum that the later "too short" passage
// fails.
const QString kPassage = QStringLiteral("The office will remain closed on Monday for the annual audit of accounts.");

// Opens the steno own-tests screen and saves two tests, settling after each save; the newest is
// listed and stored first, so "Second dictation" sits at index 0.
OwnTestsScreen* addTwo(test::ScreenHarness& h)
{
    // The qobject_cast gives null if the route builds another widget, which callers catch with
    // ASSERT_TRUE.
    auto* s = qobject_cast<OwnTestsScreen*>(h.show("/own-tests?kind=steno"));
    for (const char* name : {"First dictation", "Second dictation"}) {
        s->form()->nameField()->setText(QString::fromLatin1(name));
        s->form()->passageField()->setPlainText(kPassage);
        s->save();
        h.settle();
    }
    return s;
}

} // namespace

TEST(OwnTestEdits, ATestIsEditedInItsPlaceUnderItsOwnId)
{
    test::ScreenHarness h(registerScreens);
    OwnTestsScreen* s = addTwo(h);
    ASSERT_TRUE(s);
    const std::vector<TestRecord> before = readOwnTests(h.preferences);
    ASSERT_EQ(before.size(), 2u);
    // A half-written new test is kept aside while editing.
    s->form()->nameField()->setText(QStringLiteral("Not finished"));

    // One editTest button per listed test, in list order, so two saved tests give exactly two.
    const QList<QPushButton*> edits = s->findChildren<QPushButton*>(QStringLiteral("editTest"));
    ASSERT_EQ(edits.size(), 2);
    edits.at(1)->click();  // the older test, second in the list
    EXPECT_TRUE(s->form()->isEditing());
    EXPECT_EQ(s->form()->nameField()->text(), QStringLiteral("First dictation"));
    EXPECT_EQ(s->form()->saveButton()->text(), QStringLiteral("Save changes"));
    EXPECT_TRUE(s->form()->cancelEditButton()->isVisibleTo(s));

    // The 15 minutes must come back as 900 seconds, checked below with the unchanged id and
    // position.
    s->form()->nameField()->setText(QStringLiteral("First dictation, corrected"));
    s->form()->minutesField()->setText(QStringLiteral("15"));
    s->form()->saveButton()->click();
    h.settle();
    const std::vector<TestRecord> after = readOwnTests(h.preferences);
    ASSERT_EQ(after.size(), 2u) << "edited, not added";
    // Same slot and same id show the record was rewritten in place, not removed and added again on
    // top.
    EXPECT_EQ(after[1].id, before[1].id);
    EXPECT_EQ(after[1].title, QStringLiteral("First dictation, corrected"));
    EXPECT_EQ(after[1].durationSeconds, 900);
    // The untouched test must compare equal field by field, so editing one record leaves its
    // neighbour alone.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_FALSE(s->form()->isEditing());
    EXPECT_EQ(s->form()->nameField()->text(), QStringLiteral("Not finished")) << "the new test comes back";

    // A failed check while editing changes nothing; Cancel leaves the test as it was.
    s->findChildren<QPushButton*>(QStringLiteral("editTest")).at(0)->click();
    // Two words, under the 10-word minimum, so the save is refused while the form stays in editing
    // mode.
    s->form()->passageField()->setPlainText(QStringLiteral("too short"));
    s->save();
    EXPECT_EQ(s->form()->message(), QStringLiteral("Paste a passage of at least 10 words."));
    s->form()->cancelEditButton()->click();
    EXPECT_FALSE(s->form()->isEditing());
    // Comparing with after shows that neither the refused save nor Cancel wrote anything.
    EXPECT_EQ(readOwnTests(h.preferences), after);
}

TEST(OwnTestEdits, APackIsExportedAndImportedFromTheScreen)
{
    test::ScreenHarness h(registerScreens);
    OwnTestsScreen* s = addTwo(h);
    ASSERT_TRUE(s);
    OwnTestPackBar* bar = s->packBar();
    ASSERT_TRUE(bar);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("class.lekhorapack"));
    // Replacing chooseSaveFile lets the export run without a dialog, writing into the temporary
    // folder.
    bar->chooseSaveFile = [&] { return path; };
    bar->exportButton()->click();
    // Export and import run in the background; busy() stays true until they finish, and the wait
    // gives up after 10 seconds.
    ASSERT_TRUE(test::waitUntil([&] { return !bar->busy(); }, 10000));
    EXPECT_EQ(bar->message(), QStringLiteral("2 tests exported to ") + path);
    const std::vector<TestRecord> exported = readOwnTests(h.preferences);

    // Change one test here: importing the pack then asks before replacing it.
    std::vector<TestRecord> changed = exported;
    // changed[0] is the newest test, "Second dictation"; only its title differs, so it alone
    // conflicts with the pack while "First dictation" matches exactly.
    changed[0].title = QStringLiteral("Changed here");
    ASSERT_TRUE(writeOwnTests(h.preferences, changed));
    // reloadTests makes the screen read the rewritten store before the import compares against it.
    s->reloadTests();
    QStringList asked;
    // The callback receives the conflicting pack titles in curly quotes; returning Ask ends the
    // import with nothing written.
    bar->askConflicts = [&](const QStringList& titles) {
        asked = titles;
        return ConflictChoice::Ask;  // Cancel
    };
    bar->chooseOpenFile = [&] { return path; };
    bar->importButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return !bar->busy(); }, 10000));
    EXPECT_EQ(asked, QStringList({QStringLiteral("“Second dictation”")}));
    EXPECT_EQ(bar->message(), QStringLiteral("Nothing was imported."));
    EXPECT_EQ(readOwnTests(h.preferences), changed);

    bar->askConflicts = [](const QStringList&) { return ConflictChoice::Replace; };
    bar->importButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return !bar->busy(); }, 10000));
    // Replace overwrites the changed test with the pack's copy and skips the identical one, so
    // nothing counts as new.
    EXPECT_EQ(bar->message(), QStringLiteral("0 tests imported, 1 replaced, 1 skipped."));
    EXPECT_EQ(readOwnTests(h.preferences), exported);
    // The top title changing back shows the list was reloaded after the import.
    EXPECT_EQ(s->findChildren<QLabel*>(QStringLiteral("ownTestTitle")).first()->text(), QStringLiteral("Second dictation"));

    // A truncated pack imports nothing and says why.
    QFile whole(path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QString cutPath = dir.filePath(QStringLiteral("cut.lekhorapack"));
    QFile cut(cutPath);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Copies only the first 200 bytes of the exported pack into a second file.
    cut.write(whole.readAll().left(200));
    cut.close();
    // Emptying the store first means any test the cut pack managed to add would show in the final
    // check.
    ASSERT_TRUE(writeOwnTests(h.preferences, {}));
    s->reloadTests();
    // importFrom takes the path directly, bypassing the chooseOpenFile hook.
    bar->importFrom(cutPath);
    ASSERT_TRUE(test::waitUntil([&] { return !bar->busy(); }, 10000));
    EXPECT_TRUE(bar->message().startsWith(QStringLiteral("The pack is damaged or incomplete"))) << bar->message().toStdString();
    EXPECT_TRUE(readOwnTests(h.preferences).empty());
}
