/*
 * Drives the typing test runner screen end to end through its own widgets, using a fixture that
 * wires a temporary results database, a session store for preferences, a fake window and a fake
 * key-sound player into the shared services. Each test opens a RunnerScreen for a preset, then
 * clicks or types into its start panel, typing box, toolbar and settings panel. Time moves only
 * when a test advances a manual clock and calls tick or submit by hand. Tests then check the
 * session, the visible widgets and what was saved, reading saved attempts back asynchronously and
 * waiting for them. Preferences and font sizes are written to the store before a screen opens, so
 * the screen opened afterward sees them.
 */
#include "host/databaseservice.h"
#include "host/windowservices.h"
#include "keyboard/ui/keyboardview.h"
#include "keyboard/ui/keysoundplayer.h"
#include "shell/router.h"
#include "shell/services.h"
#include "storage/fontsizes.h"
#include "storage/resultsdatabase.h"
#include "storage/sessionstore.h"
#include "storage/typingpreferences.h"
#include "support/testsupport.h"
#include "typing/acceptedit.h"
#include "typing/hinditext.h"
#include "typing/presetcatalogue.h"
#include "typing/ui/optiongroup.h"
#include "typing/ui/passageview.h"
#include "typing/ui/printoutdialog.h"
#include "typing/ui/reportwidget.h"
#include "typing/ui/runnerscreen.h"
#include "typing/ui/runnersettingspanel.h"
#include "typing/ui/runnersidecards.h"
#include "typing/ui/runnerstartpanel.h"
#include "typing/ui/runnertoolbar.h"
#include "keyboard/ui/typingbox.h"
#include "typing/ui/wrapcheckbox.h"
#include "uievents.h"
#include "support/presets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace lekhora;
using namespace lekhora::typing;
using namespace lekhora::typing::ui;
using lekhora::keyboard::KeySound;
using lekhora::keyboard::ui::TypingBox;

