/*
 * Shows a saved attempt again. The constructor shows a "Loading…" label above a stretch spacer and
 * asks the results database for the attempt; present then picks one of three outcomes. An attempt
 * that is not found gets a link back to the results list. An attempt whose details are absent,
 * unreadable or of an efficiency test gets a figures page from showFigures. Any other attempt gets
 * the full report, rebuilt from its parsed details. dropStretch removes the spacer once the report
 * or figures page fills the screen, and tryAgain sends the student back to the test the attempt
 * came from.
 */
#include "typing/ui/attemptreportscreen.h"

#include "shell/ui/theme.h"
#include "storage/resultsdatabase.h"
#include "typing/attemptdetails.h"
#include "typing/attempthistory.h"
#include "typing/ui/historyscreen.h"
#include "typing/ui/reportwidget.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

constexpr int kMaxContentWidth = 900;

} // namespace

AttemptReportScreen::AttemptReportScreen(const shell::ScreenContext& context, qint64 attemptId, QWidget* parent)
    : QWidget(parent), context_(context), attemptId_(attemptId)
{
    setObjectName(QStringLiteral("attemptReportScreen"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    // The status label sits at layout index 0 with the stretch after it. Later inserts rely on
    // this order.
    status_ = new QLabel(QStringLiteral("Loading…"), this);
    status_->setObjectName(QStringLiteral("attemptReportStatus"));
    status_->setContentsMargins(24, 24, 24, 24);
    status_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    layout_->addWidget(status_);
    stretch_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    layout_->addItem(stretch_);

    storage::ResultsDatabase* results = context_.services.results;
    // With no results database the attempt is shown as not found at once, inside the constructor.
    if (!results) {
        present(std::nullopt);
        return;
    }
    // The screen is the context object of the callback. A failed load is shown the same way as a
    // missing attempt.
    results->loadAttempt(attemptId_, this, [this](const host::Result<std::optional<storage::Attempt>>& r) {
        present(r.ok() ? r.value() : std::nullopt);
    });
}

QString AttemptReportScreen::noteText() const
{
    // Gives an empty string when no note was made. The figures page always has a note; the full
    // report has one only for an unofficial attempt.
    return note_ ? note_->text() : QString();
}

void AttemptReportScreen::present(const std::optional<storage::Attempt>& attempt)
{
    attempt_ = attempt;
    if (!attempt) {
        state_ = State::NotFound;
        status_->setText(QStringLiteral("This attempt is not in the saved results. It may have been cleared."));
        auto* back = shell::theme::makeLinkButton(QStringLiteral("← My Results"), shell::Section::Results, this);
        connect(back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/results")); });
        // Index 1 places the back link under the status text and above the stretch, so both stay
        // at the top of the screen.
        layout_->insertWidget(1, back, 0, Qt::AlignLeft);
        return;
    }
    QString why;
    // Empty details are not parsed. In that case `why` stays empty and is used only when the
    // parsing fails.
    const std::optional<AttemptDetails> details =
        attempt->details.isEmpty() ? std::nullopt : attemptDetailsFromText(attempt->details, &why);
    if (!details) {
        // An efficiency attempt always gets the efficiency message. Any other attempt with empty
        // details gets kDetailsNotKept. Details that are present but cannot be parsed get the
        // parse error quoted in the message.
        showFigures(*attempt, attempt->details.isEmpty() || attemptKindOf(*attempt) == AttemptKind::Efficiency
                                  ? (attemptKindOf(*attempt) == AttemptKind::Efficiency
                                         ? QStringLiteral("Efficiency tests keep their marks only, so only the figures "
                                                          "can be shown.")
                                         : kDetailsNotKept)
                                  : QStringLiteral("The details of this attempt could not be read (%1), so only its "
                                                   "figures can be shown.")
                                        .arg(why));
        return;
    }
    state_ = State::Report;
    status_->hide();
    // The spacer is removed before the report goes in, so the report, added with stretch 1, takes
    // all the height.
    dropStretch();
    ReportActions actions;
    actions.returnAddress = QStringLiteral("/results");
    actions.returnLabel = QStringLiteral("Back to My Results");
    actions.tryAgain = [this] { tryAgain(); };
    // The lambda captures the router's address rather than the screen. It therefore does not
    // depend on the screen's `this`.
    actions.openAddress = [router = &context_.router](const QString& address) { router->navigate(address); };
    actions.section = shell::Section::Results;
    report_ = showResultReport(reopenReport(*details), std::move(actions), this);
    layout_->insertWidget(0, report_, 1);
    if (!attempt->unofficialReason.isEmpty()) {
        note_ = new QLabel(QStringLiteral("Unofficial attempt (%1): not taken under the board's exam rules.")
                               .arg(attempt->unofficialReason),
                           this);
        note_->setObjectName(QStringLiteral("attemptReportNote"));
        note_->setWordWrap(true);
        note_->setStyleSheet(QStringLiteral("color: #92400e; background: #fef3c7; padding: 6px 16px;"));
        // Inserting at index 0 after the report puts the unofficial note above the report.
        layout_->insertWidget(0, note_);
    }
}

void AttemptReportScreen::showFigures(const storage::Attempt& a, const QString& note)
{
    state_ = State::FiguresOnly;
    status_->hide();
    dropStretch();
    auto* holder = new QWidget(this);
    // The holder goes in at index 0 with stretch 1. The status label behind it is already hidden.
    layout_->insertWidget(0, holder, 1);
    const shell::theme::ScrollPage page =
        shell::theme::makeScrollPage(holder, shell::Section::Results, kMaxContentWidth, QStringLiteral("Back to My Results"));
    connect(page.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/results")); });
    page.column->addWidget(shell::theme::makeTitle(a.presetTitle, page.content));
    page.column->addWidget(shell::theme::makeSubtitle(HistoryScreen::localTime(a.createdAt), page.content));
    note_ = new QLabel(note, page.content);
    note_->setObjectName(QStringLiteral("attemptReportNote"));
    note_->setWordWrap(true);
    note_->setStyleSheet(QStringLiteral("color: #92400e; background: #fef3c7; border: 1px solid #fcd34d; "
                                        "border-radius: 8px; padding: 8px 12px;"));
    page.column->addWidget(note_);
    auto* figures = new QWidget(page.content);
    figures->setObjectName(QStringLiteral("attemptFigures"));
    auto* form = new QFormLayout(figures);
    // When nothing was typed, the accuracy shows a dash instead of a number.
    const bool nothing = typedNothing(a);
    const auto number = [](double v) { return HistoryScreen::storedNumber(v); };
    // Efficiency attempts show no speeds and no mistake counts, only accuracy, input system, test
    // length and verdict.
    if (attemptKindOf(a) != AttemptKind::Efficiency) {
        form->addRow(QStringLiteral("Net speed:"), new QLabel(number(a.netWpm) + QStringLiteral(" WPM"), figures));
        form->addRow(QStringLiteral("Gross speed:"), new QLabel(number(a.grossWpm) + QStringLiteral(" WPM"), figures));
    }
    form->addRow(QStringLiteral("Accuracy:"),
                 new QLabel(nothing ? QStringLiteral("—") : number(a.accuracy) + QStringLiteral("%"), figures));
    if (attemptKindOf(a) != AttemptKind::Efficiency) {
        form->addRow(QStringLiteral("Full mistakes:"), new QLabel(number(a.fullMistakes), figures));
        form->addRow(QStringLiteral("Half mistakes:"), new QLabel(number(a.halfMistakes), figures));
    }
    form->addRow(QStringLiteral("Input system:"), new QLabel(a.inputSystemLabel, figures));
    // Shows the length as minutes:seconds, with the seconds padded to two digits and the minutes
    // not padded. For example, 605 gives "10:05" and 90 gives "1:30".
    form->addRow(QStringLiteral("Test length:"),
                 new QLabel(QStringLiteral("%1:%2").arg(a.durationSeconds / 60).arg(a.durationSeconds % 60, 2, 10, QChar(u'0')),
                            figures));
    form->addRow(QStringLiteral("Verdict:"), new QLabel(a.passed ? QStringLiteral("Passed") : QStringLiteral("Not passed"), figures));
    page.column->addWidget(figures);
    page.column->addStretch(1);
}

// The report and the figures page fill the screen themselves.
void AttemptReportScreen::dropStretch()
{
    // A second call does nothing. The not-found path never calls this method, so that page keeps
    // its spacer.
    if (!stretch_)
        return;
    layout_->removeItem(stretch_);
    // removeItem gives the spacer back to the caller without freeing it, so it is deleted here.
    delete stretch_;
    stretch_ = nullptr;
}

void AttemptReportScreen::tryAgain()
{
    // Does nothing until an attempt has loaded.
    if (!attempt_)
        return;
    const QString id = attempt_->presetId;
    // Stenography attempts go back to the dictation route. Every other kind goes to the run route,
    // and practice mode is carried over through the query.
    if (attemptKindOf(*attempt_) == AttemptKind::Stenography) {
        context_.router.navigate(QStringLiteral("/dictation/") + id);
        return;
    }
    QString address = QStringLiteral("/run/") + id;
    if (attempt_->mode == QLatin1String("practice"))
        address += QStringLiteral("?mode=practice");
    context_.router.navigate(address);
}

QWidget* makeAttemptReportScreen(const shell::ScreenContext& context)
{
    bool ok = false;
    const qint64 id = context.param(QStringLiteral("id")).toLongLong(&ok);
    // A missing, non-numeric or non-positive id sends the student back to the results list, and no
    // screen is made.
    if (!ok || id < 1) {
        context.router.navigate(QStringLiteral("/results"), true);
        return nullptr;
    }
    return new AttemptReportScreen(context, id);
}

} // namespace lekhora::typing::ui
