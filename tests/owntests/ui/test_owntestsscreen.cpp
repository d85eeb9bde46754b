/*
 * Drives the own-tests screen through a ScreenHarness, covering typing and steno tests from an
 * empty form to a saved, listed, started and deleted test, and checks both the widgets and what
 * readOwnTests finds in the harness preferences. Small helpers fill the form card, collect the
 * visible titles, and fetch a stored recording by waiting on the results store's callback. Saving
 * with audio and probing a chosen file run in the background, so those tests wait on isSaving or
 * isProbingAudio before checking. A FailingStore swapped into the services makes every write fail,
 * and the draft test shows the form surviving a trip away from the screen.
 */
#include "host/ui/fonts.h"
#include "owntests/owntestdraft.h"
#include "owntests/owntestsstore.h"
#include "owntests/ui/owntestformcard.h"
#include "owntests/ui/owntestlist.h"
#include "owntests/ui/owntestsscreen.h"
#include "owntests/ui/screens.h"
#include "support/screenharness.h"
#include "typing/presetcatalogue.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::owntests;
using namespace lekhora::owntests::ui;

namespace {

// Thirteen words, above the 10-word minimum, so any form filled with it passes the length check.
const QString kPassage = QStringLiteral("The office will remain closed on Monday for the annual audit of accounts.");

// Collects title labels in widget order and skips hidden ones, so only the tests the screen
// actually shows are compared.
QStringList listedTitles(OwnTestsScreen* screen)
{
    QStringList out;
    for (QLabel* l : screen->findChildren<QLabel*>("ownTestTitle"))
        if (l->isVisibleTo(screen))
            out << l->text();
    return out;
}

// Sets only name and passage; minutes, speed, language, encoding and audio keep whatever the form
// already holds.
void fill(OwnTestsScreen* s, const QString& name, const QString& passage)
{
    s->form()->nameField()->setText(name);
    s->form()->passageField()->setPlainText(passage);
}

// Loads a recording through the harness results store and spins the event loop until the callback
// runs; a failed load and a missing recording both come back as nullopt.
std::optional<storage::StoredRecording> recording(test::ScreenHarness& h, const QString& key)
{
    bool done = false;
    std::optional<storage::StoredRecording> out;
    h.results.loadRecording(key, nullptr, [&](const host::Result<std::optional<storage::StoredRecording>>& r) {
        done = true;
        if (r.ok())
            out = r.value();
    });
    test::waitUntil([&done] { return done; });
    return out;
}

// Holds nothing and refuses every write and removal, so any save that goes through it fails.
class FailingStore : public storage::KeyValueStore {
public:
    std::optional<QString> getItem(const QString&) override { return std::nullopt; }
    bool setItem(const QString&, const QString&) override { return false; }
    bool removeItem(const QString&) override { return false; }
};

} // namespace

