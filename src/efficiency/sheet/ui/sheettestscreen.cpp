/*
 * Runs one timed spreadsheet test for a paper through three phases: an intro page with duration
 * choices and Start/Resume, a full-window exam, and a result page. The intro and result pages sit
 * in a stacked layout on this widget, while the exam is a separate widget laid over the whole
 * top-level window and kept sized by an event filter. During the exam, autosave writes a draft
 * with the deadline and a half-second timer updates the countdown and switches on auto-submit near
 * the end. An accepted submit removes the draft, records the attempt and shows the result.
 */
#include "efficiency/sheet/ui/sheettestscreen.h"

#include "efficiency/papers/instructionmarkup.h"
#include "efficiency/papers/jsontext.h"
#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/sheetdraft.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/ui/sheeteditorframe.h"
#include "efficiency/sheet/ui/sheetgridview.h"
#include "efficiency/sheet/ui/sheetquestionbar.h"
#include "host/windowservices.h"
#include "shell/ui/screenregistry.h"
#include "shell/ui/theme.h"
#include "storage/keyvaluestore.h"
#include "storage/resultsdatabase.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace lekhora::sheet::ui {

namespace {

constexpr shell::Section kSection = shell::Section::Efficiency;

// Builds a white rounded card with a bold heading and hands its vertical layout back through body,
// so callers add their contents beneath the heading. The style is scoped to the #sheetPanel object
// name so the border is drawn on the frame only, not on the labels and other widgets inside it.
QFrame* panel(const QString& title, QWidget* parent, QVBoxLayout*& body)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("sheetPanel"));
    frame->setStyleSheet(QStringLiteral("#sheetPanel { background: white; border: 1px solid %1; border-radius: 8px; }")
                             .arg(QLatin1String(shell::theme::kLine)));
    body = new QVBoxLayout(frame);
    body->setContentsMargins(16, 12, 16, 14);
    body->setSpacing(8);
    auto* heading = new QLabel(title, frame);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    body->addWidget(heading);
    return frame;
}

