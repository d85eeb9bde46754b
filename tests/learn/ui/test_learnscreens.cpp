/*
 * Widget tests for the course index, the /learn/<course> route, the LearnScreen and the typing
 * settings card. A Fixture puts a SwitchedFeed, a SessionStore used for preferences and stored
 * progress, a Router and a recording FakeSounds into shell Services. It opens each LearnScreen
 * with a clock that reads the fixture's own now, so a test moves time by changing now and calling
 * tick. Keys reach the typing box as synthetic QKeyEvents. Results are read from the session, the
 * cards, the keyboard view and the progress saved in the store under vidhara-learn-progress.
 */
#include "learn/coursecatalogue.h"
#include "learn/ui/coursecard.h"
#include "keyboard/ui/keyboardview.h"
#include "keyboard/ui/keysoundplayer.h"
#include "learn/ui/learnindexscreen.h"
#include "learn/ui/learnscreen.h"
#include "learn/ui/learnscreens.h"
#include "learn/ui/learnsidecards.h"
#include "learn/ui/passageview.h"
#include "learn/ui/steptabs.h"
#include "keyboard/ui/typingbox.h"
#include "widgets/typingsettingscard.h"
#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/screenregistry.h"
#include "storage/learnprogress.h"
#include "storage/sessionstore.h"
#include "storage/typingpreferences.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace lekhora;
using namespace lekhora::learn;
using namespace lekhora::learn::ui;
using namespace lekhora::keyboard;
using namespace lekhora::keyboard::ui;
using lekhora::widgets::TypingSettingsCard;

namespace {

// Records each sound the screen asks for instead of playing it, so tests can compare the exact
// sequence.
class FakeSounds : public KeySoundPlayer {
public:
    std::vector<KeySound> played;
    void play(KeySound sound) override { played.push_back(sound); }
};

// A feed with some rule keys switched off.
class SwitchedFeed : public shell::ContentFeed {
public:
    // Rule keys listed here are hidden and any other key is visible; no rule keys are produced for
    // any address.
    QStringList off;
    bool isVisible(const QString& key) const override { return !off.contains(key); }
    QStringList ruleKeysFor(const QString&, const QUrlQuery&) const override { return {}; }
};

struct Fixture {
    SwitchedFeed feed;
    storage::SessionStore store;
    shell::Services services;
    shell::Router router;
    FakeSounds* sounds = nullptr;
    qint64 now = 1'000'000;

    Fixture()
    {
        services.feed = &feed;
        services.preferences = &store;
        // services.own takes the sound player and hands back a pointer to it, and the cast keeps a
        // typed pointer for reading played.
        sounds = static_cast<FakeSounds*>(services.own<KeySoundPlayer>(std::make_unique<FakeSounds>()));
    }

    // The language parameter is added only when one is given; the default null string leaves the
    // parameters empty, as for /learn.
    shell::ScreenContext context(const QString& path, const QString& language = {})
    {
        QHash<QString, QString> params;
        if (!language.isNull())
            params.insert(QStringLiteral("language"), language);
        return shell::ScreenContext{router, services, shell::Address::parse(path), params};
    }