TEST(OwnTestsScreen, TheTypingFormSavesATestAndKeepsItsSettings)
{
    test::ScreenHarness h(registerScreens);
    auto* s = qobject_cast<OwnTestsScreen*>(h.show("/own-tests"));
    ASSERT_TRUE(s);
    // Without a kind in the route the screen opens on typing tests, with an empty list, 10
    // minutes, a speed of 30 and no audio chooser.
    EXPECT_EQ(s->kind(), OwnTestKind::Typing);
    EXPECT_EQ(s->list()->title(), "My tests (0)");
    EXPECT_TRUE(s->findChild<QLabel*>("emptyList"));
    EXPECT_EQ(s->form()->minutesField()->text(), "10");
    EXPECT_EQ(s->form()->speedField()->text(), "30");
    EXPECT_FALSE(s->findChild<QPushButton*>("chooseAudio"));

    // An empty name is reported before the passage is looked at.
    s->save();
    EXPECT_EQ(s->form()->message(), "Give your test a name.");
    fill(s, "Chapter 12", "one two three four five six seven eight nine");
    s->form()->saveButton()->click();
    EXPECT_EQ(s->form()->message(), "Paste a passage of at least 10 words.");
    // The 4.89 is the passage's 44 characters, spaces included, divided by its 9 words.
    EXPECT_EQ(s->form()->liveLine(), "9 words · Word Length 4.89");

    // Spaces around the name and the trailing newline after the passage are trimmed before saving,
    // as the stored title and passage show.
    fill(s, "  Chapter 12  ", "  " + kPassage + "\n");
    // 7.6 minutes is stored as 480 seconds, a whole 8 minutes, and the empty speed leaves wpm
    // unset.
    s->form()->minutesField()->setText("7.6");
    s->form()->speedField()->setText("");
    s->form()->saveButton()->click();
    h.settle();
    EXPECT_EQ(s->form()->message(), "");
    EXPECT_EQ(listedTitles(s), QStringList{"Chapter 12"});
    EXPECT_EQ(s->list()->title(), "My tests (1)");
    // After a save the name and passage are cleared but the minutes stay, so the next test starts
    // with the same settings.
    EXPECT_TRUE(s->form()->nameField()->text().isEmpty());
    EXPECT_TRUE(s->form()->passageField()->toPlainText().isEmpty());
    EXPECT_EQ(s->form()->minutesField()->text(), "7.6");

    const std::vector<TestRecord> stored = readOwnTests(h.preferences);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].durationSeconds, 480);
    EXPECT_FALSE(stored[0].wpm);
    EXPECT_EQ(stored[0].mode, "practice");
    EXPECT_EQ(stored[0].passage, kPassage);
    // The details line shows the rounded 8 minutes and the 13 words of kPassage.
    EXPECT_EQ(s->findChild<QLabel*>("ownTestDetails")->text(), "English · 8 min · 13 words");

    // A second test goes on top; "Start →" opens the runner on the own test's Preset.
    fill(s, "Second", kPassage);
    s->save();
    h.settle();
    EXPECT_EQ(listedTitles(s), (QStringList{"Second", "Chapter 12"}));
    s->findChild<QPushButton*>("startTest")->click();
    h.settle();
    // Stored ids start with "own:"; the route swaps that prefix for "own-", so mid(4) keeps the
    // rest. Index 0 is the newest test, the one on top whose Start button is found first.
    EXPECT_EQ(h.router.current().path, "/run/own-" + readOwnTests(h.preferences)[0].id.mid(4));
}

TEST(OwnTestsScreen, HindiKrutiDevPassagesAreEnteredInTheKrutiDevFont)
{
    test::ScreenHarness h(registerScreens);
    auto* s = qobject_cast<OwnTestsScreen*>(h.show("/own-tests?kind=typing"));
    ASSERT_TRUE(s);
    // The encoding row only appears for Hindi, and only the KrutiDev choice switches the passage
    // to that font at 20 pixels.
    EXPECT_FALSE(s->form()->encodingRow()->isVisibleTo(s));
    EXPECT_NE(s->form()->passageField()->font().family(), host::kKrutiDevFamily);

    s->form()->languageField()->setCurrentText("Hindi");
    EXPECT_TRUE(s->form()->encodingRow()->isVisibleTo(s));
    EXPECT_TRUE(s->form()->krutiDevChoice()->isChecked());
    EXPECT_EQ(s->form()->passageField()->font().family(), host::kKrutiDevFamily);
    EXPECT_EQ(s->form()->passageField()->font().pixelSize(), 20);
    // The English placeholder stays in the ordinary font.
    EXPECT_NE(s->form()->passageField()->viewport()->font().family(), host::kKrutiDevFamily);

    s->form()->unicodeChoice()->setChecked(true);
    EXPECT_NE(s->form()->passageField()->font().family(), host::kKrutiDevFamily);
    s->form()->krutiDevChoice()->setChecked(true);
    // Going back to English drops the KrutiDev font although the KrutiDev choice is still checked.
    s->form()->languageField()->setCurrentText("English");
    EXPECT_NE(s->form()->passageField()->font().family(), host::kKrutiDevFamily);
    EXPECT_FALSE(s->form()->encodingRow()->isVisibleTo(s));

    // An English test is saved as Unicode whatever the Hindi choice says.
    fill(s, "English one", kPassage);
    s->save();
    // Index 0 is the test just saved, since newer tests come first in the stored list.
    EXPECT_EQ(readOwnTests(h.preferences)[0].encoding, "unicode");
    s->form()->languageField()->setCurrentText("Hindi");
    // Eleven space-separated words, enough for the 10-word minimum.
    fill(s, "Hindi one", QStringLiteral("dk;Z ,d nks rhu pkj ikap Ng lkr vkB ukS nl"));
    s->save();
    EXPECT_EQ(readOwnTests(h.preferences)[0].encoding, "krutidev");
    EXPECT_EQ(readOwnTests(h.preferences)[0].language, "Hindi");
}

