#include "typing/ui/historyscreen.h"

#include "typing/passagebank.h"

#include "shell/ui/theme.h"
#include "storage/resultsdatabase.h"
#include "widgets/layouts.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace lekhora::typing::ui {

namespace {

constexpr int kMaxContentWidth = 900;
const QString kEmptyMessage = QStringLiteral("No attempts yet. Finish a test to see it here.");
const QString kClearQuestion = QStringLiteral("Clear all saved results? This can't be undone.");

bool askWithMessageBox(QWidget* parent, const QString& question)
{
    return QMessageBox::question(parent, QStringLiteral("Clear History"), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

QLabel* figure(const QString& text, const QString& objectName, const QString& tip, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setToolTip(tip);
    return label;
}

} // namespace

HistoryScreen::HistoryScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context), confirm_(askWithMessageBox)
{
    setObjectName(QStringLiteral("historyScreen"));
    const shell::theme::ScrollPage page =
        shell::theme::makeScrollPage(this, shell::Section::Results, kMaxContentWidth, QStringLiteral("Back to the home screen"));
    QWidget* content = page.content;
    QVBoxLayout* column = page.column;
    connect(page.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/")); });

    column->addWidget(shell::theme::makeTitle(QStringLiteral("My Results"), content));
    column->addWidget(
        shell::theme::makeSubtitle(QStringLiteral("Saved locally on this computer — never leaves your device."), content));
    column->addSpacing(4);

    status_ = new QLabel(content);
    status_->setObjectName(QStringLiteral("historyStatus"));
    status_->setWordWrap(true);
    status_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    column->addWidget(status_);

    keptAside_ = new QLabel(content);
    keptAside_->setObjectName(QStringLiteral("historyKeptAside"));
    keptAside_->setWordWrap(true);
    keptAside_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    keptAside_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @amber800; background: @amber100; border: 1px solid @amber300; "
                                             "border-radius: 8px; padding: 8px 12px;")));
    keptAside_->setHidden(true);
    column->addWidget(keptAside_);

    rows_ = new QWidget(content);
    rows_->setObjectName(QStringLiteral("historyRows"));
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(8);
    column->addWidget(rows_);

    const shell::SectionInfo& s = shell::sectionInfo(shell::Section::Results);
    clearButton_ = new QPushButton(QStringLiteral("Clear History"), content);
    clearButton_->setObjectName(QStringLiteral("clearHistory"));
    clearButton_->setCursor(Qt::PointingHandCursor);
    clearButton_->setToolTip(QStringLiteral("Delete every saved result on this computer"));
    clearButton_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    clearButton_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid %2; "
                                               "border-radius: 8px; padding: 7px 16px; font-weight: 600; }"
                                               "QPushButton:hover { background: %3; }"
                                               "QPushButton:focus { border: 2px solid %4; }")
                                    .arg(s.ink, s.border, s.soft, s.accent));
    connect(clearButton_, &QPushButton::clicked, this, &HistoryScreen::clearHistory);
    column->addWidget(clearButton_);
    column->addStretch(1);
    setFocusProxy(page.back);

    reload();
}

QString HistoryScreen::keptAsideText() const
{
    return keptAside_->isHidden() ? QString() : keptAside_->text();
}

QString HistoryScreen::statusText() const
{
    return status_->isHidden() ? QString() : status_->text();
}

void HistoryScreen::reload()
{
    state_ = State::Loading;
    status_->setText(QStringLiteral("Loading…"));
    status_->setHidden(false);
    rows_->setHidden(true);
    clearButton_->setHidden(true);
    storage::ResultsDatabase* results = context_.services.results;
    if (!results) {
        showAttempts({});
        return;
    }
    // A failed load is logged by the store; the screen then shows the empty list.
    results->listAttempts(this, [this, results](const host::Result<QList<storage::Attempt>>& result) {
        const QString aside = results->keptAsidePath();
        keptAside_->setText(QStringLiteral("An old results file could not be read, so new results are saved in a fresh "
                                           "one. The old file was kept as %1.")
                                .arg(QDir::toNativeSeparators(aside)));
        keptAside_->setHidden(aside.isEmpty());
        showAttempts(result.ok() ? result.value() : QList<storage::Attempt>{});
    });
}