namespace {

// Records every sound the screen asks to play, in order, instead of playing it, so a test can
// compare the exact sequence.
class FakeSounds : public keyboard::ui::KeySoundPlayer {
public:
    std::vector<KeySound> played;
    void play(KeySound sound) override { played.push_back(sound); }
};

// Keeps the title and the full-screen flag in plain fields in place of a real window, so tests can
// read whether the screen asked for full screen.
class FakeWindow : public host::WindowServices {
public:
    bool full = false;
    QString shownTitle;
    void setTitle(const QString& t) override { shownTitle = t; }
    QString title() const override { return shownTitle; }
    void setFullscreen(bool on) override { full = on; }
    bool isFullscreen() const override { return full; }
};

// Members are constructed in declaration order, which is why database comes before results, whose
// constructor takes it.
class RunnerScreenTest : public ::testing::Test {
protected:
    // Declared first, so it is built before every other member and destroyed after all of them.
    test::TempDataFolder folder;
    host::DatabaseService database;
    storage::ResultsDatabase results{database};
    storage::SessionStore store;
    FakeWindow window;
    shell::Services services;
    shell::Router router;
    // Moved only by advanceSeconds, so the screen never sees real time pass and each tick is
    // repeatable.
    ManualClock clock{50'000};
    // Borrowed pointer to the player that services owns; set in SetUp and valid for the fixture's
    // life.
    FakeSounds* sounds = nullptr;

    void SetUp() override
    {
        // The screen reaches storage, preferences and the window only through these pointers, so
        // they are set before any screen opens.
        services.results = &results;
        services.preferences = &store;
        services.window = &window;
        services.own<PresetCatalogue>(std::make_unique<PresetCatalogue>());
        // own hands back the stored object as its base type; the static_cast back holds because
        // the object made here is a FakeSounds.
        sounds = static_cast<FakeSounds*>(services.own<keyboard::ui::KeySoundPlayer>(std::make_unique<FakeSounds>()));
    }

    // Starts from the English SSC CHSL exam preset but swaps in a 23-character, six-word passage
    // and a 60-second length, so the typing and timing figures below are easy to count; value()
    // throws if the preset is missing.
    static Preset shortTest(BackspaceMode backspace = BackspaceMode::Disabled)
    {
        Preset p = lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-english")).value();
        p.passage = QStringLiteral("The cat sat on the mat.");
        p.durationSeconds = 60;
        p.backspaceMode = backspace;
        return p;
    }

    std::unique_ptr<RunnerScreen> open(const Preset& preset, RunMode mode)
    {
        // The query string and the mode argument both carry practice mode, so the context's
        // address agrees with the mode the screen is built for.
        const QString path = QStringLiteral("/run/") + preset.id + (mode == RunMode::Practice ? QStringLiteral("?mode=practice") : QString());
        shell::ScreenContext context{router, services, shell::Address::parse(path), {{QStringLiteral("presetId"), preset.id}}};
        auto screen = std::make_unique<RunnerScreen>(context, preset, mode, clock);
        // A fixed size keeps layout-dependent checks such as scrolling repeatable; activating the
        // window and processing events lets focus and key events reach the widgets before the test
        // acts.
        screen->resize(1000, 760);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        QApplication::processEvents();
        return screen;
    }

    QList<storage::Attempt> savedAttempts()
    {
        std::optional<QList<storage::Attempt>> list;
        // The list arrives through a callback, possibly later; an error result becomes an empty
        // list, so a failure shows up as a wrong count.
        results.listAttempts(nullptr, [&](const host::Result<QList<storage::Attempt>>& r) {
            list = r.ok() ? r.value() : QList<storage::Attempt>{};
        });
        // Blocks until the callback has run; if it never does, the expectation fails and an empty
        // list is returned.
        EXPECT_TRUE(test::waitUntil([&] { return list.has_value(); }));
        return list.value_or(QList<storage::Attempt>{});
    }

    // keyClicks sends one press and release per character, so every letter goes through the same
    // path as real typing, including the backspace and length rules.
    static void type(TypingBox* box, const QString& text) { QTest::keyClicks(box, text); }
};

TEST_F(RunnerScreenTest, ACompleteShortTestIsSavedAndReported)
{
    auto screen = open(shortTest(), RunMode::Exam);
    // Figures come straight from the preset: Disabled backspace reads "Not allowed" and 60 seconds
    // reads "1 min".
    EXPECT_EQ(screen->startPanel()->figureText(QStringLiteral("Backspace")), QStringLiteral("Not allowed"));
    EXPECT_EQ(screen->startPanel()->figureText(QStringLiteral("Duration")), QStringLiteral("1 min"));
    EXPECT_EQ(screen->startPanel()->figureText(QStringLiteral("Accuracy")), QStringLiteral("93%"));
    EXPECT_TRUE(screen->startPanel()->chooser()->isHidden());  // English offers one input system
    EXPECT_FALSE(screen->typingBox()->isVisible());

    QTest::keyClick(screen->startPanel()->startButton(), Qt::Key_Return);  // Enter starts the test
    ASSERT_TRUE(screen->session().running());
    EXPECT_TRUE(screen->typingBox()->isVisible());
    EXPECT_TRUE(screen->backLink()->isHidden());
    EXPECT_EQ(screen->toolbar()->timeLabel()->text(), QStringLiteral("01:00"));

    TypingBox* box = screen->typingBox();
    type(box, QStringLiteral("The cow"));
    test::pressKey(box, Qt::Key_Backspace);  // refused: backspace is not allowed
    // The refused key changes neither the box nor the session text, and the backspace count stays
    // at 0.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("The cow"));
    EXPECT_EQ(screen->session().typed(), QStringLiteral("The cow"));
    EXPECT_EQ(screen->session().backspaces(), 0);
    type(box, QStringLiteral(" sat on"));
    // "The cow sat on" is 14 of the passage's 23 characters; 14/23 is about 60.9%, shown as 61.
    EXPECT_EQ(screen->progressBar()->value(), 61);

    // 20.2 seconds of a 60-second test leaves 39.8, which the card shows as 00:40, so remaining
    // time is rounded up for display.
    clock.advanceSeconds(20.2);
    screen->tick();
    EXPECT_EQ(screen->timeLeftCard()->timeText(), QStringLiteral("00:40"));
    // The error figure is 2 after typing "cow" where the passage has "cat", two letters apart; the
    // saved attempt below counts that word as a single full mistake.
    EXPECT_EQ(screen->figuresCard()->errorsText(), QStringLiteral("2"));

    test::click(screen->toolbar()->submitButton());
    ASSERT_TRUE(screen->session().finished());
    ASSERT_NE(screen->reportPage(), nullptr);
    EXPECT_TRUE(screen->reportPage()->isVisible());
    // Elapsed time is kept as whole seconds: 20.2 becomes 20.
    EXPECT_EQ(screen->session().score()->elapsedSeconds, 20);

    const QList<storage::Attempt> saved = savedAttempts();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].presetId, QStringLiteral("exam-cat-ssc-chsl-english"));
    EXPECT_EQ(saved[0].durationSeconds, 60);
    EXPECT_EQ(saved[0].inputSystemLabel, QStringLiteral("English — QWERTY"));
    EXPECT_EQ(saved[0].fullMistakes, 1);  // "cow"

    // A late tick after "Submit" scores nothing again.
    clock.advanceSeconds(60);
    // This tick lands 80.2 seconds in, past the 60-second end; the session already finished, so
    // nothing more is saved.
    screen->tick();
    EXPECT_EQ(savedAttempts().size(), 1);