// Formats whole seconds as clock text, with hours only when there are any: 65 gives "01:05", and
// 3725 gives "1:02:05" (3725/3600 = 1, 125/60 = 2, 3725%60 = 5). Negative input is clamped to zero
// and gives "00:00".
QString clockText(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    const qint64 h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace

SheetTestScreen::SheetTestScreen(const shell::ScreenContext& context, const efficiency::Paper& paper, QWidget* parent,
                                 std::function<qint64()> clock)
    : QWidget(parent), context_(context), paper_(paper), clock_(std::move(clock))
{
    setObjectName(QStringLiteral("sheetTestScreen"));
    // Without a supplied clock, the current wall-clock time in milliseconds since the epoch is
    // used.
    if (!clock_)
        clock_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // The default duration is the paper's first option, or 600 seconds when it lists none; with no
    // options the intro shows no duration radios.
    duration_ = paper_.version.durationOptions.empty() ? 600 : paper_.version.durationOptions.front();
    stack_ = new QStackedLayout(this);
    buildIntro();
    // Ticks twice a second so the countdown text is refreshed within each displayed second; it is
    // only started in enterExam, not here.
    timer_.setInterval(500);
    connect(&timer_, &QTimer::timeout, this, &SheetTestScreen::checkTime);
}

SheetTestScreen::~SheetTestScreen()
{
    timer_.stop();
    // A change still waiting for its autosave is written before the exam goes away.
    if (frame_ && phase_ == Phase::Exam && frame_->editor().autosaveDue())
        frame_->editor().saveNow();
    // The exam widget is a child of the top-level window, not of this screen, so it is not deleted
    // along with the screen; it is deleted here, together with the window event filter that kept
    // it sized.
    if (exam_) {
        window()->removeEventFilter(this);
        delete exam_.data();
    }
    // Full screen is undone only if this screen turned it on, leaving a full-screen state set
    // elsewhere alone.
    if (fullScreenByUs_ && context_.services.window)
        context_.services.window->setFullscreen(false);
}

void SheetTestScreen::buildIntro()
{
    // Rebuilding after Leave or Try Again replaces the old page; deleteLater lets any handler
    // still running on it finish first.
    if (intro_) {
        stack_->removeWidget(intro_);
        intro_->deleteLater();
    }
    intro_ = new QWidget(this);
    intro_->setObjectName(QStringLiteral("sheetIntro"));
    shell::theme::ScrollPage page = shell::theme::makeScrollPage(intro_, kSection, 1040, QStringLiteral("Back to the efficiency tests"));
    connect(page.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/efficiency")); });
    page.column->addWidget(shell::theme::makeTitle(paper_.title + QStringLiteral(" — Excel Efficiency"), page.content));
    page.column->addWidget(shell::theme::makeSubtitle(
        paper_.language + QStringLiteral(" · ") + QString::number(paper_.questions.size()) + QStringLiteral(" questions · ")
            + efficiency::numberText(paper_.version.maximumMarks) + QStringLiteral(" marks"),
        page.content));
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* main = new QVBoxLayout;
    main->setSpacing(12);
    QVBoxLayout* body = nullptr;
    QFrame* instructions = panel(QStringLiteral("Instructions"), page.content, body);
    // The instructions' light markup (**bold**, lists) drawn as it is meant, never as literal stars.
    auto* text = new QTextEdit(instructions);
    text->setHtml(efficiency::instructionHtml(paper_.version.instructionsMarkdown));
    text->setObjectName(QStringLiteral("instructionsText"));
    text->setReadOnly(true);
    text->setMinimumHeight(160);
    text->setFrameShape(QFrame::NoFrame);
    body->addWidget(text);
    main->addWidget(instructions);
    auto* note = new QLabel(QStringLiteral("The test opens in a full-screen spreadsheet with a countdown. Read the questions "
                                           "in the bar above the page, do them in the sheet, then press Submit."),
                            page.content);
    note->setWordWrap(true);
    main->addWidget(note);
    auto* buttons = new QHBoxLayout;
    auto* startButton = shell::theme::makePrimaryButton(QStringLiteral("Start Test →"), kSection, page.content);
    startButton->setObjectName(QStringLiteral("startTest"));
    connect(startButton, &QPushButton::clicked, this, &SheetTestScreen::start);
    buttons->addWidget(startButton);
    resumeButton_ = new QPushButton(QStringLiteral("Resume where I left off"), page.content);
    resumeButton_->setObjectName(QStringLiteral("resumeTest"));
    connect(resumeButton_, &QPushButton::clicked, this, &SheetTestScreen::resume);
    // Resume is offered only when a live draft exists for this paper, and this is checked each
    // time the intro is built.
    resumeButton_->setVisible(canResume());
    buttons->addWidget(resumeButton_);
    buttons->addStretch(1);
    main->addLayout(buttons);
    main->addStretch(1);
    row->addLayout(main, 3);
    QVBoxLayout* side = nullptr;
    QFrame* timeCard = panel(QStringLiteral("Test time"), page.content, side);

    // Each radio's id is its duration in seconds, so idClicked hands the chosen seconds straight
    // to duration_; e.g. a 1200 option reads "20 min" (integer division, so 90 would read "1
    // min").
    durations_ = new QButtonGroup(timeCard);
    for (int seconds : paper_.version.durationOptions) {
        auto* radio = new QRadioButton(QString::number(seconds / 60) + QStringLiteral(" min"), timeCard);
        radio->setChecked(seconds == duration_);
        durations_->addButton(radio, seconds);
        side->addWidget(radio);
    }
    connect(durations_, &QButtonGroup::idClicked, this, [this](int seconds) { duration_ = seconds; });
    auto* sideColumn = new QVBoxLayout;
    sideColumn->addWidget(timeCard);
    sideColumn->addStretch(1);
    row->addLayout(sideColumn, 1);
    page.column->addLayout(row);
    stack_->addWidget(intro_);
    stack_->setCurrentWidget(intro_);
}

void SheetTestScreen::chooseDuration(int seconds)
{
    // Sets duration_ and checks the matching radio when one has that id.
    duration_ = seconds;
    if (QAbstractButton* b = durations_->button(seconds))
        b->setChecked(true);
}

bool SheetTestScreen::canResume() const
{
    // The current time is passed along with the slug, so whether a draft counts depends on that
    // time.
    return readLiveSheetDraft(context_.services.preferences, paper_.slug, now()).has_value();
}

void SheetTestScreen::start()
{
    // Work kept after a failed save belongs to the old attempt: never bring it into a new one.
    if (context_.services.session)
        context_.services.session->removeItem(QStringLiteral("excel-unsaved:attempt:offline-") + paper_.slug);
    // The deadline is fixed here in milliseconds: a 600-second test started at time t ends at t +
    // 600000.
    examDuration_ = duration_;
    enterExam(startingDocument(paper_.version.workingMatterSnapshot), now() + qint64(duration_) * 1000);
}

void SheetTestScreen::resume()
{
    const std::optional<SheetDraft> draft = readLiveSheetDraft(context_.services.preferences, paper_.slug, now());
    if (!draft) {
        resumeButton_->hide();
        return;
    }
    // A resumed attempt keeps the deadline stored in the draft, so time spent away still counts;
    // examDuration_ is taken from the duration currently chosen on the intro.
    examDuration_ = duration_;
    enterExam(draft->document, draft->endsAt);
}

void SheetTestScreen::enterExam(const SheetDocument& document, qint64 endsAt)
{
    // Per-attempt state is reset before anything is built, so a later attempt starts with no
    // time-up flag and no old result.
    endsAt_ = endsAt;
    timeUpFired_ = false;
    result_.reset();
    phase_ = Phase::Exam;
    QWidget* host = window();
    // Parented to the top-level window rather than this screen so it can cover the whole window;
    // it is sized to the window and raised further down.
    auto* exam = new QWidget(host);
    exam->setObjectName(QStringLiteral("sheetExam"));
    exam->setAttribute(Qt::WA_StyledBackground);
    exam->setStyleSheet(QStringLiteral("#sheetExam { background: white; }"));
    auto* column = new QVBoxLayout(exam);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QWidget(exam);
    top->setObjectName(QStringLiteral("examTopBar"));
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral("#examTopBar { background: #1f2937; } #examTopBar QLabel { color: white; }"
                                      "#examTopBar QPushButton { color: white; background: #374151; border: 1px solid #4b5563;"
                                      " border-radius: 4px; padding: 3px 10px; }"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(10, 4, 10, 4);
    auto* exit = new QPushButton(QStringLiteral("← Exit"), top);
    exit->setObjectName(QStringLiteral("examExit"));
    exit->setFocusPolicy(Qt::NoFocus);
    connect(exit, &QPushButton::clicked, this, &SheetTestScreen::askLeave);
    topRow->addWidget(exit);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* small = new QLabel(QStringLiteral("Excel Efficiency · Lekhora"), top);
    small->setStyleSheet(QStringLiteral("font-size: 10px; color: #cbd5e1;"));
    auto* heading = new QLabel(paper_.title + QStringLiteral(" (") + paper_.language + u')', top);
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    titles->addWidget(small);
    titles->addWidget(heading);
    topRow->addLayout(titles);
    topRow->addStretch(1);
    fullScreen_ = new QPushButton(top);
    fullScreen_->setObjectName(QStringLiteral("fullScreenToggle"));
    fullScreen_->setFocusPolicy(Qt::NoFocus);
    // Hidden when there is no window service, since the toggle needs one to change anything.
    fullScreen_->setVisible(context_.services.window != nullptr);
    connect(fullScreen_, &QPushButton::clicked, this, [this] {
        if (!context_.services.window)
            return;
        const bool on = !context_.services.window->isFullscreen();
        context_.services.window->setFullscreen(on);
        // fullScreenByUs_ records whether the current full-screen state was set here, so leaving,
        // submitting or destroying the screen undoes it only in that case.
        fullScreenByUs_ = on;
        updateFullScreenButton();
    });
    topRow->addWidget(fullScreen_);
    auto* chip = new QLabel(efficiency::numberText(paper_.version.maximumMarks) + QStringLiteral(" total marks"), top);
    chip->setStyleSheet(QStringLiteral("background: #374151; border-radius: 9px; padding: 2px 8px;"));
    topRow->addWidget(chip);
    countdown_ = new QLabel(top);
    countdown_->setObjectName(QStringLiteral("countdown"));
    QFont cf = countdown_->font();
    cf.setBold(true);
    cf.setPointSizeF(cf.pointSizeF() * 1.3);
    countdown_->setFont(cf);
    topRow->addWidget(countdown_);
    column->addWidget(top);

    SheetEditor::Options options;
    options.initial = document;
    // baseRows and baseCols always come from the paper's starting document, not from a resumed
    // draft.
    const SheetDocument reference = startingDocument(paper_.version.workingMatterSnapshot);
    options.baseRows = reference.rows;
    options.baseCols = reference.cols;
    options.attemptId = QStringLiteral("offline-") + paper_.slug;
    SheetEditor::Actions actions;
    storage::KeyValueStore* prefs = context_.services.preferences;
    const QString slug = paper_.slug;
    // Autosave is synchronous: the draft is written under the slug with the current deadline, and
    // done is called at once with no message.
    actions.autosave = [this, prefs, slug](const SheetDocument& doc, SheetEditor::Done done) {
        writeSheetDraft(prefs, slug, doc, endsAt_);
        done(std::nullopt);
    };
    // A rejected submission passes its message back through done and leaves the draft in place;
    // only an accepted one removes the draft, records the attempt when a results store exists, and
    // keeps the submission for the result page.
    actions.submit = [this, prefs, slug](const SheetDocument& doc, SheetEditor::Done done) {
        SheetSubmission s = submitSheet(paper_, documentToJson(doc), examDuration_);
        if (!s.accepted) {
            done(s.message);
            return;
        }
        removeSheetDraft(prefs, slug);
        if (context_.services.results)
            context_.services.results->saveAttempt(sheetAttempt(s), nullptr);
        result_ = std::move(s);
        done(std::nullopt);
    };
    // Deferred to the next event-loop turn so the exam, which contains the editor making this
    // call, is closed only after that call has returned.
    actions.afterSubmit = [this] {
        QTimer::singleShot(0, this, [this] {
            if (fullScreenByUs_ && context_.services.window)
                context_.services.window->setFullscreen(false);
            fullScreenByUs_ = false;
            showResult();
        });
    };
    // The frame is created inside the exam widget, so deleting the exam deletes the frame too.
    frame_ = new SheetEditorFrame(std::move(options), std::move(actions), context_.services.session, exam);
    frame_->setQuestionBar(new SheetQuestionBar(paper_));
    column->addWidget(frame_, 1);
    exam_ = exam;
    // From here on the window's events are watched, so resizes keep the overlay covering it.
    host->installEventFilter(this);
    exam->setGeometry(host->rect());
    exam->show();
    exam->raise();
    // Focus goes to the grid so typing lands in the sheet at once.
    frame_->grid()->setFocus();
    updateFullScreenButton();
    // Run once before the timer starts so the countdown shows straight away rather than after the
    // first 500 ms tick; a resumed draft within 2 seconds of its deadline switches on auto-submit
    // immediately.
    checkTime();
    timer_.start();
}

void SheetTestScreen::updateFullScreenButton()
{
    if (fullScreen_ && context_.services.window)
        fullScreen_->setText(context_.services.window->isFullscreen() ? QStringLiteral("Exit Full Screen")
                                                                      : QStringLiteral("Full Screen"));
}

bool SheetTestScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only the top-level window's events matter, and only while an exam is open; every event is
    // still passed on unchanged.
    if (exam_ && watched == window()) {
        if (event->type() == QEvent::Resize)
            exam_->setGeometry(window()->rect());
        if (event->type() == QEvent::WindowStateChange)
            updateFullScreenButton();
        // When the window is shown or reactivated, the countdown and time-up check run at once
        // rather than waiting for the next tick.
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            checkTime();
    }
    return QWidget::eventFilter(watched, event);
}

// Rounds the remaining milliseconds up to whole seconds: 1500 ms left gives 2 ("00:02"), 1 ms
// gives "00:01", and "00:00" appears only once no time remains.
QString SheetTestScreen::countdownText() const { return clockText((endsAt_ - now() + 999) / 1000); }

void SheetTestScreen::checkTime()
{
    // Does nothing outside the exam or after closeExam has cleared countdown_, so stray timer
    // ticks or window events are ignored.
    if (phase_ != Phase::Exam || !countdown_)
        return;
    countdown_->setText(countdownText());
    // Auto-submit is switched on once, when 2000 ms or less remain; e.g. 1800 ms left triggers it
    // while the countdown still shows "00:02". timeUpFired_ stops later ticks from repeating it.
    if (!timeUpFired_ && endsAt_ - now() <= 2000) {
        timeUpFired_ = true;
        frame_->editor().setAutoSubmit(true);
    }
}

void SheetTestScreen::askLeave()
{
    // Parented to the exam when one is open so the dialog appears above the overlay;
    // WA_DeleteOnClose frees it once it closes.
    auto* box = new QMessageBox(exam_ ? exam_.data() : this);
    box->setObjectName(QStringLiteral("leaveDialog"));
    box->setWindowTitle(QStringLiteral("Leave the test?"));
    box->setText(QStringLiteral("<b>Leave the test?</b><br>Your work is saved on this computer, and the timer keeps running "
                                "while you are away. You can resume from the Efficiency screen."));
    QAbstractButton* leaveButton = box->addButton(QStringLiteral("Leave test"), QMessageBox::AcceptRole);
    box->addButton(QStringLiteral("Stay"), QMessageBox::RejectRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, box, leaveButton] {
        // Leaving is deferred to the next event-loop turn so the exam, which owns this box, is
        // closed only after the box's finished signal has been handled; Stay or closing the box
        // does nothing.
        if (box->clickedButton() == leaveButton)
            QTimer::singleShot(0, this, &SheetTestScreen::leave);
    });
    box->open();
}

void SheetTestScreen::leave()
{
    // Returns early if the exam has already been closed, so a second call does nothing.
    if (phase_ != Phase::Exam)
        return;
    // Unsaved changes are written now, so the draft holds everything done before leaving.
    if (frame_ && frame_->editor().autosaveDue())
        frame_->editor().saveNow();
    if (fullScreenByUs_ && context_.services.window)
        context_.services.window->setFullscreen(false);
    fullScreenByUs_ = false;
    // The intro is rebuilt after the save above, so its Resume button sees the draft just written.
    closeExam();
    phase_ = Phase::Intro;
    buildIntro();
}

void SheetTestScreen::closeExam()
{
    // The timer stops first so no tick reaches the exam while it goes away. The widget is hidden
    // at once but deleted later, letting the call that led here finish. Every pointer into it is
    // then cleared, so checkTime and the full-screen button code see no exam.
    timer_.stop();
    if (exam_) {
        window()->removeEventFilter(this);
        exam_->hide();
        exam_->deleteLater();
    }
    exam_ = nullptr;
    frame_ = nullptr;
    countdown_ = nullptr;
    fullScreen_ = nullptr;
}

void SheetTestScreen::showResult()
{
    closeExam();
    phase_ = Phase::Result;
    buildResult();
}

void SheetTestScreen::buildResult()
{
    if (resultPage_) {
        stack_->removeWidget(resultPage_);
        resultPage_->deleteLater();
    }
    resultPage_ = new QWidget(this);
    resultPage_->setObjectName(QStringLiteral("sheetResult"));
    shell::theme::ScrollPage page = shell::theme::makeScrollPage(resultPage_, kSection, 1040, QStringLiteral("Back to the efficiency tests"));
    connect(page.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/efficiency")); });
    page.column->addWidget(shell::theme::makeTitle(paper_.title + QStringLiteral(" — Result"), page.content));
    page.column->addWidget(shell::theme::makeSubtitle(QStringLiteral("Excel Efficiency (") + paper_.language + u')', page.content));
    // Dereferences result_, so a submission must be held when this runs; the accepted branch of
    // the submit action is where it is set.
    const SheetSubmission& r = *result_;
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* main = new QVBoxLayout;
    auto* stats = new QHBoxLayout;
    auto stat = [&](const QString& label, const QString& value, const char* name) {
        QVBoxLayout* b = nullptr;
        QFrame* f = panel(label, page.content, b);
        auto* v = new QLabel(value, f);
        v->setObjectName(QString::fromLatin1(name));
        QFont vf = v->font();
        vf.setBold(true);
        vf.setPointSizeF(vf.pointSizeF() * 1.6);
        v->setFont(vf);
        b->addWidget(v);
        stats->addWidget(f);
    };
    stat(QStringLiteral("Total"), efficiency::numberText(r.total) + QStringLiteral(" / ") + efficiency::numberText(r.maximumMarks),
         "resultTotal");
    // Pass or fail is shown only when the paper has pass marks; a total equal to the pass marks
    // counts as a pass.
    if (r.passingMarks) {
        stat(QStringLiteral("Passed"), r.total >= *r.passingMarks ? QStringLiteral("Yes") : QStringLiteral("No"), "resultPassed");
        stat(QStringLiteral("Pass marks"), efficiency::numberText(*r.passingMarks), "resultPassMarks");
    }
    main->addLayout(stats);
    QVBoxLayout* body = nullptr;
    QFrame* marks = panel(QStringLiteral("Question-wise marks"), page.content, body);
    for (const QuestionMark& q : r.questions) {
        auto* line = new QLabel(QStringLiteral("Q") + QString::number(q.questionNumber) + QStringLiteral("   ")
                                    + efficiency::numberText(q.earned) + QStringLiteral(" / ") + efficiency::numberText(q.marks),
                                marks);
        line->setObjectName(QStringLiteral("questionResult"));
        // Each question line is colour-coded: earned at least the marks is full, more than zero
        // but less is partial, and anything else is plain. For example, 1 of 2 is partial and 0 of
        // 2 is plain. The state property records the same choice.
        const bool full = q.earned >= q.marks;
        const bool partial = q.earned > 0 && !full;
        line->setProperty("state", full ? "full" : partial ? "partial" : "plain");
        line->setStyleSheet(full ? QStringLiteral("color: #166534; background: #dcfce7; padding: 3px 8px; border-radius: 4px;")
                                 : partial ? QStringLiteral("color: #92400e; background: #fef3c7; padding: 3px 8px; border-radius: 4px;")
                                           : QStringLiteral("color: #334155; padding: 3px 8px;"));
        body->addWidget(line);
    }
    main->addWidget(marks);
    main->addStretch(1);
    row->addLayout(main, 3);
    QVBoxLayout* side = nullptr;
    QFrame* card = panel(QStringLiteral("What next"), page.content, side);
    auto* again = shell::theme::makePrimaryButton(QStringLiteral("Try Again"), kSection, card);
    again->setObjectName(QStringLiteral("tryAgain"));
    // Try Again returns to a freshly built intro; the result page stays in the stack until the
    // next buildResult removes it.
    connect(again, &QPushButton::clicked, this, [this] {
        result_.reset();
        phase_ = Phase::Intro;
        buildIntro();
    });
    auto* backButton = new QPushButton(QStringLiteral("Back to Efficiency"), card);
    connect(backButton, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/efficiency")); });
    auto* home = new QPushButton(QStringLiteral("Home"), card);
    connect(home, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/")); });
    side->addWidget(again);
    side->addWidget(backButton);
    side->addWidget(home);
    auto* sideColumn = new QVBoxLayout;
    sideColumn->addWidget(card);
    sideColumn->addStretch(1);
    row->addLayout(sideColumn, 1);
    page.column->addLayout(row);
    stack_->addWidget(resultPage_);
    stack_->setCurrentWidget(resultPage_);
}

void registerScreens(shell::ScreenRegistry& registry)
{
    // An unknown slug redirects to the efficiency list and returns no screen.
    registry.add(QStringLiteral("/efficiency/excel/:slug"), [](const shell::ScreenContext& c) -> QWidget* {
        const efficiency::Paper* paper = efficiency::findPaper(efficiency::PaperKind::Excel, c.param(QStringLiteral("slug")));
        if (!paper) {
            c.router.navigate(QStringLiteral("/efficiency"), true);
            return nullptr;
        }
        return new SheetTestScreen(c, *paper);
    });
}

} // namespace lekhora::sheet::ui
