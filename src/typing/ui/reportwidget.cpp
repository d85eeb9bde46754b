/*
 * Shows a typing test's result report as a scrolling page of sections with a capped width, and
 * prints or saves that page as it is shown. The report model is made once from the input. The
 * constructor builds one widget per section in the model's order, then the button bar, and keeps
 * pointers to the interactive sections; these stay null when their section is absent, and the
 * methods that use them check first. A word chosen in either results view goes through
 * chooseEntry, and printState reads the same pointers to rebuild the screen's state for printing.
 */
#include "typing/ui/reportwidget.h"

#include "typing/weakspots.h"

#include "shell/ui/theme.h"
#include "typing/ui/categoryanalysiswidget.h"
#include "typing/ui/categorycardswidget.h"
#include "typing/ui/entrydetailswidget.h"
#include "typing/ui/mistakeguidewidget.h"
#include "typing/ui/reportpanels.h"
#include "typing/ui/reportprinter.h"
#include "typing/ui/reportstyle.h"
#include "typing/ui/resultviewtabs.h"
#include "typing/ui/resultviewwidget.h"
#include "typing/ui/selfanalysiswidget.h"
#include "typing/ui/speedpanelwidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

// Wider windows do not stretch the page's lines past this many pixels.
constexpr int kMaxContentWidth = 1040;
constexpr qreal kWordPointSize = 13;

QPushButton* secondaryButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { color: @text; background: white; border: 1px solid @border; "
                                         "border-radius: 8px; padding: 8px 16px; font-weight: 600; }"
                                         "QPushButton:hover { background: @subtle; }"
                                         "QPushButton:focus { border: 2px solid @blue600; }")));
    return button;
}

} // namespace

ResultReport::ResultReport(const ReportInput& input, ReportActions actions, QWidget* parent)
    : QWidget(parent), model_(makeReport(input)), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("resultReport"));
    // textFont_ has to be ready before the sections are built, because several of them take it.
    textFont_ = passageFont(model_.textFont, model_.language == QLatin1String("Hindi"), kWordPointSize);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("reportScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll_);

    auto* holder = new QWidget;
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(24, 20, 24, 28);
    page_ = new QWidget(holder);
    page_->setObjectName(QStringLiteral("reportPage"));
    page_->setMaximumWidth(kMaxContentWidth);
    centre->addWidget(page_);
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Sections come in the model's order, and one that builds no widget is skipped. The buttons
    // always follow the last section, and the stretch holds a short page at the top.
    for (ReportSection section : model_.sections)
        if (QWidget* w = buildSection(section, page_))
            column->addWidget(w);
    column->addWidget(buildButtons(page_));
    column->addStretch(1);
    scroll_->setWidget(holder);
    // The filter reports resizes and layout requests of the scrolled content, which change where
    // the views sit.
    holder->installEventFilter(this);

    if (model_.shows(ReportSection::ResultViews)) {
        // The jump button exists only when the result views are shown. It is a child of the
        // report, not of the scrolled page, so it floats over the content at a fixed place.
        jumpButton_ = new QPushButton(QStringLiteral("↓ ") + kJumpToDetailedResult, this);
        jumpButton_->setObjectName(QStringLiteral("jumpToDetailedResult"));
        jumpButton_->setAccessibleName(kJumpToDetailedResult);
        jumpButton_->setToolTip(kJumpToDetailedResult);
        jumpButton_->setCursor(Qt::PointingHandCursor);
        const shell::SectionInfo& s = shell::sectionInfo(actions_.section);
        jumpButton_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 18px; "
                                                  "padding: 9px 18px; font-weight: 700; }"
                                                  "QPushButton:hover, QPushButton:focus { background: %2; }")
                                       .arg(s.accent, s.ink));
        connect(jumpButton_, &QPushButton::clicked, this, &ResultReport::jumpToDetailedResult);
        // Scrolling moves the views relative to the window, so the button's visibility is checked
        // again on each scroll step.
        connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeJumpButton(); });
        jumpButton_->raise();
    }
    // The standard print key sequence prints from anywhere in the report's window.
    auto* printShortcut = new QShortcut(QKeySequence::Print, this);
    connect(printShortcut, &QShortcut::activated, this, &ResultReport::print);
}

