/*
 * Runs a timed typing test. A stacked widget holds the test page (heading, a height-aware stack
 * swapping the start panel and test area, and a side column of timer, live figures and settings)
 * and, after submission, the result report. The session holds all test state. Actions from the
 * start panel, toolbar, settings panel and shortcuts call into it, then refresh() pushes its state
 * into every widget. Each edit passes the typing box's accept rule, which asks the session. A
 * single-shot timer ticks each second while running and submits when time is up. makeRunnerScreen
 * resolves preset and passage from the address.
 */
#include "typing/ui/runnerscreen.h"

#include "keyboard/keyboardlayout.h"
#include "keyboard/ui/keyboardview.h"
#include "keyboard/ui/keysoundplayer.h"
#include "print/ui/passageprinter.h"
#include "typing/runnerprint.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/theme.h"
#include "storage/keyvaluestore.h"
#include "storage/resultsdatabase.h"
#include "host/windowservices.h"
#include "typing/acceptedit.h"
#include "typing/fontsizes.h"
#include "typing/ui/presetlookup.h"
#include "typing/rounding.h"
#include "typing/ui/passageview.h"
#include "typing/ui/printoutdialog.h"
#include "typing/ui/reportwidget.h"
#include "typing/ui/runnersettingspanel.h"
#include "typing/ui/runnersidecards.h"
#include "typing/ui/runnerstartpanel.h"
#include "typing/ui/runnertoolbar.h"
#include "keyboard/ui/typingbox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace lekhora::typing::ui {

using keyboard::ui::TypingBox;
namespace {

// The side column: wide enough for the settings panel's option rows, narrower in a small window
// so the passage keeps most of the width.
constexpr int kSideWidth = 294;
// The narrower side column used when the screen is narrower than kNarrowWindow.
constexpr int kNarrowSideWidth = 244;
// The width threshold checked in resizeEvent: at 959 px the side column is 244 px wide, and at 960
// px it is 294 px.
constexpr int kNarrowWindow = 960;

// The 'g' format with 12 significant digits drops trailing zeros, so 30 prints as "30" and 92.5 as
// "92.5".
QString numberText(double value)
{
    return QString::number(value, 'g', 12);
}

// A stack whose height for a width is that of the page shown: the stock one takes the tallest
// page's, which gave the short start panel a scroll bar from the test area behind it.
class ShownPageStack : public QStackedWidget {
public:
    using QStackedWidget::QStackedWidget;
    // Height-for-width is reported only when the current page supports it, so layout queries
    // follow the shown page alone.
    bool hasHeightForWidth() const override
    {
        return currentWidget() && currentWidget()->hasHeightForWidth();
    }
    int heightForWidth(int width) const override
    {
        // -1 tells the layout there is no height-for-width answer.
        return currentWidget() ? currentWidget()->heightForWidth(width) : -1;
    }
};

} // namespace