    // The report of this attempt, in exam mode, with its way back to the exam list.
    auto* report = qobject_cast<ResultReport*>(screen->reportPage());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->model().mode, ReportMode::Exam);
    // Report widgets are looked up by object name, so renaming "returnLink" or "tryAgain" breaks
    // these lookups.
    auto* back = report->findChild<QPushButton*>(QStringLiteral("returnLink"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QStringLiteral("Return to Tests"));

    auto* again = report->findChild<QPushButton*>(QStringLiteral("tryAgain"));
    ASSERT_NE(again, nullptr);
    // Try again returns to the start panel: the session is not started, the report page is gone
    // and the typing box is empty.
    test::click(again);
    QApplication::processEvents();
    EXPECT_FALSE(screen->session().started());
    EXPECT_EQ(screen->reportPage(), nullptr);
    EXPECT_TRUE(screen->startPanel()->isVisible());
    EXPECT_TRUE(screen->typingBox()->currentText().isEmpty());
}

TEST_F(RunnerScreenTest, RunningOutOfTimeSubmitsOnce)
{
    auto screen = open(shortTest(BackspaceMode::Full), RunMode::Exam);
    test::click(screen->startPanel()->startButton());
    type(screen->typingBox(), QStringLiteral("The cat"));
    // 59.5 seconds leaves 0.5, which the toolbar still shows as 00:01 while the session keeps
    // running.
    clock.advanceSeconds(59.5);
    screen->tick();
    EXPECT_TRUE(screen->session().running());
    EXPECT_EQ(screen->toolbar()->timeLabel()->text(), QStringLiteral("00:01"));
    // 0.6 seconds more makes 60.1 elapsed; the tick ends the test, with remaining held at 0 and
    // elapsed at the 60-second length.
    clock.advanceSeconds(0.6);
    screen->tick();
    EXPECT_TRUE(screen->session().finished());
    EXPECT_EQ(screen->session().remainingSeconds(), 0);
    EXPECT_EQ(screen->session().score()->elapsedSeconds, 60);
    // An extra tick and an explicit submit after the timed end must not add a second attempt.
    screen->tick();
    screen->submit();
    const QList<storage::Attempt> saved = savedAttempts();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].durationSeconds, 60);
}

TEST_F(RunnerScreenTest, PasteDropAndInputMethodGoThroughTheRule)
{
    auto screen = open(shortTest(BackspaceMode::Word), RunMode::Exam);
    test::click(screen->startPanel()->startButton());
    TypingBox* box = screen->typingBox();
    type(box, QStringLiteral("The "));

    QApplication::clipboard()->setText(QStringLiteral("cat sat"));
    // A Ctrl+V key press is the paste path; even with text on the clipboard the box must not
    // change.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
    QApplication::sendEvent(box, &paste);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("The "));
    QMimeData mime;
    mime.setText(QStringLiteral("cat sat"));
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Drops go to the viewport, where a text edit receives them; the dropped text is refused as
    // well.
    QApplication::sendEvent(box->viewport(), &drop);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("The "));

    // A preedit-only event carries text still being composed; the session ignores it until a
    // commit string arrives.
    QInputMethodEvent compose(QStringLiteral("c"), {});
    QApplication::sendEvent(box, &compose);
    EXPECT_EQ(screen->session().typed(), QStringLiteral("The "));  // composition is not text yet
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("cat"));
    QApplication::sendEvent(box, &commit);
    EXPECT_EQ(screen->session().typed(), QStringLiteral("The cat"));

    // Deleting back over the space into the previous word is refused with "Current word only".
    test::pressKey(box, Qt::Key_Backspace);
    // Word mode: the three backspaces remove "t", "a" and "c"; the next one would cross the space
    // into "The" and is refused, so the count stops at 3.
    test::pressKey(box, Qt::Key_Backspace);
    test::pressKey(box, Qt::Key_Backspace);
    EXPECT_EQ(screen->session().typed(), QStringLiteral("The "));
    test::pressKey(box, Qt::Key_Backspace);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("The "));
    EXPECT_EQ(screen->session().backspaces(), 3);
    // Typing past the passage's length is refused.
    type(box, QStringLiteral("cat sat on the mat.!!"));
    // "The " plus the 21 characters typed would make 25, two past the 23-character passage, so the
    // trailing "!!" is dropped.
    EXPECT_EQ(screen->session().typed(), QStringLiteral("The cat sat on the mat."));
}

