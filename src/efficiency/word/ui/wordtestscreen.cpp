/*
 * Runs a timed word-processor test as three phases held in `phase_`: "intro", "exam" and "result".
 * Each phase builds a fresh page, shows it in `stack_`, and schedules the previous page for
 * deletion. The intro starts from the paper's converted working matter or resumes from a stored
 * draft. `showExam` puts a `WordEditor` under a dark header with a countdown, and the editor's
 * autosave and submit callbacks come back to `storeDraft` and `submitDocument`. After an accepted
 * submission, `afterSubmit` defers to `showResult`, which shows the totals and the per-question
 * marks. The application's own header is hidden during the exam and shown again on the other
 * phases and on destruction.
 */
#include "efficiency/word/ui/wordtestscreen.h"

#include "efficiency/word/capabilityprofiles.h"
#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/ui/pageview.h"
#include "efficiency/word/ui/questionbar.h"
#include "efficiency/word/ui/wordeditor.h"
#include "efficiency/word/workingmatter.h"
#include "host/windowservices.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/appheader.h"
#include "shell/ui/theme.h"
#include "storage/keyvaluestore.h"
#include "storage/resultsdatabase.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lekhora::word {

namespace {

using shell::Section;

// Every mark figure on the intro, exam and result pages goes through this one formatter, so they
// all read alike.
QString marks(double value) { return efficiency::numberText(value); }

// Builds a white rounded card with a bold heading and hands its column layout back through `body`,
// so callers add their content under the heading; `body` must point to a valid variable.
QWidget* panel(const QString& title, QWidget* parent, QVBoxLayout** body)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("wordPanel"));
    // A plain QWidget paints a style-sheet background only with this attribute set.
    box->setAttribute(Qt::WA_StyledBackground);
    // The `#wordPanel` id selector styles only the card itself, so child labels and buttons do not
    // each get a border.
    box->setStyleSheet(QStringLiteral("#wordPanel { background: white; border: 1px solid #e2e8f0; border-radius: 10px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 12, 16, 14);
    auto* heading = new QLabel(title, box);
    QFont f = heading->font();
    f.setBold(true);
    // The heading is 15% larger than the label's default size; for example, 10 pt becomes 11.5 pt.
    f.setPointSizeF(f.pointSizeF() * 1.15);
    heading->setFont(f);
    column->addWidget(heading);
    *body = column;
    return box;
}

} // namespace

WordTestScreen::WordTestScreen(const shell::ScreenContext& context, const efficiency::Paper& paper, QWidget* parent)
    : QWidget(parent), context_(context), paper_(paper)
{
    setObjectName(QStringLiteral("wordTestScreen"));
    // Deadlines and draft reads are measured against `wallClock`, which by default gives
    // milliseconds since the epoch.
    wallClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // The first offered duration is preselected; a paper with no options gets 600 seconds, which
    // is ten minutes.
    duration_ = paper_.version.durationOptions.empty() ? 600 : paper_.version.durationOptions.front();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    column->addWidget(stack_);
    // A half-second tick means each change of the whole-second countdown appears within half a
    // second.
    clock_.setInterval(500);
    connect(&clock_, &QTimer::timeout, this, &WordTestScreen::tick);
    showIntro();
}

WordTestScreen::~WordTestScreen()
{
    // In Qt, children are destroyed only after this body runs, so `editor_` is still alive here
    // and unsaved exam edits can be stored as a draft.
    if (phase_ == QLatin1String("exam") && editor_)
        editor_->flushAutosave();
    setHeaderHidden(false);
}

// Hiding remembers the header it hid, so showing restores exactly that one. The pointer is then
// cleared, so a second show does nothing.
void WordTestScreen::setHeaderHidden(bool hidden)
{
    // The test covers the whole window: the application's header is hidden while it runs.
    if (!hidden) {
        if (hiddenHeader_)
            hiddenHeader_->show();
        hiddenHeader_ = nullptr;
        return;
    }
    QWidget* top = window();
    // The header is looked for only when this screen sits inside a larger window; as its own
    // top-level window there is nothing to hide.
    if (top && top != this)
        if (auto* header = top->findChild<shell::AppHeader*>()) {
            header->hide();
            hiddenHeader_ = header;
        }
}