void HistoryScreen::clearHistory()
{
    storage::ResultsDatabase* results = context_.services.results;
    if (clearing_ || !results || attempts_.isEmpty() || !confirm_ || !confirm_(this, kClearQuestion))
        return;
    clearing_ = true;
    clearButton_->setEnabled(false);
    results->clearAttempts(this, [this](const host::Result<void>& result) {
        clearing_ = false;
        clearButton_->setEnabled(true);
        if (result.ok())  // a failed clear leaves the list as it was
            reload();
    });
}

void HistoryScreen::showAttempts(const QList<storage::Attempt>& attempts)
{
    state_ = State::Loaded;
    attempts_ = attempts;
    widgets::clearLayout(rowsLayout_);
    const bool empty = attempts_.isEmpty();
    status_->setText(empty ? kEmptyMessage : QString());
    status_->setHidden(!empty);
    rows_->setHidden(empty);
    clearButton_->setHidden(empty);
    for (const storage::Attempt& a : std::as_const(attempts_))
        rowsLayout_->addWidget(makeRow(a, rows_));
}

QWidget* HistoryScreen::makeRow(const storage::Attempt& a, QWidget* parent) const
{
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("attemptRow"));
    row->setStyleSheet(QStringLiteral("#attemptRow { background: white; border: 1px solid %1; border-radius: 10px; }"
                                      "#attemptRow QLabel { background: transparent; border: none; }"
                                      "#attemptRow #attemptWhen { color: %2; }"
                                      "#attemptRow #attemptInput { color: %2; }")
                           .arg(QLatin1String(shell::theme::kLine), QLatin1String(shell::theme::kMuted)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(16);

    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* title = new QLabel(a.presetTitle, row);
    title->setObjectName(QStringLiteral("attemptTitle"));
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    title->setWordWrap(true);
    names->addWidget(title);
    auto* when = new QLabel(localTime(a.createdAt), row);
    when->setObjectName(QStringLiteral("attemptWhen"));
    when->setToolTip(a.createdAt);
    names->addWidget(when);
    if (const BankPassage* passage = builtInPassageBank().find(a.passageId)) {
        const int number = int(builtInPassageBank().list(passage->language, passage->kind).indexOf(passage)) + 1;
        auto* typed = new QLabel(QStringLiteral("Passage %1 · %2").arg(number).arg(passage->title), row);
        typed->setObjectName(QStringLiteral("attemptPassage"));
        typed->setToolTip(passage->id);
        typed->setWordWrap(true);
        typed->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
        names->addWidget(typed);
    }
    layout->addLayout(names, 1);

    // Speed and accuracy keep their columns from row to row.
    QLabel* speed = figure(storedNumber(a.netWpm) + QStringLiteral(" WPM"), QStringLiteral("attemptSpeed"),
                           QStringLiteral("Net words per minute"), row);
    speed->setMinimumWidth(64);
    speed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(speed);
    QLabel* accuracy = figure(storedNumber(a.accuracy) + QStringLiteral("% accuracy"),
                              QStringLiteral("attemptAccuracy"), QStringLiteral("Accuracy"), row);
    accuracy->setMinimumWidth(112);
    accuracy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(accuracy);
    layout->addWidget(figure(a.inputSystemLabel, QStringLiteral("attemptInput"), QStringLiteral("Input system"), row));

    auto* verdict = new QLabel(a.passed ? QStringLiteral("Passed") : QStringLiteral("Not passed"), row);
    verdict->setObjectName(QStringLiteral("attemptVerdict"));
    verdict->setAlignment(Qt::AlignCenter);
    verdict->setStyleSheet(shell::theme::sheet(a.passed ? QStringLiteral("color: @green800; background: @green100; border-radius: 9px; "
                                                     "padding: 3px 10px; font-weight: 700;")
                                    : QStringLiteral("color: @red800; background: @errorSoft; border-radius: 9px; "
                                                     "padding: 3px 10px; font-weight: 700;")));
    layout->addWidget(verdict);
    return row;
}

QString HistoryScreen::localTime(const QString& createdAt)
{
    QDateTime at = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!at.isValid())
        return createdAt;
    return QLocale::system().toString(at.toLocalTime(), QLocale::ShortFormat);
}

QString HistoryScreen::storedNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QLocale::c().toString(value, 'g', 15);
}

} // namespace lekhora::typing::ui