TEST_F(RunnerScreenTest, PracticeHighlightsTheWordMarksWrongLettersAndKeepsThePlaceInView)
{
    // Written before the screen opens, so practice starts with word highlighting and wrong letters
    // marked in red.
    storage::TypingPreferences prefs;
    prefs.highlightMode = QStringLiteral("word");
    prefs.highlightErrors = true;
    storage::writeTypingPreferences(store, prefs);
    Preset p = shortTest(BackspaceMode::Full);
    QStringList sentences;
    // 80 copies of the 23-character sentence joined by single spaces give a 1919-character
    // passage, long enough to need scrolling.
    for (int i = 0; i < 80; ++i)
        sentences << QStringLiteral("The cat sat on the mat.");
    p.passage = sentences.join(QLatin1Char(' '));
    auto screen = open(p, RunMode::Practice);
    test::click(screen->startPanel()->startButton());
    PassageView* view = screen->passageView();

    type(screen->typingBox(), QStringLiteral("The cot "));
    // Ranges are half-open: after "The cot " (8 characters) the next word "sat" spans 8 to 11, and
    // the wrong "o" at offset 5 is marked 5 to 6.
    EXPECT_EQ(view->highlight(), (HighlightRange{8, 11}));  // the whole next word, "sat"
    EXPECT_EQ(view->wrongRanges(), (std::vector<std::pair<int, int>>{{5, 6}}));

    // Far down the passage the highlighted word is scrolled into view.
    const QString longTyped = p.passage.left(p.passage.size() * 3 / 4);
    const int at = int(longTyped.lastIndexOf(QLatin1Char(' '))) + 1;
    // Continues from offset 8, after what was already typed, so the session text ends exactly at
    // offset at, with the earlier "cot" mistake still in it.
    type(screen->typingBox(), p.passage.mid(8, at - 8));
    ASSERT_EQ(screen->session().typed().size(), at);
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    const QRect shown = view->highlightRect();
    // The highlighted word's rectangle must lie wholly inside the viewport, not merely have the
    // scroll bar moved.
    EXPECT_TRUE(view->viewport()->rect().contains(shown)) << shown.y() << " in " << view->viewport()->height();
}

TEST_F(RunnerScreenTest, AKrutiDevTestIsTypedInLegacyKeysAndScoredInUnicode)
{
    // This preset opens on its Kruti Dev 010 system, checked next, whose passage is held as legacy
    // key text.
    auto screen = open(lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-hindi")).value(), RunMode::Exam);
    ASSERT_EQ(screen->session().inputSystem().id, QStringLiteral("hindi-krutidev-010"));
    // Return sent straight to the start button starts the test just as keyClick does.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(screen->startPanel()->startButton(), &enter);
    ASSERT_TRUE(screen->session().running());

    // The first five words exactly as the Kruti Dev passage holds them, typed key by key, with
    // the third word left out.
    const QStringList words = screen->session().passage().split(QLatin1Char(' ')).mid(0, 5);
    const QString typed = QStringList{words[0], words[1], words[3], words[4]}.join(QLatin1Char(' '));
    type(screen->typingBox(), typed);
    EXPECT_EQ(screen->session().typed(), typed);
    // submit is called directly after 30 seconds, with no tick in between.
    clock.advanceSeconds(30);
    screen->submit();

    const Score& score = *screen->session().score();
    // The four typed words count as correct even though the typed text is in legacy keys.
    EXPECT_EQ(score.correctWords, 4);
    EXPECT_GE(score.analysis.fullErrors, 1);  // the left-out word
    auto* report = qobject_cast<ResultReport*>(screen->reportPage());
    ASSERT_NE(report, nullptr);
    const QList<storage::Attempt> saved = savedAttempts();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].inputSystemLabel, screen->session().inputSystem().label);
    EXPECT_EQ(saved[0].language, QStringLiteral("Hindi"));
    // The saved length is the Hindi preset's own 900 seconds, not shortTest's 60.
    EXPECT_EQ(saved[0].durationSeconds, 900);
}

TEST_F(RunnerScreenTest, SoundsFollowThePreferences)
{
    storage::TypingPreferences prefs;
    // Key clicks on, error sound off.
    prefs.keyboardSound = true;
    prefs.errorSound = false;
    storage::writeTypingPreferences(store, prefs);
    auto screen = open(shortTest(BackspaceMode::Full), RunMode::Exam);
    test::click(screen->startPanel()->startButton());
    type(screen->typingBox(), QStringLiteral("Tx"));
    test::pressKey(screen->typingBox(), Qt::Key_Backspace);
    // Across "T", "x" and one backspace, exactly one Click is recorded and nothing else.
    EXPECT_EQ(sounds->played, (std::vector<KeySound>{KeySound::Click}));
}