TEST(OwnTestsScreen, EachKindListsItsOwnTestsFromTheSameStoredList)
{
    test::ScreenHarness h(registerScreens);
    TestRecord typingTest, stenoTest;
    typingTest.id = "own:t1";
    typingTest.title = "Typing one";
    typingTest.mode = "practice";
    typingTest.passage = kPassage;
    stenoTest = typingTest;
    stenoTest.id = "own:s1";
    stenoTest.title = "Steno one";
    stenoTest.mode = "steno";
    stenoTest.hasAudio = true;
    // Both kinds share one stored list; the mode field decides which screen lists a test, "steno"
    // here and "practice" for typing.
    ASSERT_TRUE(writeOwnTests(h.preferences, {stenoTest, typingTest}));

    auto* typing = qobject_cast<OwnTestsScreen*>(h.show("/own-tests?kind=typing"));
    EXPECT_EQ(listedTitles(typing), QStringList{"Typing one"});
    auto* steno = qobject_cast<OwnTestsScreen*>(h.show("/own-tests?kind=steno"));
    ASSERT_TRUE(steno);
    EXPECT_EQ(listedTitles(steno), QStringList{"Steno one"});
    // The steno form's default speed is 80, where the typing form's is 30.
    EXPECT_EQ(steno->form()->speedField()->text(), "80");
    EXPECT_TRUE(steno->findChild<QLabel*>("ownTestDetails")->text().endsWith(" · audio"));
    // A steno test starts two ways: listening opens the dictation route, reading opens the
    // ordinary runner, both keyed by own-s1.
    steno->findChild<QPushButton*>("listenAndType")->click();
    h.settle();
    EXPECT_EQ(h.router.current().path, "/dictation/own-s1");
    h.show("/own-tests?kind=steno");
    // The screen is taken again from h.body() after navigating back, not from the earlier pointer.
    qobject_cast<OwnTestsScreen*>(h.body())->findChild<QPushButton*>("readAndType")->click();
    h.settle();
    EXPECT_EQ(h.router.current().path, "/run/own-s1");
}