QWidget* ResultReport::buildSection(ReportSection section, QWidget* page)
{
    // Sections backed by optional parts dereference them directly, so the model must hold a value
    // for each such section it lists. Pointers to interactive sections are kept here for
    // printState and the button actions.
    switch (section) {
    case ReportSection::GradedNotice: return makeGradedNotice(*model_.gradedNotice, page);
    case ReportSection::ReviewHead: return makeReviewHead(*model_.reviewHead, page);
    case ReportSection::CorrectWordMarks:
        return makeMarksPanel(*model_.correctWordMarksPanel, page, QStringLiteral("correctWordMarksPanel"));
    case ReportSection::SpeedBandMarks:
        return makeMarksPanel(*model_.speedBandMarksPanel, page, QStringLiteral("speedBandMarksPanel"));
    case ReportSection::Banner: return makeBanner(*model_.banner, page);
    case ReportSection::AccuracyTables: return makeAccuracyTables(model_.accuracyTables, page);
    case ReportSection::DetailedResult: return makeDetailedResult(*model_.detailedResult, page);
    case ReportSection::SpeedDetails:
        speedPanel_ = new SpeedPanelWidget(model_.speedPanel, page);
        return speedPanel_;
    case ReportSection::CategoryCards: return new CategoryCardsWidget(model_.categoryCards, page);
    case ReportSection::DetailedComparison: return buildComparison(page);
    case ReportSection::Allowance: return makeCalculationPanel(*model_.allowancePanel, page, QStringLiteral("allowancePanel"));
    case ReportSection::Calculation:
        return makeCalculationPanel(*model_.calculationPanel, page, QStringLiteral("calculationPanel"));
    case ReportSection::MistakeGuide: {
        QVBoxLayout* column = nullptr;
        QFrame* frame = makePanel(QString(), page, &column, QStringLiteral("mistakeGuidePanel"));
        // The guide sits in an untitled panel; guide_ is kept so the print state can tell whether
        // it is open.
        guide_ = new MistakeGuideWidget(*model_.guide, textFont_, frame);
        column->addWidget(guide_);
        return frame;
    }
    case ReportSection::CategoryAnalysis: {
        QVBoxLayout* column = nullptr;
        QFrame* frame = makePanel(model_.categoryAnalysis.title, page, &column, QStringLiteral("categoryAnalysisSection"));
        column->addWidget(new CategoryAnalysisWidget(model_.categoryAnalysis, textFont_, frame));
        return frame;
    }
    case ReportSection::SelfAnalysis: {
        QVBoxLayout* column = nullptr;
        QFrame* frame = makePanel(model_.selfAnalysis.title, page, &column, QStringLiteral("selfAnalysisSection"));
        // Both the widget and its frame are kept: the widget for the practice passage and the
        // print state, the frame as a scroll target.
        sectionSelfAnalysis_ = new SelfAnalysisWidget(model_.selfAnalysis, textFont_, frame);
        column->addWidget(sectionSelfAnalysis_);
        selfAnalysisSection_ = frame;
        return frame;
    }
    case ReportSection::ResultViews: {
        QVBoxLayout* column = nullptr;
        QFrame* frame = makePanel(QString(), page, &column, QStringLiteral("resultViewsPanel"));
        views_ = new ResultViewTabs(model_, textFont_, frame);
        // A word chosen in the tabs opens its details under the tabs; closing them returns focus
        // to the tabs.
        connect(views_, &ResultViewTabs::entryChosen, this,
                [this](const QString& id) { chooseEntry(id, views_->details()); });
        connect(views_->details(), &EntryDetailsWidget::closed, this, [this] { views_->setFocus(); });
        column->addWidget(views_);
        return frame;
    }
    }
    // Reached only for a value the switch does not list; the constructor then adds nothing.
    return nullptr;
}