TEST_F(RunnerScreenTest, ExamRulesLockTheSettingsUntilUnlocked)
{
    Preset p = shortTest(BackspaceMode::Disabled);
    // With no preset highlight mode, the exam locks highlighting to none and the stored "word"
    // preference is ignored until unlocked.
    p.highlightMode.reset();
    storage::TypingPreferences prefs;
    prefs.highlightMode = QStringLiteral("word");
    prefs.highlightErrors = true;
    storage::writeTypingPreferences(store, prefs);
    auto screen = open(p, RunMode::Exam);
    RunnerSettingsPanel* panel = screen->settingsPanel();
    EXPECT_TRUE(panel->highlightGroup()->locked());
    EXPECT_EQ(panel->highlightGroup()->labelText(), QStringLiteral("Highlight · Only for practice"));
    EXPECT_EQ(panel->backspaceGroup()->labelText(), QStringLiteral("Backspace · Only for practice"));
    EXPECT_FALSE(panel->highlightErrorsBox()->isEnabled());
    EXPECT_FALSE(panel->durationBox()->isEnabled());
    EXPECT_EQ(panel->durationBox()->currentText(), QStringLiteral("1 min"));
    EXPECT_TRUE(panel->rulesNote()->text().startsWith(QStringLiteral("Highlight, backspace, word calculation and duration")));
    EXPECT_EQ(screen->passageView()->highlightMode(), HighlightMode::None);  // the preference has no effect
    EXPECT_FALSE(screen->passageView()->showsWrongRed());

    // Unlocking applies the stored preferences at once: word highlighting and red wrong letters
    // return without reopening the screen.
    test::click(panel->unlockButton());
    EXPECT_EQ(panel->unlockButton()->text(), QStringLiteral("🔓 Official rules unlocked — using your own settings"));
    EXPECT_FALSE(panel->highlightGroup()->locked());
    EXPECT_EQ(panel->highlightGroup()->labelText(), QStringLiteral("Highlight"));
    EXPECT_EQ(screen->passageView()->highlightMode(), HighlightMode::Word);
    EXPECT_TRUE(screen->passageView()->showsWrongRed());
    test::click(panel->backspaceGroup()->button(QStringLiteral("full")));
    EXPECT_EQ(screen->startPanel()->figureText(QStringLiteral("Backspace")), QStringLiteral("Allowed"));
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the test
    // emits it by hand to reach the screen's handler; data 5 picks the "5 min" entry.
    panel->durationBox()->setCurrentIndex(panel->durationBox()->findData(5));
    Q_EMIT panel->durationBox()->activated(panel->durationBox()->currentIndex());
    EXPECT_EQ(screen->startPanel()->figureText(QStringLiteral("Duration")), QStringLiteral("5 min"));

    // Starting relocks every group and hides the unlock button; the chosen five minutes shows as
    // 05:00.
    test::click(screen->startPanel()->startButton());
    EXPECT_TRUE(panel->unlockButton()->isHidden());
    EXPECT_TRUE(panel->backspaceGroup()->locked());
    EXPECT_TRUE(panel->startedNote()->isVisible());
    EXPECT_EQ(screen->toolbar()->timeLabel()->text(), QStringLiteral("05:00"));
    // After the start, reset leaves the session length at 300 seconds, while the highlight
    // preference reads "none" both in memory and in the store.
    test::click(panel->resetButton());  // after the start: the choices stay
    EXPECT_EQ(screen->session().lengthSeconds(), 300);
    EXPECT_EQ(screen->preferences().highlightMode, QStringLiteral("none"));
    EXPECT_EQ(storage::readTypingPreferences(store).highlightMode, QStringLiteral("none"));
}