// The clock's address is kept in clock_, so the Clock passed in must outlive the screen.
RunnerScreen::RunnerScreen(const shell::ScreenContext& context, Preset preset, RunMode mode, const Clock& clock,
                           QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , session_(std::move(preset), mode, clock)
    , clock_(&clock)
{
    setObjectName(QStringLiteral("runnerScreen"));
    // Without a preferences store, preferences_ keeps its default-constructed values.
    if (context_.services.preferences)
        preferences_ = storage::readTypingPreferences(*context_.services.preferences);
    sounds_ = &keyboard::ui::keySoundPlayer(context_.services);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pages_ = new QStackedWidget(this);
    outer->addWidget(pages_);

    testPage_ = new QWidget(pages_);
    auto* row = new QHBoxLayout(testPage_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    mainScroll_ = new QScrollArea(testPage_);
    mainScroll_->setWidgetResizable(true);
    mainScroll_->setFrameShape(QFrame::NoFrame);
    mainScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page has no parent until mainScroll_->setWidget takes it over below.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(18, 14, 8, 14);
    column->setSpacing(10);
    column->addWidget(buildHead(page));
    // body_ holds the start panel and then the test area; refresh() switches between them by the
    // session's started state.
    body_ = new ShownPageStack(page);
    startPanel_ = new RunnerStartPanel(shell::sectionInfo(context_.section()).accent, body_);
    body_->addWidget(startPanel_);
    body_->addWidget(buildTestArea(body_));
    column->addWidget(body_, 1);
    mainScroll_->setWidget(page);
    row->addWidget(mainScroll_, 1);
    row->addWidget(buildSide(testPage_));
    pages_->addWidget(testPage_);

    printoutDialog_ = new PrintoutDialog(this);
    // After confirmation the focus goes back to where the user would type next: the typing box
    // once the test has started, else the start button.
    connect(printoutDialog_, &PrintoutDialog::confirmed, this, [this] {
        setPrintout(true);
        if (session_.started())
            focusTypingBox(50);
        else
            startPanel_->startButton()->setFocus();
    });

    connect(startPanel_, &RunnerStartPanel::startRequested, this, &RunnerScreen::start);
    connect(startPanel_, &RunnerStartPanel::inputSystemChosen, this, &RunnerScreen::chooseInputSystem);
    connect(startPanel_, &RunnerStartPanel::downloadRequested, this, &RunnerScreen::download);
    connect(startPanel_, &RunnerStartPanel::printoutToggled, this, &RunnerScreen::togglePrintout);
    // The start panel receives the preset's input systems and the session's current choice before
    // the first refresh.
    startPanel_->setInputSystems(session_.preset().inputSystems, session_.inputSystemIndex());

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WidgetWithChildrenShortcut keeps these keys active only while focus is inside this screen.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Escape first closes an open printout dialog; only with the dialog hidden does it leave full
    // screen.
    connect(escape, &QShortcut::activated, this, [this] {
        if (printoutDialog_->isVisible())
            printoutDialog_->hide();
        else if (fullScreen_)
            setFullScreen(false);
    });
    auto* submitKeys = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    submitKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(submitKeys, &QShortcut::activated, this, [this] {
        // Ctrl+Return is ignored on the start panel and after the test has finished.
        if (session_.running())
            submit();
    });

    tick_.setTimerType(Qt::PreciseTimer);
    // The timer is single-shot because tick() restarts it each time with a delay aligned to the
    // next whole second.
    tick_.setSingleShot(true);
    connect(&tick_, &QTimer::timeout, this, &RunnerScreen::tick);

    // Font sizes are loaded before the passage is set and refreshed, because refreshFonts reads
    // sizes_.
    loadFontSizes();
    passage_->setPassage(session_.passage(), isKrutiDev(session_.inputSystem()));
    refresh();
}

RunnerScreen::~RunnerScreen()
{
    tick_.stop();
    // If this screen left the window in full screen, it takes it out again when destroyed.
    if (fullScreen_ && context_.services.window)
        context_.services.window->setFullscreen(false);
}

QWidget* RunnerScreen::buildHead(QWidget* parent)
{
    auto* head = new QWidget(parent);
    auto* column = new QVBoxLayout(head);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The mode is captured by value for the back link, which goes to /practice in practice mode
    // and /exams otherwise.
    const bool practice = session_.mode() == RunMode::Practice;
    back_ = shell::theme::makeLinkButton(QStringLiteral("← Back"), context_.section(), head);
    back_->setObjectName(QStringLiteral("backLink"));
    back_->setToolTip(practice ? QStringLiteral("Back to Quick Practice") : QStringLiteral("Back to the exam list"));
    connect(back_, &QPushButton::clicked, this, [this, practice] {
        context_.router.navigate(practice ? QStringLiteral("/practice") : QStringLiteral("/exams"));
    });
    column->addWidget(back_, 0, Qt::AlignLeft);
    auto* title = shell::theme::makeTitle(session_.preset().title, head);
    column->addWidget(title);
    if (!session_.preset().subtitle.isEmpty())
        column->addWidget(shell::theme::makeSubtitle(session_.preset().subtitle, head));
    return head;
}

QWidget* RunnerScreen::buildTestArea(QWidget* parent)
{
    testArea_ = new QWidget(parent);
    auto* column = new QVBoxLayout(testArea_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QString accent = shell::sectionInfo(context_.section()).accent;

    progress_ = new QProgressBar(testArea_);
    progress_->setObjectName(QStringLiteral("typingProgress"));
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(8);
    progress_->setStyleSheet(shell::theme::sheet(QStringLiteral("QProgressBar { background: @line; border: none; border-radius: 4px; }"
                                            "QProgressBar::chunk { background: %1; border-radius: 4px; }")
                                 .arg(accent)));
    column->addWidget(progress_);

    toolbar_ = new RunnerToolbar(accent, testArea_);
    column->addWidget(toolbar_);
    // adjustFontSize returns the new sizes for the step, and storeFontSizes keeps, persists and
    // applies them.
    connect(toolbar_, &RunnerToolbar::typingSizeStep, this, [this](int direction) {
        storeFontSizes(adjustFontSize(sizes_, FontSizeTarget::Typing, direction));
    });
    connect(toolbar_, &RunnerToolbar::englishFontChosen, this, [this](const QString& font) {
        // A copy is changed so that sizes_ is only replaced through storeFontSizes, which also
        // writes it to the store.
        storage::FontSizes sizes = sizes_;
        sizes.englishFont = font;
        storeFontSizes(sizes);
    });
    connect(toolbar_, &RunnerToolbar::hideToggled, this, &RunnerScreen::toggleHidden);
    connect(toolbar_, &RunnerToolbar::fullScreenToggled, this, [this] { setFullScreen(!fullScreen_); });
    connect(toolbar_, &RunnerToolbar::downloadRequested, this, &RunnerScreen::download);
    connect(toolbar_, &RunnerToolbar::printoutToggled, this, &RunnerScreen::togglePrintout);
    connect(toolbar_, &RunnerToolbar::submitRequested, this, &RunnerScreen::submit);

    passageFrame_ = new QFrame(testArea_);
    passageFrame_->setObjectName(QStringLiteral("passageFrame"));
    passageFrame_->setStyleSheet(shell::theme::sheet(QStringLiteral("#passageFrame { background: @surface; border: 1px solid @line; border-radius: 12px; }")));
    auto* frameColumn = new QVBoxLayout(passageFrame_);
    frameColumn->setContentsMargins(3, 5, 3, 5);
    passage_ = new PassageView(passageFrame_);
    passage_->setObjectName(QStringLiteral("runnerPassage"));
    passage_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frameColumn->addWidget(passage_);
    // In printout mode refresh() hides the passage view and shows this line in its place.
    printoutLine_ = new QLabel(QStringLiteral("📄 Printout Mode — type from your printed copy of this passage."), passageFrame_);
    printoutLine_->setObjectName(QStringLiteral("printoutLine"));
    printoutLine_->setWordWrap(true);
    printoutLine_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @ink; padding: 14px; background: transparent;")));
    printoutLine_->hide();
    frameColumn->addWidget(printoutLine_);
    column->addWidget(passageFrame_, 1);

    typingBox_ = new TypingBox(testArea_);
    typingBox_->setObjectName(QStringLiteral("typingBox"));
    typingBox_->setToolTip(QStringLiteral("Type the passage here; pasting is not allowed"));
    typingBox_->setStyleSheet(shell::theme::sheet(QStringLiteral("#typingBox { background: @surface; border: 1px solid @border; border-radius: 10px; }"
                                             "#typingBox:focus { border: 2px solid %1; }")
                                  .arg(accent)));
    // The accept rule runs for each proposed text. The session decides whether the edit is kept,
    // and its outcome waits in lastOutcome_ until afterTyping plays its sound and clears it.
    typingBox_->setAcceptRule([this](const QString&, const QString& proposed) {
        lastOutcome_ = session_.propose(proposed, preferences_.keyboardSound, preferences_.errorSound);
        return lastOutcome_.accepted;
    });
    connect(typingBox_, &TypingBox::textEdited, this, &RunnerScreen::afterTyping);
    column->addWidget(typingBox_);

    keyboard_ = new keyboard::ui::KeyboardView(testArea_);
    keyboard_->setObjectName(QStringLiteral("runnerKeyboard"));
    column->addWidget(keyboard_);
    return testArea_;
}

QWidget* RunnerScreen::buildSide(QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    sideScroll_ = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This is the starting width; resizeEvent switches between the wide and narrow widths as the
    // screen resizes.
    scroll->setFixedWidth(kSideWidth);
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(6, 14, 14, 14);
    column->setSpacing(12);
    const QString accent = shell::sectionInfo(context_.section()).accent;
    timeLeft_ = new TimeLeftCard(accent, side);
    figures_ = new LiveFiguresCard(accent, side);
    settings_ = new RunnerSettingsPanel(side);
    column->addWidget(timeLeft_);
    column->addWidget(figures_);
    column->addWidget(settings_);
    column->addStretch(1);
    scroll->setWidget(side);

    connect(settings_, &RunnerSettingsPanel::minutesChosen, this, &RunnerScreen::chooseMinutes);
    connect(settings_, &RunnerSettingsPanel::backspaceChosen, this, &RunnerScreen::chooseBackspace);
    connect(settings_, &RunnerSettingsPanel::wordMethodChosen, this, &RunnerScreen::chooseWordMethod);
    connect(settings_, &RunnerSettingsPanel::preferencesChanged, this, &RunnerScreen::storePreferences);
    connect(settings_, &RunnerSettingsPanel::fontSizesChanged, this, &RunnerScreen::storeFontSizes);
    connect(settings_, &RunnerSettingsPanel::unlockToggled, this, &RunnerScreen::toggleUnlock);
    connect(settings_, &RunnerSettingsPanel::resetRequested, this, &RunnerScreen::resetSettings);
    return scroll;
}

void RunnerScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int side = width() < kNarrowWindow ? kNarrowSideWidth : kSideWidth;
    // The fixed width is only reset when it differs, so ordinary resizes cause no extra relayout.
    if (sideScroll_->width() != side)
        sideScroll_->setFixedWidth(side);
}

void RunnerScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Follow the window leaving full screen by other means (the window manager, a key).
    if (QWidget* top = window(); top && top != this)
        top->installEventFilter(this);
    // Enter starts the test straight away, even when a long list of input systems pushes the
    // button below the fold of a small window.
    if (!session_.started() && startPanel_->startButton()->isEnabled())
        startPanel_->startButton()->setFocus();
}

bool RunnerScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only a change that takes the window out of full screen while fullScreen_ is set is handled.
    // The flag and toolbar are synced without calling the window service again.
    if (event->type() == QEvent::WindowStateChange && watched == window() && fullScreen_
        && !window()->isFullScreen()) {
        fullScreen_ = false;
        toolbar_->setFullScreen(false);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- before the start ---------------------------------------------------------------------

void RunnerScreen::chooseInputSystem(int index)
{
    // When the session refuses the choice, nothing is reloaded or redrawn.
    if (!session_.chooseInputSystem(index))
        return;
    // Font sizes are stored per script and input encoding, so they are reloaded for the new system
    // before the passage is redrawn in its font.
    loadFontSizes();
    passage_->setPassage(session_.passage(), isKrutiDev(session_.inputSystem()));
    refresh();
}

void RunnerScreen::loadFontSizes()
{
    const InputSystem& system = session_.inputSystem();
    // Without a preferences store, the script's default sizes are used.
    sizes_ = context_.services.preferences
                 ? storage::readFontSizes(*context_.services.preferences, system.script, system.inputEncoding)
                 : storage::defaultFontSizes(system.script);
}

void RunnerScreen::chooseMinutes(int minutes)
{
    session_.setMinutes(minutes);
    refresh();
}

void RunnerScreen::chooseBackspace(const QString& mode)
{
    // An unrecognised mode string leaves the session's choice as it was, but the screen still
    // refreshes.
    if (const std::optional<BackspaceMode> chosen = parseBackspaceMode(mode))
        session_.setBackspaceMode(*chosen);
    refresh();
}

void RunnerScreen::chooseWordMethod(const QString& method)
{
    if (const std::optional<WordMethod> chosen = parseWordMethod(method))
        session_.setWordMethod(*chosen);
    refresh();
}

void RunnerScreen::toggleUnlock()
{
    session_.setUnlocked(!session_.choices().unlocked);
    refresh();
}

void RunnerScreen::start()
{
    // A second start, or a start with no passage, does nothing; refresh() also disables the start
    // button when the passage is empty.
    if (session_.started() || session_.passage().isEmpty())
        return;
    session_.start();
    typingBox_->resetText();
    passage_->setTyped({});
    // The first tick comes 1005 ms after the start, just past the first whole second.
    tick_.start(1005);
    refresh();
    typingBox_->setFocus();
    // Bring the test area up, with the typing box in view in a short window.
    QTimer::singleShot(0, this, [this] {
        if (!session_.running())
            return;
        // Scrolling to the top of body_ first brings the test area to the top, then
        // ensureWidgetVisible adds what is needed to show the typing box with an 8 px margin.
        mainScroll_->verticalScrollBar()->setValue(body_->y());
        mainScroll_->ensureWidgetVisible(typingBox_, 0, 8);
    });
}

// ---- settings ------------------------------------------------------------------------------

void RunnerScreen::storeFontSizes(const storage::FontSizes& sizes)
{
    // The sizes are written under the current input system's script and encoding, the same key
    // loadFontSizes reads.
    sizes_ = sizes;
    const InputSystem& system = session_.inputSystem();
    if (context_.services.preferences)
        storage::writeFontSizes(*context_.services.preferences, system.script, system.inputEncoding, sizes_);
    refresh();
}

void RunnerScreen::storePreferences(const storage::TypingPreferences& preferences)
{
    preferences_ = preferences;
    if (context_.services.preferences)
        storage::writeTypingPreferences(*context_.services.preferences, preferences_);
    refresh();
}

void RunnerScreen::resetSettings()
{
    sizes_ = storage::defaultFontSizes(session_.inputSystem().script);
    // storeFontSizes persists these defaults for the current input system and refreshes the
    // screen.
    storeFontSizes(sizes_);
    storage::TypingPreferences p = preferences_;
    // A default-constructed TypingPreferences supplies the defaults; only the fields listed here
    // are reset, and the others keep the user's values.
    const storage::TypingPreferences defaults;
    p.highlightMode = defaults.highlightMode;
    p.highlightColor = defaults.highlightColor;
    p.autoScroll = defaults.autoScroll;
    p.keyboardSound = defaults.keyboardSound;
    p.errorSound = defaults.errorSound;
    p.showKeyboard = defaults.showKeyboard;
    p.showScrollbar = defaults.showScrollbar;
    p.scrollByLine = defaults.scrollByLine;
    p.highlightErrors = defaults.highlightErrors;
    // The test choices are reset only before the start, so a running test's rules stay fixed.
    if (!session_.started())
        session_.resetChoices();
    storePreferences(p);
}

// ---- the running test ----------------------------------------------------------------------

void RunnerScreen::afterTyping()
{
    // The sound was chosen by the accept rule; clearing lastOutcome_ keeps it from playing again
    // on a later edit.
    if (lastOutcome_.sound)
        sounds_->play(*lastOutcome_.sound);
    lastOutcome_ = {};
    passage_->setTyped(session_.typed());
    // The progress bar shows the typed length as a share of the passage length.
    progress_->setValue(progressPercent(int(session_.typed().size()), int(session_.passage().size())));
    if (keyboard_->isVisible())
        keyboard_->showNextCharacter(session_.passage().mid(session_.typed().size(), 1));
    // The printout toggle is enabled only while nothing has been typed.
    toolbar_->setPrintoutMode(printout_, session_.typed().isEmpty());
    refreshFigures();
}

void RunnerScreen::tick()
{
    // A timeout that arrives after the test has stopped running is ignored.
    if (!session_.running())
        return;
    refreshFigures();
    // Figures are refreshed before the session's tick, and a true result from tick() submits the
    // test.
    if (session_.tick()) {
        submit();
        return;
    }
    // The next tick just after the test's next whole second, so the clock shown never lags.
    tick_.start(int(1000 - session_.elapsedMs() % 1000) + 5);
}

void RunnerScreen::refreshFigures()
{
    const QString left = formatClock(session_.remainingSeconds());
    toolbar_->setTimeLeft(left);
    timeLeft_->setTimeLeft(left);
    figures_->setFigures(keyboard::itemStatistics(session_.typed(), session_.passage(), session_.usedSeconds()));
}

void RunnerScreen::submit()
{
    std::optional<SubmittedAttempt> submitted = session_.submit();
    // When the session gives back no attempt, the screen stays as it is.
    if (!submitted)
        return;
    tick_.stop();
    // Full screen is left before the report appears in place of the test page.
    setFullScreen(false);
    // Nothing typed is no attempt: the report says so and the history stays as it was.
    if (context_.services.results && submitted->score.attempted)
        context_.services.results->saveAttempt(submitted->attempt, nullptr);
    // The figures are refreshed once more so the side cards show the finished state.
    refreshFigures();
    showReport(*submitted);
}

void RunnerScreen::showReport(const SubmittedAttempt& submitted)
{
    // The session still holds the passage, typed text and backspace count after submission, and
    // the report is built from them.
    ReportInput input;
    input.preset = session_.preset();
    input.inputSystem = session_.inputSystem();
    input.passageShown = session_.passage();
    input.typed = session_.typed();
    input.score = submitted.score;
    input.backspaces = session_.backspaces();
    const bool practice = session_.mode() == RunMode::Practice;
    input.mode = practice ? ReportMode::Practice : ReportMode::Exam;
    shell::Router* router = &context_.router;
    // Practice mode returns to /learn with "Back", exam mode to /exams with "Return to Tests". Try
    // Again calls this screen's tryAgain, and the return link goes through the router.
    ReportActions actions{practice ? QStringLiteral("/learn") : QStringLiteral("/exams"),
                          practice ? QStringLiteral("Back") : QStringLiteral("Return to Tests"),
                          [this] { tryAgain(); },
                          [router](const QString& address) { router->follow(address); },
                          context_.section()};
    // The report is parented to the page stack, added and shown; tryAgain removes it again.
    report_ = showResultReport(input, std::move(actions), pages_);
    pages_->addWidget(report_);
    pages_->setCurrentWidget(report_);
}

void RunnerScreen::tryAgain()
{
    // The timer stops and the session resets before the views are cleared, so no late tick sees
    // the old state.
    tick_.stop();
    session_.tryAgain();
    printout_ = false;
    hidden_ = false;
    typingBox_->setTypingHidden(false);
    typingBox_->resetText();
    passage_->setTyped({});
    // The test page is shown before the report is removed, so the stack is never left showing a
    // widget about to be deleted.
    pages_->setCurrentWidget(testPage_);
    if (report_) {
        pages_->removeWidget(report_);
        // deleteLater is used because tryAgain is reached from the report's own Try Again button,
        // and deleting that widget at once would destroy it inside its own click handler.
        report_->deleteLater();
        report_ = nullptr;
    }
    refresh();
    mainScroll_->verticalScrollBar()->setValue(0);
    // Focusing the start button lets Enter begin the next attempt.
    startPanel_->startButton()->setFocus();
}

// ---- toolbar actions -----------------------------------------------------------------------

void RunnerScreen::setFullScreen(bool on)
{
    // Setting the current state again does nothing, so the window service and toolbar are not
    // called twice.
    if (on == fullScreen_)
        return;
    fullScreen_ = on;
    if (context_.services.window)
        context_.services.window->setFullscreen(on);
    toolbar_->setFullScreen(on);
    // Entering full screen moves focus back to the typing box after 80 ms.
    if (on)
        focusTypingBox(80);
}

void RunnerScreen::togglePrintout()
{
    // Turning printout mode off is always allowed; turning it on is allowed only before anything
    // is typed, and only through the dialog.
    if (printout_) {
        setPrintout(false);
        if (session_.started())
            focusTypingBox(0);
        return;
    }
    if (!session_.typed().isEmpty())
        return;
    // The start panel shows printout as off while the dialog is open; its confirmed signal later
    // calls setPrintout(true).
    startPanel_->setPrintoutMode(false);  // until the dialog is confirmed
    printoutDialog_->open();
}

void RunnerScreen::setPrintout(bool on)
{
    // This second check covers text typed while the printout dialog was open.
    if (on && !session_.typed().isEmpty())
        return;
    printout_ = on;
    refresh();
}

void RunnerScreen::toggleHidden()
{
    hidden_ = !hidden_;
    typingBox_->setTypingHidden(hidden_);
    toolbar_->setTypingHidden(hidden_);
    // Focus goes back to the typing box so typing can continue after the toolbar click.
    typingBox_->setFocus();
}

print::PrintRequest RunnerScreen::printRequest() const
{
    // The request carries the preset, input system, test length, passage, passage font families
    // and passage size.
    return runnerPrintRequest(session_.preset(), session_.inputSystem(), session_.lengthSeconds(),
                                     session_.passage(), passageFont(session_.inputSystem(), sizes_), sizes_.originalSize);
}

void RunnerScreen::download()
{
    const print::PrintRequest request = printRequest();
    // A set printHandler_ replaces the default download offer. Otherwise the download button of
    // the panel in view is passed to offerPassageDownload.
    if (printHandler_)
        printHandler_(request);
    else
        print::ui::offerPassageDownload(request, session_.started() ? toolbar_->downloadButton()
                                                                    : startPanel_->downloadButton());
}

void RunnerScreen::focusTypingBox(int delayMs)
{
    // The QPointer makes the delayed call do nothing if the typing box was destroyed, and focus is
    // skipped while the box is hidden.
    QPointer<TypingBox> box(typingBox_);
    QTimer::singleShot(delayMs, this, [box] {
        if (box && box->isVisible())
            box->setFocus();
    });
}

// ---- showing the state ---------------------------------------------------------------------

void RunnerScreen::refreshFonts()
{
    const QStringList families = passageFont(session_.inputSystem(), sizes_);
    passage_->setFontFamilies(families);
    passage_->setFontPixelSize(sizes_.originalSize);
    QFont font = typingBox_->font();
    font.setFamilies(families);
    font.setPixelSize(sizes_.typingSize);
    // The font is set only when it differs, which avoids a relayout of the typing box on every
    // refresh.
    if (typingBox_->font() != font)
        typingBox_->setFont(font);
    // The box fits three lines at 1.5 times the typing size, plus 26 px; at size 20 that is
    // ceil(90) + 26 = 116 px.
    typingBox_->setFixedHeight(int(std::ceil(sizes_.typingSize * 1.5 * 3)) + 26);
    // The passage keeps room for at least three of its lines plus 28 px.
    passage_->setMinimumHeight(passage_->lineHeight() * 3 + 28);
}

void RunnerScreen::refreshPassageLook()
{
    // The rules in force combine the session's choices with the stored preferences.
    const RulesInForce rules = session_.rules(preferences_);
    passage_->setHighlightMode(rules.highlightMode);
    passage_->setHighlightColor(QColor(preferences_.highlightColor));
    passage_->setShowWrongRed(rules.showWrongRed);
    passage_->setAutoScroll(preferences_.autoScroll, preferences_.scrollByLine);
    passage_->setScrollBarShown(preferences_.showScrollbar);
}

void RunnerScreen::refresh()
{
    const Preset& preset = session_.preset();
    const InputSystem& system = session_.inputSystem();
    const RulesInForce rules = session_.rules(preferences_);
    const bool running = session_.running();

    // The back link hides once the test has started and stays hidden after it finishes, until
    // tryAgain resets the session.
    back_->setVisible(!session_.started());
    // For example, a speed of 30 shows "30 WPM", 600 seconds shows "10 min", and an accuracy
    // requirement of 0 shows "N/A".
    startPanel_->setFigures({numberText(preset.speedRequirement) + QStringLiteral(" WPM"),
                             QString::number(roundToWhole(rules.lengthSeconds / 60.0)) + QStringLiteral(" min"),
                             preset.accuracyRequirement == 0 ? QStringLiteral("N/A")
                                                             : numberText(preset.accuracyRequirement) + QLatin1Char('%'),
                             backspaceLabel(rules.backspaceMode)});
    startPanel_->setChosen(session_.inputSystemIndex());
    // An empty passage disables start, download and printout, and the notice shows the session's
    // passage error.
    startPanel_->startButton()->setEnabled(!session_.passage().isEmpty());
    startPanel_->downloadButton()->setEnabled(!session_.passage().isEmpty());
    startPanel_->printoutButton()->setEnabled(!session_.passage().isEmpty());
    startPanel_->setPrintoutMode(printout_);
    startPanel_->setNotice(session_.passage().isEmpty() ? session_.passageError() : QString());
    // A started test, running or finished, shows the test area; before the start the panel is
    // shown.
    body_->setCurrentWidget(session_.started() ? testArea_ : static_cast<QWidget*>(startPanel_));
    // Only the page shown counts for the size, so the short start panel gets no scroll bar from
    // the taller test area (after "Try Again" in a small window, say).
    for (int i = 0; i < body_->count(); ++i) {
        // Hidden pages get Ignored so they add nothing to the stack's size hint, and a policy is
        // only set when it changes.
        const QSizePolicy::Policy policy = body_->widget(i) == body_->currentWidget() ? QSizePolicy::Preferred
                                                                                      : QSizePolicy::Ignored;
        if (body_->widget(i)->sizePolicy().verticalPolicy() != policy)
            body_->widget(i)->setSizePolicy(policy, policy);
    }
    // updateGeometry makes the scroll area's page recompute its size with the new policies.
    body_->updateGeometry();

    refreshFonts();
    refreshPassageLook();
    passage_->setVisible(!printout_);
    printoutLine_->setVisible(printout_);
    // The typing box accepts input only while the test runs.
    typingBox_->setEnabled(running);

    // keyboardLayout gives nullptr for a system with no layout; the keyboard then stays hidden and
    // the settings panel is told there is none.
    const keyboard::KeyboardRows* rows = keyboard::keyboardLayout(system.id);
    keyboard_->setRows(rows);
    keyboard_->setFontFamilies(system.fontStack);
    keyboard_->setVisible(running && preferences_.showKeyboard && rows != nullptr);
    if (keyboard_->isVisible())
        keyboard_->showNextCharacter(session_.passage().mid(session_.typed().size(), 1));

    toolbar_->setLatinScript(isLatinScript(system));
    // An English font that was never chosen counts as courier.
    toolbar_->setCourier(sizes_.englishFont.value_or(QStringLiteral("courier")) == QLatin1String("courier"));
    toolbar_->setTypingHidden(hidden_);
    toolbar_->setFullScreen(fullScreen_);
    toolbar_->setPrintoutMode(printout_, session_.typed().isEmpty());
    // The size buttons turn off at the bounds kMinSize and kMaxSize.
    toolbar_->smallerButton()->setEnabled(sizes_.typingSize > storage::FontSizes::kMinSize);
    toolbar_->biggerButton()->setEnabled(sizes_.typingSize < storage::FontSizes::kMaxSize);
    progress_->setValue(progressPercent(int(session_.typed().size()), int(session_.passage().size())));

    timeLeft_->setVisible(running);
    figures_->setVisible(running);
    // The settings panel is shown before and during the test and hidden once it has finished.
    settings_->setVisible(!session_.finished());
    RunnerSettingsState state;
    state.mode = session_.mode();
    state.started = session_.started();
    state.choices = session_.choices();
    // The preset's own minutes are passed along next to the current choices.
    state.presetMinutes = initialChoices(preset).minutes;
    state.preferences = preferences_;
    state.fontSizes = sizes_;
    state.latinScript = isLatinScript(system);
    state.hasKeyboard = rows != nullptr;
    settings_->setState(state);
    // Figures are refreshed last, so the clock and live figures match the state set above.
    refreshFigures();
}

// ---- the address ---------------------------------------------------------------------------

QWidget* makeRunnerScreen(const shell::ScreenContext& context)
{
    // An unknown preset, or one with no input systems, sends the router to "/" and gives no
    // screen.
    std::optional<Preset> preset = findPreset(context.services, context.param(QStringLiteral("presetId")));
    if (!preset || preset->inputSystems.empty()) {
        context.router.navigate(QStringLiteral("/"), true);
        return nullptr;
    }
    // "?passage=ID" opens the test with that bank passage; otherwise the next one is drawn.
    const QString asked = context.queryValue(QStringLiteral("passage"));
    std::optional<DrawnPreset> drawn;
    // An asked-for passage is tried first; if it is not found, a passage is drawn as if none had
    // been asked for.
    if (!asked.isEmpty())
        drawn = chooseBankPassage(builtInPassageBank(), *preset, asked, context.services.preferences);
    if (!drawn)
        drawn = drawBankPassage(builtInPassageBank(), *preset, context.services.preferences);
    // The drawn preset, which carries the chosen passage, is used when there is one; otherwise the
    // preset as found. The run mode comes from the "mode" query value.
    auto* screen = new RunnerScreen(context, drawn ? drawn->preset : *preset,
                                    runModeFromQuery(context.queryValue(QStringLiteral("mode"))));
    // The screen receives the draw's details, or nullopt when no passage was drawn.
    screen->showBankDraw(drawn ? std::optional<BankDraw>(drawn->draw) : std::nullopt);
    return screen;
}

} // namespace lekhora::typing::ui