TEST(OwnTestsScreen, StenographyAudioIsStoredAsARecordingAndDeletedWithTheTest)
{
    test::ScreenHarness h(registerScreens);
    const QString file = h.folder.file("dictation.mp3");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // An ID3 header followed by 5000 filler bytes; it must be accepted as audio/mpeg and stored
    // byte for byte.
    const QByteArray audio = QByteArray("ID3") + QByteArray(5000, '\x11');
    f.write(audio);
    f.close();

    auto* s = qobject_cast<OwnTestsScreen*>(h.show("/own-tests?kind=steno"));
    ASSERT_TRUE(s);
    // A file that is not audio, typed into the chooser by hand, is refused.
    const QString notes = h.folder.file("notes.txt");
    QFile n(notes);
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    n.write("not a recording\n");
    n.close();
    // So is a text file named like a recording: the file's first bytes decide, not its name.
    const QString fakeWave = h.folder.file("dictation.wav");
    QFile w(fakeWave);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write("RIFF notes about the passage, not a recording\n");
    w.close();
    // Each chosen file is probed in the background; once probing stops, the audio file must still
    // be unset and the refusal shown.
    for (const QString& chosen : {notes, fakeWave}) {
        s->form()->setAudioChooser([chosen] { return chosen; });
        s->findChild<QPushButton*>("chooseAudio")->click();
        ASSERT_TRUE(test::waitUntil([s] { return !s->form()->isProbingAudio(); }));
        EXPECT_TRUE(s->form()->audioFile().isEmpty()) << chosen.toStdString();
        EXPECT_TRUE(s->form()->message().startsWith("That file is not a recording this program can play.")) << chosen.toStdString();
    }
    // Attached some other way (a draft from before, say), it is still refused at saving.
    fill(s, "Not a recording", kPassage);
    // setAudioFile skips the probe, so this reaches the save path's own check of the file's
    // contents.
    s->form()->setAudioFile(fakeWave);
    s->save();
    ASSERT_TRUE(test::waitUntil([s] { return !s->form()->isSaving(); }));
    EXPECT_TRUE(s->form()->message().startsWith("That file is not a recording this program can play."));
    EXPECT_TRUE(readOwnTests(h.preferences).empty());

    s->form()->setAudioChooser([file] { return file; });
    s->findChild<QPushButton*>("chooseAudio")->click();
    ASSERT_TRUE(test::waitUntil([s] { return !s->form()->isProbingAudio(); }));
    EXPECT_EQ(s->findChild<QLabel*>("audioFileName")->text(), "dictation.mp3");
    EXPECT_EQ(s->form()->message(), "");
    fill(s, "Class dictation", kPassage);
    s->save();
    // With audio the save is asynchronous, and the button reads "Saving…" until the recording is
    // written.
    EXPECT_TRUE(s->form()->isSaving());
    EXPECT_EQ(s->form()->saveButton()->text(), "Saving…");
    ASSERT_TRUE(test::waitUntil([s] { return !s->form()->isSaving(); }));
    EXPECT_EQ(s->form()->message(), "");
    EXPECT_TRUE(s->form()->audioFile().isEmpty());

    const TestRecord saved = readOwnTests(h.preferences).at(0);
    EXPECT_TRUE(saved.hasAudio);
    EXPECT_EQ(saved.mode, "steno");
    // The recording key is the id with "own:" turned into "own-", the same form the routes use.
    const QString key = "own-" + saved.id.mid(4);
    const auto stored = recording(h, key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->audio, audio);
    EXPECT_EQ(stored->mimeType, "audio/mpeg");

    QString asked;
    // The callback receives the question and its return value decides; false keeps the test.
    s->setConfirmation([&asked](const QString& q) {
        asked = q;
        return false;
    });
    s->findChild<QPushButton*>("deleteTest")->click();
    EXPECT_EQ(asked, "Delete \"Class dictation\"?");
    EXPECT_EQ(readOwnTests(h.preferences).size(), 1u);
    s->setConfirmation([](const QString&) { return true; });
    s->findChild<QPushButton*>("deleteTest")->click();
    // Deleting also removes the recording, which the last lookup confirms is gone.
    h.settle(100);
    EXPECT_TRUE(readOwnTests(h.preferences).empty());
    EXPECT_EQ(s->list()->title(), "My tests (0)");
    EXPECT_FALSE(recording(h, key));
}

TEST(OwnTestsScreen, RefusesTooBigAudioAndReportsAFailedWrite)
{
    test::ScreenHarness h(registerScreens);
    const QString big = h.folder.file("big.wav");
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 62914561 bytes is 60 MiB plus one, the smallest size over the limit.
    ASSERT_TRUE(f.resize(62914561));
    f.close();
    auto* s = qobject_cast<OwnTestsScreen*>(h.show("/own-tests?kind=steno"));
    fill(s, "Too big", kPassage);
    s->form()->setAudioFile(big);
    s->save();
    // The size check answers at once, before any background save starts.
    EXPECT_EQ(s->form()->message(), "The audio file is too big (60 MB at most).");
    EXPECT_TRUE(readOwnTests(h.preferences).empty());

    // A chosen file that can no longer be read (removed meanwhile) fails the save, after the read.
    s->form()->setAudioFile(h.folder.file("gone.mp3"));
    s->save();
    ASSERT_TRUE(test::waitUntil([s] { return !s->form()->isSaving(); }));
    EXPECT_EQ(s->form()->message(), "Could not save the test on this computer. Try a smaller audio file.");
    EXPECT_TRUE(readOwnTests(h.preferences).empty());

    FailingStore full;
    // A screen shown after this swap writes through FailingStore; the form must keep its input and
    // not stay saving. The last line puts the real store back.
    h.services.preferences = &full;
    auto* failing = qobject_cast<OwnTestsScreen*>(h.show("/own-tests?kind=typing"));
    fill(failing, "Kept in the form", kPassage);
    failing->save();
    EXPECT_EQ(failing->form()->message(), "Could not save the test on this computer. Try a smaller audio file.");
    EXPECT_EQ(failing->form()->nameField()->text(), "Kept in the form");
    EXPECT_FALSE(failing->form()->isSaving());
    h.services.preferences = &h.preferences;
}