    // The clock lambda reads now through this, so later changes to f.now move the screen's time;
    // the fixed size and show make the visibility checks meaningful.
    std::unique_ptr<LearnScreen> open(const QString& course)
    {
        auto screen = std::make_unique<LearnScreen>(context(QStringLiteral("/learn/") + course, course), course);
        screen->setClock([this] { return now; });
        screen->resize(1000, 760);
        screen->show();
        return screen;
    }
};

// Sends a press and a release for each character with Key_unknown, so only the event text carries
// the character.
void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// Sends a press only, with no release.
void backspace(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

// Both courses show while the feed leaves them on, Kruti Dev first; activating a card navigates to
// /learn/<course>.
TEST(LearnIndexScreen, ShowsTheCoursesTheFeedLeavesOn)
{
    Fixture f;
    {
        LearnIndexScreen screen(f.context(QStringLiteral("/learn")));
        ASSERT_EQ(screen.cards().size(), 2);
        EXPECT_EQ(screen.cards()[0]->course(), QStringLiteral("krutidev"));
        EXPECT_EQ(screen.cards()[0]->accessibleName(), QStringLiteral("Hindi — Kruti Dev"));
        EXPECT_EQ(screen.cards()[1]->accessibleName(), QStringLiteral("English"));
        Q_EMIT screen.cards()[1]->activated();
        EXPECT_EQ(f.router.current().path, QStringLiteral("/learn/english"));
    }
    // Switching off learn:krutidev hides that card; emitting changed after turning it back on
    // rebuilds the list on the same screen.
    f.feed.off = {QStringLiteral("learn:krutidev")};
    LearnIndexScreen screen(f.context(QStringLiteral("/learn")));
    ASSERT_EQ(screen.cards().size(), 1);
    EXPECT_EQ(screen.cards()[0]->course(), QStringLiteral("english"));
    f.feed.off.clear();
    Q_EMIT f.feed.changed();
    EXPECT_EQ(screen.cards().size(), 2);
}

// /learn/french still matches a registered route, but the factory returns null and the router ends
// on /learn without /learn/french in its history; waitUntil polls because the return to /learn may
// come after the factory returns.
TEST(LearnScreens, AnUnknownCourseGoesBackToTheIndex)
{
    Fixture f;
    shell::ScreenRegistry registry;
    registerScreens(registry);
    const auto match = registry.match(shell::Address::parse(QStringLiteral("/learn/french")));
    ASSERT_TRUE(match.has_value());
    f.router.navigate(QStringLiteral("/learn/french"));
    QWidget* screen = match->entry->factory(f.context(QStringLiteral("/learn/french"), QStringLiteral("french")));
    EXPECT_EQ(screen, nullptr);
    EXPECT_TRUE(lekhora::test::waitUntil([&f] { return f.router.current().path == QStringLiteral("/learn"); }));
    EXPECT_FALSE(f.router.history().contains(shell::Address::parse(QStringLiteral("/learn/french"))));
}

// Only wordIdx is stored, so lessons and paragraphs start at 0; the screen still opens on
// Instructions, with the figures hidden.
TEST(LearnScreen, OpensOnTheInstructionsAtTheStoredPositionAndWritesIt)
{
    Fixture f;
    f.store.setItem(QStringLiteral("vidhara-learn-progress"), QStringLiteral(R"({"english":{"wordIdx":3}})"));
    auto screen = f.open(QStringLiteral("english"));
    EXPECT_EQ(screen->session().step(), LearnStep::Instructions);
    EXPECT_TRUE(screen->stepTabs()->tab(LearnStep::Instructions)->isChecked());
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("instruction1"))->text().startsWith(QStringLiteral("This course teaches English")));
    EXPECT_FALSE(screen->figuresCard()->isVisible());

    // Start learning goes to Keys at lesson 1 of 15, where previous is off.
    screen->startLearningButton()->click();
    EXPECT_EQ(screen->session().step(), LearnStep::Keys);
    EXPECT_EQ(screen->itemTitleLabel()->text(), QStringLiteral("Lesson 1 — Home Row (a s d f j k l ;)"));
    EXPECT_EQ(screen->positionLabel()->text(), QStringLiteral("1 / 15"));
    EXPECT_FALSE(screen->previousButton()->isEnabled());

    // Stored wordIdx 3 shows Word Set 19, since English word set titles run on from the 15
    // lessons: 15 + 3 + 1.
    screen->chooseStep(LearnStep::Words);
    EXPECT_EQ(screen->itemTitleLabel()->text(), QStringLiteral("Word Set 19"));
    // Choosing a step writes the progress back for this course only; the other course still reads
    // as all zeros.
    EXPECT_EQ(storage::readLearnProgress(f.store, QStringLiteral("english")), (storage::LearnProgress{0, 3, 0}));
    EXPECT_EQ(storage::readLearnProgress(f.store, QStringLiteral("krutidev")), (storage::LearnProgress{0, 0, 0}));
}

TEST(LearnScreen, AnIndexPastTheEndOpensTheLastItem)
{
    Fixture f;
    // paraIdx 40 is past the 8 Kruti Dev paragraphs, so the last one opens and the stored index
    // reads back as 7.
    f.store.setItem(QStringLiteral("vidhara-learn-progress"), QStringLiteral(R"({"krutidev":{"paraIdx":40}})"));
    auto screen = f.open(QStringLiteral("krutidev"));
    screen->chooseStep(LearnStep::Paragraphs);
    EXPECT_EQ(screen->itemTitleLabel()->text(), QStringLiteral("अनुच्छेद 8 — दीर्घ अभ्यास"));
    EXPECT_FALSE(screen->nextButton()->isEnabled());
    EXPECT_TRUE(screen->previousButton()->isEnabled());
    EXPECT_EQ(storage::readLearnProgress(f.store, QStringLiteral("krutidev")).paraIdx, 7);
}