// During the intro the page is rebuilt so the radio buttons show the new choice; in any other
// phase only the value changes, for the next start.
void WordTestScreen::chooseDuration(int seconds)
{
    duration_ = seconds;
    if (phase_ == QLatin1String("intro"))
        showIntro();
}

void WordTestScreen::showIntro()
{
    phase_ = QStringLiteral("intro");
    clock_.stop();
    setHeaderHidden(false);
    // These pointers are cleared because the exam page is about to be deleted, and `tick` and
    // `leave` test them before use.
    editor_ = nullptr;
    countdown_ = nullptr;
    auto* page = new QWidget;
    shell::theme::ScrollPage scroll = shell::theme::makeScrollPage(page, Section::Efficiency, 1040,
                                                                   QStringLiteral("Back to Efficiency"));
    connect(scroll.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/efficiency")); });
    scroll.column->addWidget(shell::theme::makeTitle(paper_.title + QStringLiteral(" — Word Efficiency"), scroll.content));
    scroll.column->addWidget(shell::theme::makeSubtitle(
        paper_.language + QStringLiteral(" · ") + QString::number(paper_.questions.size()) + QStringLiteral(" questions · ")
            + marks(paper_.version.maximumMarks) + QStringLiteral(" marks"),
        scroll.content));

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* main = new QVBoxLayout;
    main->setSpacing(12);
    QVBoxLayout* body = nullptr;
    main->addWidget(panel(QStringLiteral("Instructions"), scroll.content, &body));
    // The instructions' light markup (**bold**, lists) drawn as it is meant, never as literal stars.
    auto* instructions = new QLabel(instructionHtml(paper_.version.instructionsMarkdown), scroll.content);
    instructions->setTextFormat(Qt::RichText);
    instructions->setWordWrap(true);
    instructions->setObjectName(QStringLiteral("instructions"));
    body->addWidget(instructions);
    auto* note = new QLabel(QStringLiteral("The test opens in a full-screen word-processor editor with a ribbon, like the "
                                           "office program used in the exam. Read the questions in the bar above the "
                                           "page, do them in the document, then press Submit."),
                            scroll.content);
    note->setWordWrap(true);
    main->addWidget(note);

    // The conversion here only decides whether the test can start; `start` converts the document
    // again when clicked.
    const ConversionResult converted = workingMatterToDocument(paper_.version.workingMatterSnapshot);
    auto* buttons = new QHBoxLayout;
    auto* startButton = shell::theme::makePrimaryButton(QStringLiteral("Start Test →"), Section::Efficiency, scroll.content);
    startButton->setObjectName(QStringLiteral("startTest"));
    connect(startButton, &QPushButton::clicked, this, &WordTestScreen::start);
    buttons->addWidget(startButton);
    // A paper whose document cannot be converted keeps its intro page, but with Start disabled and
    // the reason shown in red.
    if (!converted.document) {
        startButton->setEnabled(false);
        auto* problem = new QLabel(QStringLiteral("This paper's document could not be opened, so the test cannot start."),
                                   scroll.content);
        problem->setObjectName(QStringLiteral("paperProblem"));
        problem->setStyleSheet(QStringLiteral("color: #b91c1c;"));
        main->addWidget(problem);
    }
    // Resume is offered only when `readDraft` yields a draft from the stored text, if any, and the
    // current wall-clock time.
    const auto draft = readDraft(context_.services.preferences
                                     ? context_.services.preferences->getItem(draftKey(paper_.slug))
                                     : std::nullopt,
                                 wallClock());
    if (draft) {
        auto* resumeButton = new QPushButton(QStringLiteral("Resume where I left off"), scroll.content);
        resumeButton->setObjectName(QStringLiteral("resumeTest"));
        connect(resumeButton, &QPushButton::clicked, this, &WordTestScreen::resume);
        buttons->addWidget(resumeButton);
    }
    buttons->addStretch(1);
    main->addLayout(buttons);
    main->addStretch(1);
    row->addLayout(main, 3);

    QVBoxLayout* side = nullptr;
    QWidget* timeCard = panel(QStringLiteral("Test time"), scroll.content, &side);
    auto* group = new QButtonGroup(timeCard);
    for (int seconds : paper_.version.durationOptions) {
        // Labels are in whole minutes by integer division; for example, 900 gives "15 min" and 90
        // gives "1 min".
        auto* choice = new QRadioButton(QString::number(seconds / 60) + QStringLiteral(" min"), timeCard);
        // If `duration_` matches none of the options, no button starts checked.
        choice->setChecked(seconds == duration_);
        if (seconds == duration_)
            choice->setStyleSheet(QStringLiteral("font-weight: bold; color: #0e7490;"));
        group->addButton(choice);
        // Choosing an option only updates `duration_` and moves the bold style to the chosen
        // button; the page is not rebuilt.
        connect(choice, &QRadioButton::toggled, this, [this, seconds, choice](bool on) {
            if (on) {
                duration_ = seconds;
                for (QAbstractButton* b : choice->group()->buttons())
                    b->setStyleSheet(b == choice ? QStringLiteral("font-weight: bold; color: #0e7490;") : QString());
            }
        });
        side->addWidget(choice);
    }
    row->addWidget(timeCard, 1, Qt::AlignTop);
    scroll.column->addLayout(row);
    scroll.column->addStretch(1);

    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    // The old page is replaced only after the new one is current. `deleteLater` lets a click
    // handler running on the old page, such as Try Again, finish first.
    if (page_)
        page_->deleteLater();
    page_ = page;
    startButton->setFocus();
}

void WordTestScreen::start()
{
    const ConversionResult converted = workingMatterToDocument(paper_.version.workingMatterSnapshot);
    // The Start button is already disabled in this case; the check here makes the method a silent
    // no-op.
    if (!converted.document)
        return;
    // The deadline is absolute; for example, a 600-second test started at time T ends at T +
    // 600000 ms.
    showExam(*converted.document, wallClock() + qint64(duration_) * 1000, duration_);
}

void WordTestScreen::resume()
{
    // The draft is read again at click time. If it is gone, the intro is rebuilt, which also drops
    // the Resume button.
    const auto draft = readDraft(context_.services.preferences
                                     ? context_.services.preferences->getItem(draftKey(paper_.slug))
                                     : std::nullopt,
                                 wallClock());
    if (!draft) {
        showIntro();
        return;
    }
    // The draft's own deadline is kept, so time spent away still counts, as the leave dialog
    // warns. A draft without a positive duration falls back to the duration chosen on the intro.
    showExam(draft->document, draft->endsAt, draft->durationSeconds > 0 ? draft->durationSeconds : duration_);
}

ActionOutcome WordTestScreen::storeDraft(const Json& document)
{
    if (!context_.services.preferences)
        return {false, QStringLiteral("Drafts cannot be kept on this computer.")};
    // The deadline and duration are stored with the document so a later resume restores the same
    // end time. The editor's autosave reports the returned outcome.
    const bool ok = context_.services.preferences->setItem(draftKey(paper_.slug),
                                                           draftText({document, deadline_, examDuration_}));
    return ok ? ActionOutcome{true, {}} : ActionOutcome{false, QStringLiteral("The draft could not be saved on this computer.")};
}

ActionOutcome WordTestScreen::submitDocument(const Json& document)
{
    // The paper is looked up again in the catalogue by slug, and grading uses that entry rather
    // than the copy this screen holds.
    const efficiency::Paper* current = efficiency::findPaper(efficiency::PaperKind::Word, paper_.slug);
    if (!current)
        return {false, QString::fromUtf8(kTestNotFound)};
    WordSubmission submission = submitWordDocument(*current, document, examDuration_);
    if (!submission.accepted)
        return {false, submission.message};
    // The draft is removed only after the submission is accepted, so a rejected submission still
    // leaves something to resume.
    if (context_.services.preferences)
        context_.services.preferences->removeItem(draftKey(paper_.slug));
    if (context_.services.results)
        context_.services.results->saveAttempt(submission.attempt, nullptr, {});
    // `showResult` does nothing without this stored result.
    result_ = std::move(submission);
    return {true, {}};
}

void WordTestScreen::showExam(const Json& document, qint64 deadline, int duration)
{
    phase_ = QStringLiteral("exam");
    deadline_ = deadline;
    examDuration_ = duration;
    // Clearing the result keeps an earlier attempt's marks from appearing for this exam.
    result_.reset();

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("wordExam"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(page);
    header->setObjectName(QStringLiteral("examHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#examHeader { background: #0f172a; } #examHeader QLabel { color: white; }"
                                         " #examHeader QPushButton { color: white; background: #1e293b;"
                                         " border: 1px solid #334155; padding: 3px 10px; border-radius: 4px; }"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(10, 4, 10, 4);
    auto* exit = new QPushButton(QStringLiteral("← Exit"), header);
    exit->setObjectName(QStringLiteral("exitTest"));
    connect(exit, &QPushButton::clicked, this, &WordTestScreen::requestLeave);
    headerRow->addWidget(exit);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* label = new QLabel(QStringLiteral("Word Efficiency · Lekhora"), header);
    label->setStyleSheet(QStringLiteral("color: #94a3b8; font-size: 11px;"));
    titles->addWidget(label);
    auto* title = new QLabel(paper_.title + QStringLiteral(" (") + paper_.language + QStringLiteral(")"), header);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    titles->addWidget(title);
    headerRow->addLayout(titles);
    headerRow->addStretch(1);
    if (context_.services.window) {
        fullScreen_ = new QPushButton(header);
        fullScreen_->setObjectName(QStringLiteral("fullScreenToggle"));
        // The label is read from the window service each time, so it stays right after the user
        // toggles full screen or leaves it some other way and then clicks.
        const auto label = [this] {
            const bool on = context_.services.window->isFullscreen();
            fullScreen_->setText(on ? QStringLiteral("Exit Full Screen") : QStringLiteral("Full Screen"));
            fullScreen_->setToolTip(on ? QStringLiteral("Exit full screen (Esc)")
                                       : QStringLiteral("Full screen: hide the browser bars"));
        };
        label();
        connect(fullScreen_, &QPushButton::clicked, this, [this, label] {
            context_.services.window->setFullscreen(!context_.services.window->isFullscreen());
            label();
        });
        headerRow->addWidget(fullScreen_);
    }
    headerRow->addWidget(new QLabel(marks(paper_.version.maximumMarks) + QStringLiteral(" total marks"), header));
    countdown_ = new QLabel(header);
    countdown_->setObjectName(QStringLiteral("countdown"));
    countdown_->setStyleSheet(QStringLiteral("font-family: monospace; font-size: 16px; font-weight: bold;"
                                             " background: #1e293b; padding: 2px 10px; border-radius: 4px;"));
    headerRow->addWidget(countdown_);
    // The editor places its submit button in this header layout instead of in its own status bar.
    auto* submitSlot = new QHBoxLayout;
    headerRow->addLayout(submitSlot);
    column->addWidget(header);

    WordEditorSettings settings;
    // The editor keeps its view settings under "word-editor-view:" + this id, so every attempt at
    // the same paper shares one set of view settings.
    settings.attemptId = QStringLiteral("offline-") + paper_.slug;
    settings.original = paper_.version.workingMatterSnapshot;
    settings.initialDocument = document;
    settings.profile = efficiency::capabilityProfileFor(paper_.slug).value_or(fullCapabilityProfile());
    // Only a paper in Hindi gets the Hindi status-bar language; every other paper shows English
    // (U.S.).
    settings.language = paper_.language == QLatin1String("Hindi") ? QStringLiteral("Hindi") : QStringLiteral("English (U.S.)");
    settings.submitLabel = QStringLiteral("Submit");
    settings.submitSlot = submitSlot;
    settings.preferences = context_.services.preferences;
    settings.questionBar = new QuestionBar(paper_.questions);
    // Both callbacks ignore the attempt id the editor passes and route the snapshot to this
    // screen's draft and grading code.
    settings.autosave = [this](const QString&, const Json& snapshot) { return storeDraft(snapshot); };
    settings.submit = [this](const QString&, const Json& snapshot) { return submitDocument(snapshot); };
    settings.afterSubmit = [this] {
        if (context_.services.window && context_.services.window->isFullscreen())
            context_.services.window->setFullscreen(false);
        // `showResult` is deferred to a later event-loop pass. It schedules the exam page and its
        // editor for deletion, so the submit call that ran this callback finishes first.
        QTimer::singleShot(0, this, &WordTestScreen::showResult);
    };
    editor_ = new WordEditor(std::move(settings), page);
    column->addWidget(editor_, 1);

    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    if (page_)
        page_->deleteLater();
    page_ = page;
    setHeaderHidden(true);

    // The wall-clock deadline is read once. After that, the steady timer drives the countdown, so
    // a change to the system clock cannot move it.
    remainingAtStart_ = remainingSeconds(deadline_, wallClock());
    steady_.start();
    // An immediate tick shows the countdown without waiting for the first 500 ms timeout.
    tick();
    clock_.start();
    editor_->page()->setFocus();
}

void WordTestScreen::tick()
{
    if (phase_ != QLatin1String("exam") || !countdown_)
        return;
    // The elapsed milliseconds round down to whole seconds. For example, with 300 left at start
    // and 42700 ms elapsed, 258 remain; the result never goes below 0.
    const int left = std::max(0, remainingAtStart_ - int(steady_.elapsed() / 1000));
    countdown_->setText(countdownText(left));
    // Once the countdown reaches the auto-submit threshold, every tick asks for automatic
    // submission until the model reports it submitted.
    if (left <= kAutoSubmitAtSeconds && editor_ && !editor_->model().submitted())
        editor_->setAutoSubmit(true);
}

void WordTestScreen::requestLeave()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Leave the test?"),
                    QStringLiteral("Your work is saved on this computer, and the timer keeps running while you are "
                                   "away. You can resume from the Efficiency screen."),
                    QMessageBox::NoButton, this);
    QPushButton* leaveButton = box.addButton(QStringLiteral("Leave test"), QMessageBox::AcceptRole);
    QPushButton* stay = box.addButton(QStringLiteral("Stay"), QMessageBox::RejectRole);
    // Stay is both the default and the escape button, so Enter and Esc keep the user in the test;
    // only an explicit click on Leave leaves.
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    if (box.clickedButton() == leaveButton)
        leave();
}

void WordTestScreen::leave()
{
    // Outside the exam, or with no editor, leaving does nothing.
    if (phase_ != QLatin1String("exam") || !editor_)
        return;
    if (!editor_->model().submitted()) {
        const ActionOutcome stored = storeDraft(editor_->model().snapshot());
        // A failed draft save is only reported; the user still leaves.
        if (!stored.ok)
            QMessageBox::warning(this, QStringLiteral("Draft not saved"), stored.error, QMessageBox::Ok);
    }
    // Full screen is turned off here because the intro page has no full-screen toggle.
    if (context_.services.window && context_.services.window->isFullscreen())
        context_.services.window->setFullscreen(false);
    showIntro();
}

void WordTestScreen::showResult()
{
    // This guard also covers a deferred call that arrives after the result has already been
    // cleared.
    if (!result_)
        return;
    phase_ = QStringLiteral("result");
    clock_.stop();
    setHeaderHidden(false);
    editor_ = nullptr;
    countdown_ = nullptr;
    const PaperResult& r = result_->result;
    auto* page = new QWidget;
    shell::theme::ScrollPage scroll = shell::theme::makeScrollPage(page, Section::Efficiency, 1040,
                                                                   QStringLiteral("Back to Efficiency"));
    connect(scroll.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/efficiency")); });
    scroll.column->addWidget(shell::theme::makeTitle(paper_.title + QStringLiteral(" — Result"), scroll.content));
    scroll.column->addWidget(
        shell::theme::makeSubtitle(QStringLiteral("Word Efficiency (") + paper_.language + QStringLiteral(")"), scroll.content));

    auto* row = new QHBoxLayout;
    auto* main = new QVBoxLayout;
    auto* figures = new QHBoxLayout;
    // Names and values are HTML-escaped because the figure label renders rich text. The object
    // name lets each figure be found by name.
    const auto figure = [&](const QString& name, const QString& value, const char* object) {
        auto* box = new QLabel(QStringLiteral("<div style=\"color:#475569\">") + name.toHtmlEscaped()
                                   + QStringLiteral("</div><div style=\"font-size:22px;font-weight:bold\">")
                                   + value.toHtmlEscaped() + QStringLiteral("</div>"),
                               scroll.content);
        box->setObjectName(QString::fromLatin1(object));
        box->setStyleSheet(QStringLiteral("background: white; border: 1px solid #e2e8f0; border-radius: 10px; padding: 10px 16px;"));
        figures->addWidget(box);
    };
    figure(QStringLiteral("Total"), marks(r.total) + QStringLiteral(" / ") + marks(r.maximumMarks), "resultTotal");
    // Pass or fail and the pass mark are shown only when the paper defines passing marks.
    if (r.passingMarks) {
        figure(QStringLiteral("Passed"), r.passed ? QStringLiteral("Yes") : QStringLiteral("No"), "resultPassed");
        figure(QStringLiteral("Pass marks"), marks(*r.passingMarks), "resultPassMarks");
    }
    figures->addStretch(1);
    main->addLayout(figures);
    QVBoxLayout* body = nullptr;
    main->addWidget(panel(QStringLiteral("Question-wise marks"), scroll.content, &body));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    int i = 0;
    for (const QuestionResult& q : r.questions) {
        auto* cell = new QLabel(QStringLiteral("<b>Q") + QString::number(q.number) + QStringLiteral("</b><br>")
                                    + marks(q.marks) + QStringLiteral(" / ") + marks(q.max),
                                scroll.content);
        // Cells are green when full marks are reached, yellow when partly earned, and plain
        // otherwise. For example, 4/4 is full, 2/4 is partial, 0/4 is plain, and 0/0 also counts
        // as full.
        const bool full = q.marks >= q.max;
        const bool partial = !full && q.marks > 0;
        cell->setProperty("state", full ? "full" : partial ? "partial" : "plain");
        cell->setStyleSheet(full      ? QStringLiteral("background: #dcfce7; border: 1px solid #86efac; border-radius: 6px; padding: 6px;")
                            : partial ? QStringLiteral("background: #fef9c3; border: 1px solid #fde047; border-radius: 6px; padding: 6px;")
                                      : QStringLiteral("background: #f8fafc; border: 1px solid #e2e8f0; border-radius: 6px; padding: 6px;"));
        // Six cells per row: the eighth question, with i = 7, goes to row 1, column 1.
        grid->addWidget(cell, i / 6, i % 6);
        ++i;
    }
    body->addLayout(grid);
    main->addStretch(1);
    row->addLayout(main, 3);

    auto* side = new QVBoxLayout;
    auto* again = shell::theme::makePrimaryButton(QStringLiteral("Try Again"), Section::Efficiency, scroll.content);
    again->setObjectName(QStringLiteral("tryAgain"));
    connect(again, &QPushButton::clicked, this, [this] {
        // Try Again clears the result and returns to the intro, keeping the last chosen duration.
        result_.reset();
        showIntro();
    });
    auto* backButton = new QPushButton(QStringLiteral("Back to Efficiency"), scroll.content);
    connect(backButton, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/efficiency")); });
    auto* home = new QPushButton(QStringLiteral("Home"), scroll.content);
    connect(home, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/")); });
    side->addWidget(again);
    side->addWidget(backButton);
    side->addWidget(home);
    side->addStretch(1);
    row->addLayout(side, 1);
    scroll.column->addLayout(row);
    scroll.column->addStretch(1);

    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    if (page_)
        page_->deleteLater();
    page_ = page;
}

} // namespace lekhora::word