TEST(OwnTestsScreen, OwnTestsAreFoundByThePresetLookup)
{
    test::ScreenHarness h(registerScreens);
    provideServices(h.services);
    auto* s = qobject_cast<OwnTestsScreen*>(h.show("/own-tests"));
    fill(s, "Lookup me", kPassage);
    s->form()->speedField()->setText("33");
    s->save();
    const QString id = "own-" + readOwnTests(h.preferences).at(0).id.mid(4);
    const auto preset = h.presets.find(id);
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->title, "Lookup me");
    EXPECT_EQ(preset->speedRequirement, 33);
    // No minutes were entered, so the form's default 10 minutes give 600 seconds.
    EXPECT_EQ(preset->durationSeconds, 600);
}

TEST(OwnTestsScreen, AHalfFilledFormIsKeptAsADraftUntilTheTestIsSaved)
{
    test::ScreenHarness h(registerScreens);
    auto* s = qobject_cast<OwnTestsScreen*>(h.show("/own-tests?kind=steno"));
    ASSERT_TRUE(s);
    s->form()->nameField()->setText("Half done");
    s->form()->languageField()->setCurrentText(kHindi);
    s->form()->unicodeChoice()->setChecked(true);
    s->form()->minutesField()->setText("7");
    s->form()->passageField()->setPlainText("यह अनुच्छेद अभी अधूरा है");
    s->form()->setAudioFile("/nowhere/class-12.mp3");
    // Leaving the screen writes what was entered at once, without waiting for the pause.
    h.show("/");
    // Each kind has its own draft key; only the steno form was touched, so no typing draft exists.
    EXPECT_TRUE(h.preferences.getItem(ownTestDraftKey(OwnTestKind::Steno)).has_value());
    EXPECT_FALSE(h.preferences.getItem(ownTestDraftKey(OwnTestKind::Typing)).has_value());

    s = qobject_cast<OwnTestsScreen*>(h.show("/own-tests?kind=steno"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->form()->nameField()->text(), "Half done");
    EXPECT_EQ(s->form()->languageField()->currentText(), kHindi);
    EXPECT_TRUE(s->form()->unicodeChoice()->isChecked());
    EXPECT_EQ(s->form()->minutesField()->text(), "7");
    EXPECT_EQ(s->form()->passageField()->toPlainText(), "यह अनुच्छेद अभी अधूरा है");
    EXPECT_EQ(s->form()->audioFile(), "/nowhere/class-12.mp3");
    // The typing form has a draft of its own: still empty.
    auto* typing = qobject_cast<OwnTestsScreen*>(h.show("/own-tests"));
    ASSERT_TRUE(typing);
    EXPECT_EQ(typing->form()->nameField()->text(), "");

    // A pause after a change is enough; saving the test removes the draft.
    typing->form()->nameField()->setText("Chapter 3");
    typing->form()->passageField()->setPlainText(kPassage);
    // A draft is also written after a pause in typing; waitUntil polls until it appears.
    test::waitUntil([&h] { return h.preferences.getItem(ownTestDraftKey(OwnTestKind::Typing)).has_value(); });
    ASSERT_TRUE(h.preferences.getItem(ownTestDraftKey(OwnTestKind::Typing)).has_value());
    typing->save();
    h.settle();
    EXPECT_EQ(typing->form()->message(), "");
    EXPECT_EQ(listedTitles(typing), QStringList{"Chapter 3"});
    EXPECT_FALSE(h.preferences.getItem(ownTestDraftKey(OwnTestKind::Typing)).has_value());
    h.show("/");
    // Leaving the screen after the save must not write the draft back.
    EXPECT_FALSE(h.preferences.getItem(ownTestDraftKey(OwnTestKind::Typing)).has_value());
}