TEST(LearnScreen, TypingMarksFiguresAndStopsAtTheTargetsEnd)
{
    Fixture f;
    // Key sound and keyboard are on and the mistake sound is left at its default, which the two
    // clicks for "ffg" show to be off.
    storage::TypingPreferences prefs;
    prefs.keyboardSound = true;
    prefs.showKeyboard = true;
    storage::writeTypingPreferences(f.store, prefs);
    auto screen = f.open(QStringLiteral("english"));
    screen->chooseStep(LearnStep::Keys);
    // Focus is checked loosely because a run without a focused window may report no focus widget.
    ASSERT_TRUE(screen->typingBox()->hasFocus() || !QApplication::focusWidget());
    EXPECT_TRUE(screen->keyboardView()->isVisible());
    EXPECT_EQ(screen->keyboardView()->activeKey(), QStringLiteral("f")); // the drill starts "fff"

    typeText(screen->typingBox(), QStringLiteral("ffg"));
    EXPECT_EQ(screen->session().typed(), QStringLiteral("ffg"));
    EXPECT_EQ(f.sounds->played, (std::vector<KeySound>{KeySound::Click, KeySound::Click})); // mistake sound is off
    EXPECT_EQ(screen->keyboardView()->activeKey(), QStringLiteral("Space"));
    // Moving the fixture clock and calling tick refreshes the figures: one wrong character out of
    // three gives 67% accuracy.
    f.now += 12'000;
    screen->tick();
    EXPECT_EQ(screen->figuresCard()->errorsText(), QStringLiteral("1"));
    EXPECT_EQ(screen->figuresCard()->accuracyText(), QStringLiteral("67%"));
    EXPECT_EQ(screen->figuresCard()->wpmText(), QStringLiteral("3")); // (3 / 5) / (12 / 60)

    // Backspace shortens the text to "ff" and plays no sound.
    backspace(screen->typingBox());
    EXPECT_EQ(screen->session().typed(), QStringLiteral("ff"));
    EXPECT_EQ(f.sounds->played.size(), 2u); // a deletion plays nothing

    // resetText fills the box silently with all but the last character, and the textEdited emitted
    // by hand brings the session level with it; of the typed tail only the last target character
    // is taken and "xyz" is refused.
    const QString target = catalogue(courseEnglish).lessons[0].target;
    screen->typingBox()->resetText(target.left(target.size() - 1));
    Q_EMIT screen->typingBox()->textEdited(QStringLiteral("ff"), target.left(target.size() - 1));
    typeText(screen->typingBox(), target.right(1) + QStringLiteral("xyz"));
    EXPECT_EQ(screen->session().typed(), target);
    EXPECT_EQ(screen->typingBox()->toPlainText(), target);
    // At the end the bar is full, no key is lit, and the completed card offers both the next item
    // and the next step.
    EXPECT_EQ(screen->progressBar()->value(), 100);
    EXPECT_FALSE(screen->keyboardView()->activeKey());
    EXPECT_TRUE(screen->completedCard()->isVisible());
    EXPECT_EQ(screen->completedCard()->message(), QStringLiteral("✓ Completed. Try the next one, or move on when you're ready."));
    EXPECT_TRUE(screen->completedCard()->nextButton()->isVisible());
    EXPECT_TRUE(screen->completedCard()->nextStepButton()->isVisible());

    // Restart clears the typing and the clock, hides the completed card and puts accuracy back to
    // 100%.
    screen->restartCard()->button()->click();
    EXPECT_TRUE(screen->session().typed().isEmpty());
    EXPECT_FALSE(screen->session().started());
    EXPECT_FALSE(screen->completedCard()->isVisible());
    EXPECT_EQ(screen->figuresCard()->accuracyText(), QStringLiteral("100%"));
}

TEST(LearnScreen, SignsWithoutAKeyAreShownAsAltCodesAndTypedWithThem)
{
    Fixture f;
    storage::TypingPreferences prefs;
    prefs.showKeyboard = true;
    storage::writeTypingPreferences(f.store, prefs);
    // lessonIdx 15 is the sixteenth Kruti Dev lesson, whose target starts with Ø, the sign typed
    // as Alt+0216.
    f.store.setItem(QStringLiteral("vidhara-learn-progress"), QStringLiteral(R"({"krutidev":{"lessonIdx":15}})"));
    auto screen = f.open(QStringLiteral("krutidev"));
    screen->chooseStep(LearnStep::Keys);
    const QString target = screen->session().target();
    ASSERT_TRUE(target.startsWith(QStringLiteral("Øe"))) << target.left(10).toStdString(); // क्रम
    auto* hint = screen->findChild<QLabel*>(QStringLiteral("altCodeHint"));
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QStringLiteral("Alt+0216")));
    EXPECT_FALSE(screen->keyboardView()->activeKey()); // no key to light