TEST_F(RunnerScreenTest, FontSizesAreStoredPerInputSystem)
{
    storage::FontSizes unicode;
    // Only the Unicode Devanagari sizes are stored; the Kruti Dev system opened first shows 20.
    unicode.originalSize = 30;
    unicode.typingSize = 30;
    storage::writeFontSizes(store, QStringLiteral("Devanagari"), kUnicodeEncoding, unicode);
    auto screen = open(lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-hindi")).value(), RunMode::Exam);
    EXPECT_EQ(screen->fontSizes().originalSize, 20);
    EXPECT_TRUE(screen->passageView()->passage().startsWith(QStringLiteral("f'k{kk")));
    ASSERT_NE(screen->startPanel()->systemButton(1), nullptr);
    // Choosing system 1 loads that system's stored sizes and swaps the shown passage from legacy
    // to Unicode text.
    test::click(screen->startPanel()->systemButton(1));
    EXPECT_EQ(screen->session().inputSystemIndex(), 1);
    EXPECT_EQ(screen->fontSizes().originalSize, 30);
    EXPECT_EQ(screen->passageView()->fontPixelSize(), 30);
    EXPECT_TRUE(screen->passageView()->passage().startsWith(QStringLiteral("शिक्षा")));

    // One step on the original size also moves the linked typing size, from 30 to 32, and writes
    // it to the store straight away.
    test::click(screen->settingsPanel()->sizeButton(FontSizeTarget::Original, +1));
    EXPECT_EQ(storage::readFontSizes(store, QStringLiteral("Devanagari"), kUnicodeEncoding).typingSize, 32);  // linked
    // Back on system 0 the Kruti Dev sizes return, and the English font chooser's container stays
    // hidden.
    test::click(screen->startPanel()->systemButton(0));
    EXPECT_EQ(screen->fontSizes().originalSize, 20);
    EXPECT_TRUE(screen->settingsPanel()->englishFontBox()->parentWidget()->isHidden());
}

TEST_F(RunnerScreenTest, PrintoutModeHidesThePassageUntilSomethingIsTyped)
{
    auto screen = open(shortTest(BackspaceMode::Full), RunMode::Practice);
    test::click(screen->startPanel()->startButton());
    // Printout mode first opens a dialog: cancel leaves the mode off, start turns it on.
    test::click(screen->toolbar()->printoutButton());
    ASSERT_TRUE(screen->printoutDialog()->isVisible());
    test::click(screen->printoutDialog()->cancelButton());
    EXPECT_FALSE(screen->printoutMode());
    test::click(screen->toolbar()->printoutButton());
    test::click(screen->printoutDialog()->startButton());
    EXPECT_TRUE(screen->printoutMode());
    // In printout mode the passage view is hidden and the printout line shows instead, and the
    // toolbar button offers to exit.
    EXPECT_TRUE(screen->printoutLine()->isVisible());
    EXPECT_FALSE(screen->passageView()->isVisible());
    EXPECT_EQ(screen->toolbar()->printoutButton()->text(), QStringLiteral("📄 Exit Printout Mode"));
    test::click(screen->toolbar()->printoutButton());
    EXPECT_FALSE(screen->printoutMode());
    // Once anything is typed, the printout button is disabled, so the mode cannot be switched
    // mid-run.
    type(screen->typingBox(), QStringLiteral("T"));
    EXPECT_FALSE(screen->toolbar()->printoutButton()->isEnabled());

    // Hiding typing is a separate toggle on the typing box; the button text flips to offer showing
    // it again.
    test::click(screen->toolbar()->hideButton());
    EXPECT_TRUE(screen->typingBox()->typingHidden());
    EXPECT_EQ(screen->toolbar()->hideButton()->text(), QStringLiteral("🙈 Show Typing"));
}

TEST_F(RunnerScreenTest, DownloadTestBuildsThePrintRequest)
{
    Preset p = shortTest();
    // With no accuracy requirement, the expected details hold only language, length, speed
    // requirement and word count.
    p.accuracyRequirement = 0;
    storage::FontSizes small;
    small.originalSize = 14;
    small.typingSize = 14;
    small.englishFont = QStringLiteral("default");
    // Stored size 14, yet the request below expects 16, so the print size is not this stored value
    // taken unchanged.
    storage::writeFontSizes(store, QStringLiteral("Latin"), kUnicodeEncoding, small);
    auto screen = open(p, RunMode::Exam);
    std::optional<print::PrintRequest> asked;
    // The handler stands in for printing and keeps the request it receives for inspection.
    screen->setPrintHandler([&](const print::PrintRequest& r) { asked = r; });
    test::click(screen->startPanel()->startButton());
    test::click(screen->toolbar()->downloadButton());
    ASSERT_TRUE(asked.has_value());
    // "6 words" is the word count of "The cat sat on the mat.".
    EXPECT_EQ(asked->details, (QStringList{QStringLiteral("English"), QStringLiteral("1 minutes"),
                                           QStringLiteral("35 WPM required"), QStringLiteral("6 words")}));
    EXPECT_EQ(asked->fontSize, 16);
    EXPECT_EQ(asked->fontFamily, p.inputSystems.front().fontStack);
    EXPECT_EQ(asked->passage, p.passage);
}

TEST_F(RunnerScreenTest, FullScreenFollowsTheButtonEscapeAndSubmit)
{
    auto screen = open(shortTest(BackspaceMode::Full), RunMode::Exam);
    test::click(screen->startPanel()->startButton());
    // The button sets FakeWindow::full through WindowServices; Escape in the typing box clears it,
    // and so does submit.
    test::click(screen->toolbar()->fullScreenButton());
    EXPECT_TRUE(window.full);
    EXPECT_EQ(screen->toolbar()->fullScreenButton()->text(), QStringLiteral("⛶ Exit Full Screen"));
    QTest::keyClick(screen->typingBox(), Qt::Key_Escape);
    EXPECT_FALSE(window.full);
    EXPECT_FALSE(screen->fullScreen());
    test::click(screen->toolbar()->fullScreenButton());
    screen->submit();
    EXPECT_FALSE(window.full);
}

TEST_F(RunnerScreenTest, APassageThatCannotBeShownCannotBeStarted)
{
    Preset p = lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-hindi")).value();
    // Resetting the override leaves the Kruti Dev system with no legacy passage to show.
    p.inputSystems.front().passageOverride.reset();  // Kruti Dev without its legacy passage
    auto screen = open(p, RunMode::Exam);
    // Start is disabled and a notice says why; clicking the disabled button must not start a
    // session.
    EXPECT_FALSE(screen->startPanel()->startButton()->isEnabled());
    EXPECT_EQ(screen->startPanel()->notice()->text(), kMissingLegacyPassageMessage);
    test::click(screen->startPanel()->startButton());
    EXPECT_FALSE(screen->session().started());
    test::click(screen->startPanel()->systemButton(1));  // a Unicode system shows the passage
    EXPECT_TRUE(screen->startPanel()->startButton()->isEnabled());
    EXPECT_TRUE(screen->startPanel()->notice()->isHidden());
}

TEST_F(RunnerScreenTest, AnUnknownTestGoesHome)
{
    // Two navigations put /exams in the history just before the unknown run address.
    router.navigate(QStringLiteral("/exams"));
    router.navigate(QStringLiteral("/run/nothing-like-this"));
    shell::ScreenContext context{router, services, shell::Address::parse(QStringLiteral("/run/nothing-like-this")),
                                 {{QStringLiteral("presetId"), QStringLiteral("nothing-like-this")}}};
    // An unknown preset id yields no screen and sends the router home; /exams sits right before
    // home, so the unknown /run entry is not left between them.
    EXPECT_EQ(makeRunnerScreen(context), nullptr);
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
    ASSERT_GE(router.history().size(), 2);
    EXPECT_EQ(router.history().at(router.history().size() - 2).path, QStringLiteral("/exams"));
}

} // namespace

