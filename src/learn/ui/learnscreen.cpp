/*
 * Runs one typing course: step tabs, a stacked body switching between the instructions page, the
 * practice page and an empty-step note, and a fixed side column of cards. LearnSession holds the
 * course state, and each handler changes the session first, then redraws through showStep when the
 * step or item changes, showTyping when the text changes, or showFigures when time passes. Typed
 * text flows from the TypingBox through onTyped into the session, which accepts or rejects it and
 * may name a key sound. A one-second timer refreshes the live figures.
 */
#include "learn/ui/learnscreen.h"

#include "keyboard/keyboardlayout.h"
#include "keyboard/ui/keyboardview.h"
#include "keyboard/ui/keysoundplayer.h"
#include "learn/altcodes.h"
#include "learn/ui/altcodeinput.h"
#include "learn/ui/learnsidecards.h"
#include "learn/ui/passageview.h"
#include "learn/ui/steptabs.h"
#include "keyboard/ui/typingbox.h"
#include "widgets/typingsettingscard.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/theme.h"
#include "storage/learnprogress.h"
#include "typing/inputsystems.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace lekhora::learn::ui {

using keyboard::keyboardLayout;
using keyboard::ui::keySoundPlayer;
namespace {

// Width of the side column; the side scroll area adds the column's margins to it.
constexpr int kSideWidth = 236;

// The first two lines depend on the course, and any course other than courseKrutiDev gets the
// English wording; the last two are shared, so every course shows four numbered lines.
QStringList instructionLines(const QString& course)
{
    QStringList lines;
    if (course == courseKrutiDev) {
        lines << QStringLiteral("This course teaches Hindi typing in the Kruti Dev 010 font -- the legacy layout most "
                                "RSMSSB/government Hindi typing exams use.")
              << QStringLiteral("Keep your fingers on the home row -- Kruti Dev rests one key right of plain QWERTY: "
                                "left little on S, ring on D, middle on F, index on G; right hand is unchanged, J K L ;.");
    } else {
        lines << QStringLiteral("This course teaches English typing from the home row outward.")
              << QStringLiteral("Keep your fingers on the home row: A S D F for the left hand, J K L ; for the right.");
    }
    lines << QStringLiteral("Work through Learn Keys first -- each lesson adds just a few new keys to what you already "
                            "know. Then Practice Words, then full Paragraphs.")
          << QStringLiteral("The keyboard below highlights the next key to press, coloured by which finger should press "
                            "it; the small corner letter shows up when Shift is the one that's needed.");
    return lines;
}

// Style for Prev/Next; the disabled rule greys a button once showStep disables it at either end of
// the item list.
QPushButton* navButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tip);
    b->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { border: 1px solid @violet200; border-radius: 8px; padding: 6px 12px;"
                                    " background: @surface; color: @violet800; font-weight: 600; }"
                                    "QPushButton:hover { background: @violet50; }"
                                    "QPushButton:focus { border: 2px solid @violet600; }"
                                    "QPushButton:disabled { color: @border; border-color: @line; }")));
    return b;
}

// Fonts come from the course's input system when it lists any; otherwise courseKrutiDev falls back
// to a fixed pair and other courses get an empty list, which applyPreferences treats as "keep the
// box's own families".
QStringList fontStackOf(const QString& course)
{
    const std::optional<typing::InputSystem> system = typing::inputSystemById(courseInputSystem(course));
    if (system && !system->fontStack.isEmpty())
        return system->fontStack;
    return course == courseKrutiDev ? QStringList{QStringLiteral("Kruti Dev 010"), QStringLiteral("sans-serif")}
                                    : QStringList{};
}

} // namespace