#ifndef Q_OS_WIN // Windows composes Alt codes itself and sends the character as text
    // Alt held, 0 2 1 6 on the number pad, Alt let go.
    QWidget* box = screen->typingBox();
    // Builds the Alt code by hand: Alt down, four digits carrying the Alt and keypad modifiers,
    // then Alt up.
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(box, &altDown);
    for (int key : {Qt::Key_0, Qt::Key_2, Qt::Key_1, Qt::Key_6}) {
        // Key_0 to Key_9 are consecutive codes, so the offset from Key_0 gives the digit's
        // character.
        const QString digit(QChar(u'0' + (key - Qt::Key_0)));
        // The screen's Alt+1 (a step) and Alt+Left shortcuts must not take the digits.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::AltModifier | Qt::KeypadModifier, digit);
        QKeyEvent numLock(QEvent::KeyPress, Qt::Key_NumLock, Qt::AltModifier); // remote tools toggle it
        QApplication::sendEvent(box, &numLock);
        override.ignore(); // as the shortcut map sends it
        QApplication::sendEvent(box, &override);
        // The box must accept each override even with a NumLock press sent just before it.
        EXPECT_TRUE(override.isAccepted());
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier | Qt::KeypadModifier, digit);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier | Qt::KeypadModifier, digit);
        QApplication::sendEvent(box, &release);
    }
    EXPECT_TRUE(screen->session().typed().isEmpty()); // the digits themselves are not typed
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(box, &altUp);
    // Only when Alt is released does the collected code become the character Ø, and the step stays
    // on Keys despite Alt and a digit.
    EXPECT_EQ(screen->session().typed(), QStringLiteral("Ø"));
    EXPECT_EQ(screen->session().step(), LearnStep::Keys);
    EXPECT_FALSE(hint->isVisible()); // the next sign, e, has a key
    EXPECT_EQ(screen->keyboardView()->activeKey(), QStringLiteral("e"));
#endif
}

TEST(LearnScreen, TheLastParagraphSaysWellDoneWithoutANextStep)
{
    Fixture f;
    // wordIdx 11 and paraIdx 7 are the last English word set and the last paragraph.
    f.store.setItem(QStringLiteral("vidhara-learn-progress"), QStringLiteral(R"({"english":{"paraIdx":7,"wordIdx":11}})"));
    auto screen = f.open(QStringLiteral("english"));
    screen->chooseStep(LearnStep::Paragraphs);
    const QString target = screen->session().target();
    // As before, the box is filled silently and synced by hand, and only the last character is
    // typed.
    screen->typingBox()->resetText(target.left(target.size() - 1));
    Q_EMIT screen->typingBox()->textEdited({}, target.left(target.size() - 1));
    typeText(screen->typingBox(), target.right(1));
    // On the last paragraph neither next button shows; on the last word set only next step shows,
    // and it leads to Paragraphs.
    EXPECT_EQ(screen->completedCard()->message(), QStringLiteral("✓ Completed. That's the last paragraph -- well done."));
    EXPECT_FALSE(screen->completedCard()->nextButton()->isVisible());
    EXPECT_FALSE(screen->completedCard()->nextStepButton()->isVisible());

    screen->chooseStep(LearnStep::Words);
    const QString words = screen->session().target();
    screen->typingBox()->resetText(words.left(words.size() - 1));
    Q_EMIT screen->typingBox()->textEdited({}, words.left(words.size() - 1));
    typeText(screen->typingBox(), words.right(1));
    EXPECT_EQ(screen->completedCard()->message(), QStringLiteral("✓ Completed. That's the last one in this step."));
    EXPECT_TRUE(screen->completedCard()->nextStepButton()->isVisible());
    screen->completedCard()->nextStepButton()->click();
    EXPECT_EQ(screen->session().step(), LearnStep::Paragraphs);
}