QWidget* ResultReport::buildComparison(QWidget* page)
{
    QVBoxLayout* column = nullptr;
    QFrame* frame = makePanel(kDetailedComparisonTitle, page, &column, QStringLiteral("detailedComparison"));
    QFont compact = textFont_;
    // The comparison draws its words one point smaller than elsewhere, 12 against 13.
    compact.setPointSizeF(kWordPointSize - 1);
    comparisonView_ = new ResultViewWidget(model_, model_.viewEntries(ResultTab::Combined),
                                           model_.viewMessage(ResultTab::Combined), compact, frame);
    comparisonView_->setObjectName(QStringLiteral("comparisonView"));
    column->addWidget(comparisonView_);
    comparisonDetails_ = new EntryDetailsWidget(textFont_, frame);
    // Details stay hidden until a word is chosen in the comparison.
    comparisonDetails_->hide();
    column->addWidget(comparisonDetails_);
    connect(comparisonView_, &ResultViewWidget::entryChosen, this,
            [this](const QString& id) { chooseEntry(id, comparisonDetails_); });
    comparisonSection_ = frame;
    return frame;
}

QWidget* ResultReport::buildButtons(QWidget* page)
{
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("reportButtons"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(10);
    QPushButton* again = shell::theme::makePrimaryButton(kTryAgain, actions_.section, bar);
    again->setObjectName(QStringLiteral("tryAgain"));
    again->setToolTip(QStringLiteral("Take this test again"));
    QPushButton* practice = secondaryButton(kPracticeMistakes, bar);
    practice->setObjectName(QStringLiteral("practiceMistakes"));
    practice->setToolTip(QStringLiteral("Make a short passage of the words you got wrong"));
    QPushButton* printButton = secondaryButton(kPrintReport, bar);
    printButton->setObjectName(QStringLiteral("printReport"));
    printButton->setToolTip(QStringLiteral("Print this report or save it as a PDF (Ctrl+P)"));
    QPushButton* back = shell::theme::makeLinkButton(actions_.returnLabel, actions_.section, bar);
    back->setObjectName(QStringLiteral("returnLink"));
    row->addWidget(again);
    row->addWidget(practice);
    // The attempt's mistaken words as a drill in the learn screen, with the keyboard guide.
    const QString drill = wordsDrillAddress(model_.language, mistakenPassageWords(model_.entries));
    // The learn button appears only when there are mistaken words to drill and the host can open
    // addresses.
    if (!drill.isEmpty() && actions_.openAddress) {
        QPushButton* learn = secondaryButton(QStringLiteral("Practise in Learn"), bar);
        learn->setObjectName(QStringLiteral("practiseInLearn"));
        learn->setToolTip(QStringLiteral("Type the words you got wrong (their correct forms) with the keyboard guide"));
        connect(learn, &QPushButton::clicked, this, [this, drill] { actions_.openAddress(drill); });
        row->addWidget(learn);
    }
    row->addWidget(printButton);
    row->addStretch(1);
    row->addWidget(back);
    // Each action checks its callback, so in a report built without one, that button does nothing.
    connect(again, &QPushButton::clicked, this, [this] {
        if (actions_.tryAgain)
            actions_.tryAgain();
    });
    connect(practice, &QPushButton::clicked, this, &ResultReport::practiceMistakes);
    connect(printButton, &QPushButton::clicked, this, &ResultReport::print);
    connect(back, &QPushButton::clicked, this, [this] {
        if (actions_.openAddress)
            actions_.openAddress(actions_.returnAddress);
    });
    return bar;
}

void ResultReport::chooseEntry(const QString& entryId, EntryDetailsWidget* details)
{
    const auto d = model_.detailsOf(entryId);
    // An id without details changes nothing and leaves any open details as they are.
    if (!d)
        return;
    // One word is selected at a time: its details show under the view it was chosen in.
    for (EntryDetailsWidget* other : {comparisonDetails_, views_ ? views_->details() : nullptr})
        if (other && other != details)
            other->hide();
    details->showDetails(entryId, *d);
}

SelfAnalysisWidget* ResultReport::selfAnalysis() const
{
    // A standalone self-analysis section takes precedence; otherwise the one inside the result
    // tabs is used, or null when neither exists.
    if (sectionSelfAnalysis_)
        return sectionSelfAnalysis_;
    return views_ ? views_->selfAnalysis() : nullptr;
}

void ResultReport::practiceMistakes()
{
    // The passage is shown first, then the tab is switched and the view scrolled into sight, so
    // the reader lands on it.
    if (SelfAnalysisWidget* self = selfAnalysis())
        self->showPracticePassage();
    if (views_) {
        views_->showTab(ResultTab::SelfAnalysis);
        scrollTo(views_);
    } else if (selfAnalysisSection_) {
        scrollTo(selfAnalysisSection_);
    }
}

void ResultReport::jumpToDetailedResult()
{
    if (views_)
        scrollTo(views_);
    else if (comparisonSection_)
        scrollTo(comparisonSection_);
}

void ResultReport::scrollTo(QWidget* target)
{
    // Lay the page out first, so that a section just shown has its place.
    page_->layout()->activate();
    // y is the target's top within the scrolled content; 12 pixels are left above it, and a target
    // near the top clamps to 0.
    const int y = target->mapTo(scroll_->widget(), QPoint(0, 0)).y();
    scroll_->verticalScrollBar()->setValue(std::max(0, y - 12));
    // Focus moves with the scroll, so keyboard users continue from the section they jumped to.
    target->setFocus(Qt::OtherFocusReason);
}

ReportPrintState ResultReport::printState() const
{
    ReportPrintState state;
    if (speedPanel_)
        state.speedUnit = speedPanel_->unitIndex();
    if (views_)
        state.tab = views_->currentTab();
    if (SelfAnalysisWidget* self = selfAnalysis())
        state.practicePassageShown = self->practicePassageShown();
    state.guideOpen = guide_ && guide_->isOpen();
    // The last visible details widget holding a word wins, so the tabs' details take precedence
    // over the comparison's when both are open.
    for (EntryDetailsWidget* d : {comparisonDetails_, views_ ? views_->details() : nullptr})
        if (d && d->isVisibleTo(this) && !d->entryId().isEmpty())
            state.selectedEntryId = d->entryId();
    return state;
}

QString ResultReport::printHtml() const { return reportPrintHtml(model_, printState(), textFont_.families()); }

// The widget's own font is the base font of the print; whether the dialog was accepted goes
// unused.
void ResultReport::print() { printReportWithDialog(printHtml(), font(), this); }

bool ResultReport::savePdf(const QString& path, QString* error) const
{
    return writeReportPdf(printHtml(), font(), path, error);
}

bool ResultReport::eventFilter(QObject* watched, QEvent* event)
{
    // The page grows as sections open and fold: keep the jump button's visibility in step.
    if (watched == scroll_->widget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeJumpButton();
    return QWidget::eventFilter(watched, event);
}

void ResultReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizing moves the report's bottom-right corner, so the button is placed again.
    placeJumpButton();
}

void ResultReport::placeJumpButton()
{
    if (!jumpButton_)
        return;
    jumpButton_->adjustSize();
    const QSize size = jumpButton_->sizeHint();
    // The button keeps clear of a visible vertical scroll bar.
    const int scrollBar = scroll_->verticalScrollBar()->isVisible() ? scroll_->verticalScrollBar()->width() : 0;
    // It sits 20 pixels from the right edge and 18 from the bottom.
    jumpButton_->move(width() - size.width() - 20 - scrollBar, height() - size.height() - 18);
    // Out of the way once the views are on screen.
    const int viewsTop = views_ ? views_->mapTo(this, QPoint(0, 0)).y() : height();
    jumpButton_->setVisible(viewsTop > height() - size.height() - 30);
    jumpButton_->raise();
}

ResultReport* showResultReport(const ReportInput& input, ReportActions actions, QWidget* parent)
{
    // Ownership passes to the parent when one is given.
    return new ResultReport(input, std::move(actions), parent);
}

} // namespace lekhora::typing::ui