// session_ starts from this course's stored progress when a preferences store exists, otherwise
// from an empty LearnProgress; now_ defaults to the wall clock in milliseconds since the epoch.
LearnScreen::LearnScreen(const shell::ScreenContext& context, const QString& course, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , course_(course)
    , session_(catalogue(course), context.services.preferences
                                      ? storage::readLearnProgress(*context.services.preferences, course)
                                      : storage::LearnProgress{})
    , fontStack_(fontStackOf(course))
    , keyboardRows_(keyboardLayout(courseInputSystem(course)))
    , now_([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    setObjectName(QStringLiteral("learnScreen"));
    if (context_.services.preferences)
        preferences_ = storage::readTypingPreferences(*context_.services.preferences);
    sounds_ = &keySoundPlayer(context_.services);
    // Seeded before any page is built, so the first showFigures already has a time.
    currentMs_ = now_();

    // The main column scrolls; the side column stays in place beside it, so the live figures
    // remain in sight while the text scrolls on a short window.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_, 1);

    auto* page = new QWidget;
    auto* main = new QVBoxLayout(page);
    main->setContentsMargins(18, 14, 8, 18);
    main->setSpacing(10);
    auto* back = shell::theme::makeLinkButton(QStringLiteral("← Back"), shell::Section::Learn, page);
    back->setObjectName(QStringLiteral("backLink"));
    back->setToolTip(QStringLiteral("Back to the courses"));
    connect(back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/learn")); });
    main->addWidget(back, 0, Qt::AlignLeft);
    main->addWidget(shell::theme::makeTitle(
        course == courseKrutiDev ? QStringLiteral("Learn Hindi Typing — Kruti Dev") : QStringLiteral("Learn English Typing"),
        page));
    tabs_ = new StepTabs(page);
    main->addWidget(tabs_);
    connect(tabs_, &StepTabs::stepChosen, this, &LearnScreen::chooseStep);

    // body_ must exist before buildInstructions and buildPractice, which parent their pages to it.
    body_ = new QStackedWidget(page);
    instructions_ = buildInstructions();
    practice_ = buildPractice();
    // Shown for a practice step that has no current item.
    empty_ = new QLabel(QStringLiteral("There is nothing to practise in this step."), body_);
    empty_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @muted;")));
    body_->addWidget(instructions_);
    body_->addWidget(practice_);
    body_->addWidget(empty_);
    main->addWidget(body_);
    main->addStretch(1);
    scroll_->setWidget(page);

    auto* sideScroll = new QScrollArea(this);
    sideScroll->setWidgetResizable(true);
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sidePage = new QWidget;
    auto* sideColumn = new QVBoxLayout(sidePage);
    sideColumn->setContentsMargins(8, 14, 14, 14);
    sideColumn->addWidget(buildSideColumn());
    sideColumn->addStretch(1);
    sideScroll->setWidget(sidePage);
    // 236 for the column plus its 8 and 14 side margins makes 258, plus 10 more; the fixed width
    // keeps the side column from shifting as the main column resizes.
    sideScroll->setFixedWidth(kSideWidth + 22 + 10);
    outer->addWidget(sideScroll);

    // Order matters: applyPreferences touches the passage, typing box, keyboard and settings card,
    // so both pages and the side column must be built first; storeProgress then writes the loaded
    // progress back, and showStep draws the first step.
    installShortcuts();
    applyPreferences();
    storeProgress();
    showStep();

    // The clock starts after the first draw and ticks every 1000 ms.
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &LearnScreen::tick);
    clock_.start();
}

LearnScreen::~LearnScreen()
{
    clock_.stop();
}

// The numbered lines get object names instruction1 onward, and the button jumps straight to Learn
// Keys.
QWidget* LearnScreen::buildInstructions()
{
    auto* page = new QWidget(body_);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(12);
    auto* card = new QFrame(page);
    card->setObjectName(QStringLiteral("instructionsCard"));
    card->setStyleSheet(shell::theme::sheet(QStringLiteral("#instructionsCard { background: @surface; border: 1px solid @line; border-radius: 12px; }"
                                       "#instructionsCard QLabel { background: transparent; color: @text; }")));
    auto* list = new QVBoxLayout(card);
    list->setContentsMargins(18, 16, 18, 16);
    list->setSpacing(10);
    const QStringList lines = instructionLines(course_);
    for (int i = 0; i < lines.size(); ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        // Numbers count from 1: the third line (i = 2) reads "3.".
        auto* number = new QLabel(QString::number(i + 1) + QLatin1Char('.'), card);
        number->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @violet800; font-weight: 700;")));
        number->setAlignment(Qt::AlignTop | Qt::AlignRight);
        number->setFixedWidth(22);
        auto* text = new QLabel(lines[i], card);
        text->setObjectName(QStringLiteral("instruction%1").arg(i + 1));
        text->setWordWrap(true);
        line->addWidget(number);
        line->addWidget(text, 1);
        list->addLayout(line);
    }
    column->addWidget(card);
    startLearning_ = shell::theme::makePrimaryButton(QStringLiteral("Start Learning Keys →"), shell::Section::Learn, page);
    startLearning_->setObjectName(QStringLiteral("startLearning"));
    startLearning_->setToolTip(QStringLiteral("Go to Learn Keys"));
    connect(startLearning_, &QPushButton::clicked, this, [this] { chooseStep(LearnStep::Keys); });
    column->addWidget(startLearning_, 0, Qt::AlignLeft);
    column->addStretch(1);
    return page;
}

QWidget* LearnScreen::buildPractice()
{
    auto* page = new QWidget(body_);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* nav = new QHBoxLayout;
    nav->setSpacing(8);
    previous_ = navButton(QStringLiteral("← Prev"), QStringLiteral("Previous item (Alt+Left)"), page);
    previous_->setObjectName(QStringLiteral("previousItem"));
    next_ = navButton(QStringLiteral("Next →"), QStringLiteral("Next item (Alt+Right)"), page);
    next_->setObjectName(QStringLiteral("nextItem"));
    itemTitle_ = new QLabel(page);
    itemTitle_->setObjectName(QStringLiteral("itemTitle"));
    QFont tf = itemTitle_->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 1.15);
    itemTitle_->setFont(tf);
    itemTitle_->setAlignment(Qt::AlignCenter);
    itemTitle_->setMinimumWidth(60);
    // The Ignored horizontal policy lets a long item title shrink instead of widening the nav row;
    // showStep puts the full title in the tooltip.
    itemTitle_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    position_ = new QLabel(page);
    position_->setObjectName(QStringLiteral("itemPosition"));
    position_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @muted;")));
    nav->addWidget(previous_);
    nav->addWidget(itemTitle_, 1);
    nav->addWidget(position_);
    nav->addWidget(next_);
    column->addLayout(nav);
    connect(previous_, &QPushButton::clicked, this, [this] { moveItem(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { moveItem(+1); });

    progress_ = new QProgressBar(page);
    progress_->setObjectName(QStringLiteral("itemProgress"));
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(8);
    progress_->setStyleSheet(shell::theme::sheet(QStringLiteral("QProgressBar { background: @violet100; border: none; border-radius: 4px; }"
                                            "QProgressBar::chunk { background: @violet600; border-radius: 4px; }")));
    column->addWidget(progress_);

    auto* passageFrame = new QFrame(page);
    passageFrame->setObjectName(QStringLiteral("passageFrame"));
    passageFrame->setStyleSheet(shell::theme::sheet(QStringLiteral("#passageFrame { background: @surface; border: 1px solid @line; border-radius: 12px; }")));
    auto* passageLayout = new QVBoxLayout(passageFrame);
    passageLayout->setContentsMargins(4, 6, 4, 6);
    passage_ = new PassageView(passageFrame);
    passageLayout->addWidget(passage_);
    column->addWidget(passageFrame);

    typingBox_ = new TypingBox(page);
    typingBox_->setObjectName(QStringLiteral("typingBox"));
    typingBox_->setToolTip(QStringLiteral("Type the text above; pasting is not allowed"));
    typingBox_->setStyleSheet(shell::theme::sheet(QStringLiteral("#typingBox { background: @surface; border: 1px solid @border; border-radius: 10px; }"
                                             "#typingBox:focus { border: 2px solid @violet600; }")));
    // Refuses any text longer than the current target, so with a 12-character target a 13th
    // character is not taken and never reaches onTyped.
    typingBox_->setAcceptRule([this](const QString&, const QString& proposed) {
        return proposed.size() <= session_.target().size();
    });
    connect(typingBox_, &TypingBox::textEdited, this, &LearnScreen::onTyped);
    // Alt-code characters reach the box as committed input-method text, so they pass through the
    // same accept rule.
    AltCodeInput::install(typingBox_);
    column->addWidget(typingBox_);

    // Hidden until showTyping finds an Alt code for the next character.
    altHint_ = new QLabel(page);
    altHint_->setObjectName(QStringLiteral("altCodeHint"));
    altHint_->setStyleSheet(shell::theme::sheet(QStringLiteral("#altCodeHint { background: @yellow100; color: @text; border-radius: 6px; padding: 4px 8px; }")));
    altHint_->setVisible(false);
    column->addWidget(altHint_);

    keyboard_ = new KeyboardView(page);
    keyboard_->setObjectName(QStringLiteral("learnKeyboard"));
    // keyboardRows_ is null when the course has no layout; the keyboard then stays hidden through
    // the checks in applyPreferences and showStep.
    keyboard_->setRows(keyboardRows_);
    keyboard_->setFontFamilies(fontStack_);
    column->addWidget(keyboard_);
    return page;
}

QWidget* LearnScreen::buildSideColumn()
{
    auto* side = new QWidget(this);
    side->setFixedWidth(kSideWidth);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    figures_ = new LiveFiguresCard(side);
    completed_ = new CompletedCard(side);
    restart_ = new RestartCard(side);
    TypingSettingsCard::Options options;
    options.showAutoScroll = true;
    options.showErrorSound = true;
    // The on-screen keyboard option is offered only when the course has a keyboard layout.
    options.showKeyboard = keyboardRows_ != nullptr;
    settings_ = new TypingSettingsCard(preferences_, options, side);
    column->addWidget(figures_);
    column->addWidget(completed_);
    column->addWidget(restart_);
    column->addWidget(settings_);
    column->addStretch(1);
    connect(completed_, &CompletedCard::nextItem, this, [this] { moveItem(+1); });
    connect(completed_, &CompletedCard::nextStep, this, [this] {
        // The next step is the current step's number plus one, capped at 4: from 2 it goes to 3,
        // and from 4 it stays at 4.
        chooseStep(static_cast<LearnStep>(std::min(4, static_cast<int>(session_.step()) + 1)));
    });
    connect(restart_, &RestartCard::restart, this, &LearnScreen::restartItem);
    connect(settings_, &TypingSettingsCard::preferencesChanged, this, &LearnScreen::onPreferencesChanged);
    return side;
}

void LearnScreen::installShortcuts()
{
    // Each shortcut is scoped to this screen and its children, so it fires only while focus is
    // inside the screen.
    auto add = [this](const QKeySequence& keys, std::function<void()> action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    add(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { moveItem(-1); });
    add(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { moveItem(+1); });
    // Ctrl+R does nothing on the Instructions page or an empty step, where there is no item to
    // restart.
    add(QKeySequence(Qt::CTRL | Qt::Key_R), [this] {
        if (session_.currentItem())
            restartItem();
    });
    for (int i = 1; i <= 4; ++i)
        add(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + i)), [this, i] { chooseStep(static_cast<LearnStep>(i)); });
}

// A new clock takes effect at once: the current moment is re-read and the figures redrawn without
// waiting for a tick.
void LearnScreen::setClock(std::function<qint64()> now)
{
    now_ = std::move(now);
    currentMs_ = now_();
    showFigures();
}

void LearnScreen::tick()
{
    currentMs_ = now_();
    showFigures();
}

void LearnScreen::chooseStep(LearnStep step)
{
    session_.setStep(step);
    showStep();
}

void LearnScreen::moveItem(int delta)
{
    // With no current item the Prev/Next buttons and shortcuts do nothing.
    if (!session_.currentItem())
        return;
    // Progress is written only when the session actually moved, so Prev on the first item writes
    // nothing; showStep redraws in either case.
    if (session_.move(delta))
        storeProgress();
    showStep();
}

void LearnScreen::restartItem()
{
    // The session's typed text is cleared and then the box's, so the next edit starts from empty
    // on both sides.
    session_.restart();
    typingBox_->resetText();
    showTyping();
    typingBox_->setFocus();
}

void LearnScreen::onTyped(const QString&, const QString& current)
{
    // The session judges the edit against the target, timed with now_() rather than the last tick,
    // and returns the sound to play given the two sound preferences.
    const EditOutcome outcome = session_.proposeText(current, now_(), preferences_.keyboardSound, preferences_.errorSound);
    if (!outcome.accepted) {
        // A rejected edit puts the box back to the session's text, so box and session keep the
        // same text.
        typingBox_->resetText(session_.typed());
        return;
    }
    if (outcome.sound)
        sounds_->play(*outcome.sound);
    showTyping();
}

void LearnScreen::onPreferencesChanged(const storage::TypingPreferences& preferences)
{
    // Read before preferences_ is overwritten: only a switch from off to on scrolls the passage to
    // the marker, not every save made with auto-scroll already on.
    const bool autoScrollTurnedOn = preferences.autoScroll && !preferences_.autoScroll;
    preferences_ = preferences;
    if (context_.services.preferences)
        storage::writeTypingPreferences(*context_.services.preferences, preferences_);
    applyPreferences();
    if (autoScrollTurnedOn)
        passage_->revealMarker();
}

void LearnScreen::storeProgress()
{
    // Without a preferences store nothing is saved.
    if (context_.services.preferences)
        storage::writeLearnProgress(*context_.services.preferences, course_, session_.progress());
}

void LearnScreen::applyPreferences()
{
    // The size is rounded, then clamped to the settings card's range, so 17.6 becomes 18 and an
    // out-of-range value becomes the nearer bound.
    const int size = std::clamp(static_cast<int>(std::lround(preferences_.fontSize)), TypingSettingsCard::kMinFontSize,
                                TypingSettingsCard::kMaxFontSize);
    passage_->setFontFamilies(fontStack_);
    passage_->setFontPixelSize(size);
    passage_->setHighlightColor(QColor(preferences_.highlightColor));
    passage_->setAutoScroll(preferences_.autoScroll);
    // Room for four lines of 1.45 × size plus 36 pixels: at size 20 that is 116 + 36 = 152; the
    // box below gets two lines plus 28, so 58 + 28 = 86.
    passage_->setFixedHeight(static_cast<int>(size * 1.45 * 4 + 36));
    QFont font = typingBox_->font();
    // An empty font stack keeps the box's existing families and changes only the size.
    if (!fontStack_.isEmpty())
        font.setFamilies(fontStack_);
    font.setPixelSize(size);
    typingBox_->setFont(font);
    typingBox_->setFixedHeight(static_cast<int>(size * 1.45 * 2 + 28));
    // The same test as in showStep: the keyboard shows only with the preference on, a layout
    // present and a current item.
    keyboard_->setVisible(preferences_.showKeyboard && keyboardRows_ != nullptr && session_.currentItem());
    // Hands the settings card the preferences in force, so it matches after a load or a change.
    settings_->setPreferences(preferences_);
}

void LearnScreen::showStep()
{
    tabs_->setCurrent(session_.step());
    const CatalogueItem* item = session_.currentItem();
    // Instructions shows its own page whatever the item; the other steps show the practice page
    // with an item and the empty note without one.
    if (session_.step() == LearnStep::Instructions)
        body_->setCurrentWidget(instructions_);
    else
        body_->setCurrentWidget(item ? practice_ : empty_);

    const bool hasItem = item != nullptr;
    figures_->setVisible(hasItem);
    restart_->setVisible(hasItem);
    if (hasItem) {
        // Dereferenced without a check, so itemKindOf must give a kind for every step that has a
        // current item.
        const ItemKind kind = *itemKindOf(session_.step());
        itemTitle_->setText(item->title);
        itemTitle_->setToolTip(item->title);
        // Position counts from 1: position 0 of 12 items reads "1 / 12".
        position_->setText(QString::number(session_.position() + 1) + QStringLiteral(" / ")
                           + QString::number(session_.itemCount(kind)));
        previous_->setEnabled(session_.canGoPrevious());
        next_->setEnabled(session_.canGoNext());
        passage_->setTarget(item->target);
        // Each redraw for an item clears the box, so text typed for one item never carries over to
        // the next.
        typingBox_->resetText();
    }
    keyboard_->setVisible(preferences_.showKeyboard && keyboardRows_ != nullptr && hasItem);
    showTyping();
    if (hasItem) {
        typingBox_->setFocus();
        // On a short window the heading scrolls away so the text, the box and the keyboard show.
        QTimer::singleShot(0, this, [this] {
            if (!session_.currentItem())
                return;
            const int top = practice_->mapTo(scroll_->widget(), QPoint(0, 0)).y() - 8;
            const int needed = practice_->height() + 16;
            if (needed > scroll_->viewport()->height() - top)
                scroll_->verticalScrollBar()->setValue(std::min(top, scroll_->verticalScrollBar()->maximum()));
        });
    } else if (session_.step() == LearnStep::Instructions) {
        // On Instructions the start button takes focus and the page scrolls back to the top.
        startLearning_->setFocus();
        scroll_->verticalScrollBar()->setValue(0);
    }
}

void LearnScreen::showTyping()
{
    // Without an item only the completion card is hidden; the rest keeps its last state.
    if (!session_.currentItem()) {
        completed_->setVisible(false);
        return;
    }
    passage_->setTyped(session_.typed());
    keyboard_->showNextCharacter(session_.nextCharacter());
    // keyGuide gives an Alt code only for characters the layout types that way; without a layout
    // the code is empty and the hint stays hidden.
    const QString altCode = keyboardRows_ ? keyGuide(*keyboardRows_, session_.nextCharacter()).altCode : QString();
    altHint_->setText(QStringLiteral("Next sign: hold Alt and type %1 on the number pad (%2)")
                          .arg(altCode.mid(4), altCode));
    altHint_->setVisible(!altCode.isEmpty());
    progress_->setValue(session_.progressPercent());
    const bool done = session_.complete();
    if (done) {
        // HasLater while a later item exists; at the end of a list Paragraphs gets LastParagraph,
        // and Keys or Words get LastLessonOrWordSet. The flag passed with it is true for the Keys
        // and Words steps.
        CompletedCard::Place place = CompletedCard::Place::HasLater;
        if (!session_.hasLaterItem())
            place = session_.step() == LearnStep::Paragraphs ? CompletedCard::Place::LastParagraph
                                                             : CompletedCard::Place::LastLessonOrWordSet;
        completed_->setPlace(place, session_.step() == LearnStep::Keys || session_.step() == LearnStep::Words);
    }
    completed_->setVisible(done);
    showFigures();
}

void LearnScreen::showFigures()
{
    // Uses currentMs_, the moment of the last tick or setClock, so between ticks the figures
    // advance in one-second steps.
    if (session_.currentItem())
        figures_->setFigures(session_.statistics(currentMs_));
}

QWidget* makeLearnScreen(const shell::ScreenContext& context)
{
    // The course id comes from the ":language" part of the address; an unknown id redirects to
    // "/learn" with the second argument true and yields no screen.
    const QString course = context.param(QStringLiteral("language"));
    if (!isCourseId(course)) {
        context.router.navigate(QStringLiteral("/learn"), true);
        return nullptr;
    }
    return new LearnScreen(context, course);
}

} // namespace lekhora::learn::ui