TEST(LearnScreen, PrevNextAndStepsKeepIndexesAndClearTyping)
{
    Fixture f;
    auto screen = f.open(QStringLiteral("krutidev"));
    screen->chooseStep(LearnStep::Keys);
    // Two clicks move from lesson 1 to lesson 3 of 24.
    screen->nextButton()->click();
    screen->nextButton()->click();
    EXPECT_EQ(screen->itemTitleLabel()->text(), QStringLiteral("पाठ 3"));
    EXPECT_EQ(screen->positionLabel()->text(), QStringLiteral("3 / 24"));
    typeText(screen->typingBox(), QStringLiteral("SD"));
    EXPECT_EQ(screen->session().typed(), QStringLiteral("SD"));

    // Words keeps its own index: one click makes it 2 of 27, and back on Keys lesson 3 returns
    // with the box and the typed text cleared.
    screen->chooseStep(LearnStep::Words);
    screen->nextButton()->click();
    EXPECT_EQ(screen->positionLabel()->text(), QStringLiteral("2 / 27"));
    screen->chooseStep(LearnStep::Keys);
    EXPECT_EQ(screen->positionLabel()->text(), QStringLiteral("3 / 24"));
    EXPECT_TRUE(screen->typingBox()->toPlainText().isEmpty());
    EXPECT_TRUE(screen->session().typed().isEmpty());
    EXPECT_EQ(storage::readLearnProgress(f.store, QStringLiteral("krutidev")), (storage::LearnProgress{2, 1, 0}));

    // Two clicks back reach lesson 1, which disables previous, and the stored lesson index
    // follows.
    screen->previousButton()->click();
    screen->previousButton()->click();
    EXPECT_FALSE(screen->previousButton()->isEnabled());
    EXPECT_EQ(storage::readLearnProgress(f.store, QStringLiteral("krutidev")).lessonIdx, 0);
}

TEST(LearnScreen, SettingsChangeAtOnceAndAreStored)
{
    Fixture f;
    auto screen = f.open(QStringLiteral("english"));
    screen->chooseStep(LearnStep::Keys);
    TypingSettingsCard* card = screen->settingsCard();
    // With default preferences the keyboard is hidden; each checkbox takes effect on the open
    // screen at once.
    EXPECT_FALSE(screen->keyboardView()->isVisible());
    card->keyboardBox()->click();
    EXPECT_TRUE(screen->keyboardView()->isVisible());
    // With the error sound on, a wrong "x" plays Mistake alone, so the key sound is off by
    // default.
    card->errorSoundBox()->click();
    typeText(screen->typingBox(), QStringLiteral("x"));
    EXPECT_EQ(f.sounds->played, (std::vector<KeySound>{KeySound::Mistake}));

    // Sizes move in steps of 2, so 22 is one step above the default.
    card->biggerButton()->click();
    EXPECT_EQ(storage::readTypingPreferences(f.store).fontSize, 22);
    const storage::TypingPreferences stored = storage::readTypingPreferences(f.store);
    EXPECT_TRUE(stored.showKeyboard);
    EXPECT_TRUE(stored.errorSound);
    EXPECT_FALSE(stored.keyboardSound);
    EXPECT_EQ(stored.highlightMode, QStringLiteral("none")); // fields the card does not show are kept
}

TEST(TypingSettingsCard, FontSizeStaysWithinTwelveAndForty)
{
    // Starts at both limits and one above the lower one; each case presses smaller then bigger and
    // records every size emitted.
    for (double start : {12.0, 40.0, 13.0}) {
        storage::TypingPreferences prefs;
        prefs.fontSize = start;
        TypingSettingsCard card(prefs);
        std::vector<double> seen;
        QObject::connect(&card, &TypingSettingsCard::preferencesChanged,
                         [&seen](const storage::TypingPreferences& p) { seen.push_back(p.fontSize); });
        EXPECT_EQ(card.smallerButton()->isEnabled(), start > 12.0);
        EXPECT_EQ(card.biggerButton()->isEnabled(), start < 40.0);
        card.smallerButton()->click();
        card.biggerButton()->click();
        // At 12 smaller is disabled, so only bigger emits, giving 14.
        if (start == 12.0) {
            EXPECT_EQ(seen, std::vector<double>{14});
        } else if (start == 40.0) {
            EXPECT_EQ(seen, (std::vector<double>{38, 40}));
            card.biggerButton()->click();
            EXPECT_EQ(card.preferences().fontSize, 40);
            EXPECT_FALSE(card.biggerButton()->isEnabled());
        } else {
            EXPECT_EQ(seen, (std::vector<double>{12, 14}));
        }
    }
    // These options hide the auto-scroll and error-sound boxes; the keyboard box is hidden here
    // too, while the keyboard sound box stays.
    TypingSettingsCard::Options hidden;
    hidden.showAutoScroll = false;
    hidden.showErrorSound = false;
    TypingSettingsCard card(storage::TypingPreferences{}, hidden);
    card.show();
    EXPECT_FALSE(card.autoScrollBox()->isVisible());
    EXPECT_FALSE(card.errorSoundBox()->isVisible());
    EXPECT_FALSE(card.keyboardBox()->isVisible());
    EXPECT_TRUE(card.keyboardSoundBox()->isVisible());
}