TEST_F(RunnerScreenTest, ThePlaceholderIsDrawnInTheInterfaceFontOverAKrutiDevBox)
{
    auto screen = open(lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-hindi")).value(), RunMode::Exam);
    ASSERT_EQ(screen->session().inputSystem().id, QStringLiteral("hindi-krutidev-010"));
    test::click(screen->startPanel()->startButton());
    TypingBox* box = screen->typingBox();
    ASSERT_TRUE(box->toPlainText().isEmpty());
    // Typed text is laid out in the legacy font, while the placeholder uses the application font
    // at the same pixel size.
    EXPECT_TRUE(box->font().families().contains(QStringLiteral("Kruti Dev 010")));
    EXPECT_FALSE(box->placeholderFont().families().contains(QStringLiteral("Kruti Dev 010")));
    EXPECT_EQ(box->placeholderFont().family(), QApplication::font().family());
    EXPECT_EQ(box->placeholderFont().pixelSize(), box->font().pixelSize());
    // Bigger text makes the hint bigger too, still in the interface font.
    const int before = box->font().pixelSize();
    // The bigger button grows the box font; the placeholder follows the pixel size but keeps the
    // application family.
    test::click(screen->toolbar()->biggerButton());
    EXPECT_GT(box->font().pixelSize(), before);
    EXPECT_EQ(box->placeholderFont().pixelSize(), box->font().pixelSize());
    EXPECT_EQ(box->placeholderFont().family(), QApplication::font().family());
    // What is typed is still laid out in Kruti Dev.
    EXPECT_TRUE(box->font().families().contains(QStringLiteral("Kruti Dev 010")));
}

TEST_F(RunnerScreenTest, ThePassageCanBePrintedAndPrintoutModeChosenBeforeTheClockStarts)
{
    auto screen = open(shortTest(BackspaceMode::Full), RunMode::Exam);
    std::optional<print::PrintRequest> asked;
    screen->setPrintHandler([&](const print::PrintRequest& r) { asked = r; });
    RunnerStartPanel* panel = screen->startPanel();
    ASSERT_TRUE(panel->downloadButton()->isVisible());
    // Downloading before the start builds a request from the session's passage and leaves the
    // session unstarted.
    test::click(panel->downloadButton());
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->passage, screen->session().passage());
    EXPECT_FALSE(screen->session().started());

    // Printout Mode asks first; cancelled, nothing changes.
    test::click(panel->printoutButton());
    ASSERT_TRUE(screen->printoutDialog()->isVisible());
    test::click(screen->printoutDialog()->cancelButton());
    EXPECT_FALSE(screen->printoutMode());
    EXPECT_FALSE(panel->printoutButton()->isChecked());
    test::click(panel->printoutButton());
    test::click(screen->printoutDialog()->startButton());
    EXPECT_TRUE(screen->printoutMode());
    EXPECT_TRUE(panel->printoutButton()->isChecked());
    EXPECT_FALSE(screen->session().started());
    // After the dialog closes, focus returns to Start Test so Enter can begin the run.
    EXPECT_TRUE(panel->startButton()->hasFocus());

    // The test then starts with the passage hidden, and the clock runs from Start Test only.
    test::click(panel->startButton());
    ASSERT_TRUE(screen->session().running());
    EXPECT_TRUE(screen->printoutLine()->isVisible());
    EXPECT_FALSE(screen->passageView()->isVisible());
    // A full 60 seconds remain, so nothing before Start Test used up time.
    EXPECT_EQ(screen->session().remainingSeconds(), 60);
}

TEST_F(RunnerScreenTest, ASmallWindowOpensAtTheTopOfThePage)
{
    // Opened in a 720 × 560 window, the page starts at its top before the student does anything,
    // even when the input systems push Start Test below the fold; Enter still starts the test.
    for (const QString& id : {QStringLiteral("exam-cat-ssc-chsl-english"), QStringLiteral("exam-cat-ssc-chsl-hindi")}) {
        // Each preset gets its own screen, destroyed at the end of its loop pass before the next
        // opens.
        const Preset preset = lekhora::test::findPreset(id).value();
        shell::ScreenContext context{router, services, shell::Address::parse(QStringLiteral("/run/") + id),
                                     {{QStringLiteral("presetId"), id}}};
        auto screen = std::make_unique<RunnerScreen>(context, preset, RunMode::Exam, clock);
        screen->resize(720, 560);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        // The wait lets layout and any deferred scrolling finish before the scroll positions are
        // read.
        QTest::qWait(100);
        // Every scroll area in the screen, whatever its name, must sit at position 0.
        for (QScrollArea* area : screen->findChildren<QScrollArea*>())
            EXPECT_EQ(area->verticalScrollBar()->value(), 0) << id.toStdString() << " " << area->objectName().toStdString();
        QPushButton* startButton = screen->startPanel()->startButton();
        const QWidget* viewport = screen->mainScroll()->viewport();
        // Bottom edge of Start Test in viewport coordinates; for Hindi it must fall below the
        // visible height, so the case really has the button out of view.
        const int buttonBottom = startButton->mapTo(viewport, QPoint(0, startButton->height())).y();
        if (id.endsWith(QLatin1String("hindi"))) {
            EXPECT_GT(buttonBottom, viewport->height()) << "the input systems push Start Test below the fold";
        }
        // Focus must still be on Start Test so that Return reaches it.
        EXPECT_TRUE(screen->startPanel()->startButton()->hasFocus()) << id.toStdString();
        QTest::keyClick(screen->startPanel()->startButton(), Qt::Key_Return);
        EXPECT_TRUE(screen->session().running()) << id.toStdString();
    }
}

TEST_F(RunnerScreenTest, TheToolbarFitsASmallWindowAndTryAgainLeavesNoStrayScrollBar)
{
    auto screen = open(shortTest(BackspaceMode::Full), RunMode::Exam);
    screen->resize(720, 560);
    QTest::qWait(50);
    // Scroll range of the start page at this size, kept to compare after Try Again.
    const int startRange = screen->mainScroll()->verticalScrollBar()->maximum();
    test::click(screen->startPanel()->printoutButton());
    test::click(screen->printoutDialog()->startButton());
    test::click(screen->startPanel()->startButton());
    ASSERT_TRUE(screen->printoutMode());
    QApplication::processEvents();

    const QWidget* viewport = screen->mainScroll()->viewport();
    // A button counts as in view when it is visible, lies wholly within the viewport's width and
    // is not squeezed below its size hint.
    const auto allInView = [&] {
        RunnerToolbar* bar = screen->toolbar();
        for (QPushButton* b : {bar->hideButton(), bar->fullScreenButton(), bar->downloadButton(), bar->printoutButton(),
                               bar->submitButton()}) {
            const QRect shown(b->mapTo(viewport, QPoint(0, 0)), b->size());
            if (!b->isVisible() || shown.left() < 0 || shown.right() >= viewport->width()
                || b->width() < b->sizeHint().width())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(allInView());
    EXPECT_EQ(screen->toolbar()->printoutButton()->text(), QStringLiteral("📄 Exit Printout Mode"));

    test::click(screen->toolbar()->submitButton());
    ASSERT_NE(screen->reportPage(), nullptr);
    // Called directly rather than through the report's button; the wait lets the layout settle
    // before the range is read.
    screen->tryAgain();
    QTest::qWait(50);
    // The test area left behind adds nothing to the start panel's page.
    EXPECT_LE(screen->mainScroll()->verticalScrollBar()->maximum(), startRange);
    // Printout mode is chosen again before the second start, so the exit label, the one that makes
    // the toolbar widest, is checked once more.
    test::click(screen->startPanel()->printoutButton());
    test::click(screen->printoutDialog()->startButton());
    test::click(screen->startPanel()->startButton());
    QApplication::processEvents();
    EXPECT_TRUE(allInView());
}
