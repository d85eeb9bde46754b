/*
 * Shows the saved test attempts as a filterable, paged list of clickable rows, with CSV export and
 * a confirmed clear. reload asks the results store for up to kHistoryLimit attempts; its callback
 * stores them in all_, rebuilds the board choices and calls applyFilter, which computes matching_
 * as indexes into all_ and recreates the rows from the first page. addRows appends further pages
 * from matching_ to attempts_ and updates the count text. Filter changes, from the combo boxes or
 * from setFilter, are applied only once state_ is Loaded, so nothing is filtered against a list
 * still loading. Rows open their attempt through the screen's event filter, which reads an id
 * stored as a property on each row.
 */
#include "typing/ui/historyscreen.h"

#include "typing/passagebank.h"

#include "shell/ui/theme.h"
#include "storage/resultsdatabase.h"
#include "widgets/layouts.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSaveFile>
#include <QStandardPaths>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lekhora::typing::ui {

namespace {

constexpr int kMaxContentWidth = 900;
const QString kEmptyMessage = QStringLiteral("No attempts yet. Finish a test to see it here.");
const QString kClearQuestion = QStringLiteral("Clear all saved results? This can't be undone.");
const QString kNoMatch = QStringLiteral("No attempts match these filters.");
// Name of the dynamic property that marks a row and holds its attempt id; eventFilter acts only on
// objects that have it.
const char* kAttemptIdProperty = "attemptId";

// Yes/No box with No as the default button, so pressing Enter does not clear.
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
    filters_ = makeFilters(content);
    column->addWidget(filters_);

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
    // One style sheet for every row (a sheet per row would be parsed a hundred times).
    rows_->setStyleSheet(QStringLiteral("#attemptRow { background: white; border: 1px solid %1; border-radius: 10px; }"
                                        "#attemptRow:focus { border: 2px solid %3; }"
                                        "#attemptRow QLabel { background: transparent; border: none; }"
                                        "#attemptRow #attemptWhen, #attemptRow #attemptInput, "
                                        "#attemptRow #attemptPassage { color: %2; }"
                                        "#attemptVerdict[verdict=\"pass\"] { color: #166534; background: #dcfce7; }"
                                        "#attemptVerdict[verdict=\"fail\"] { color: #991b1b; background: #fee2e2; }"
                                        "#attemptVerdict[verdict=\"unofficial\"] { color: %2; background: %4; }"
                                        "#attemptVerdict { border-radius: 9px; padding: 3px 10px; font-weight: 700; }"
                                        "#attemptUnofficial { color: #92400e; background: #fef3c7; border-radius: 8px; "
                                        "padding: 1px 8px; }")
                             .arg(QLatin1String(shell::theme::kLine), QLatin1String(shell::theme::kMuted),
                                  shell::sectionInfo(shell::Section::Results).accent,
                                  QLatin1String(shell::theme::kSubtle)));
    column->addWidget(rows_);

    more_ = new QPushButton(QStringLiteral("Show more"), content);
    more_->setObjectName(QStringLiteral("historyMore"));
    more_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    more_->setHidden(true);
    connect(more_, &QPushButton::clicked, this, &HistoryScreen::showMore);
    column->addWidget(more_);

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
    // Focus given to the screen goes to the back button.
    setFocusProxy(page.back);

    // Loading starts at once, so the first thing shown is "Loading…".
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
    // The rows and the clear button are hidden while loading, so nothing can act on the old list.
    state_ = State::Loading;
    status_->setText(QStringLiteral("Loading…"));
    status_->setHidden(false);
    rows_->setHidden(true);
    clearButton_->setHidden(true);
    storage::ResultsDatabase* results = context_.services.results;
    // Without a results store the screen goes straight to the empty-history message.
    if (!results) {
        showAttempts({});
        return;
    }
    // A failed load is logged by the store; the screen then shows the empty list.
    results->listAttempts(kHistoryLimit, this, [this, results](const host::Result<QList<storage::Attempt>>& result) {
        // The kept-aside notice is shown only when the store reports a path, and it is refreshed
        // on each load.
        const QString aside = results->keptAsidePath();
        keptAside_->setText(QStringLiteral("An old results file could not be read, so new results are saved in a fresh "
                                           "one. The old file was kept as %1.")
                                .arg(QDir::toNativeSeparators(aside)));
        keptAside_->setHidden(aside.isEmpty());
        // A failed result is shown as an empty list.
        showAttempts(result.ok() ? result.value() : QList<storage::Attempt>{});
    });
}

void HistoryScreen::clearHistory()
{
    storage::ResultsDatabase* results = context_.services.results;
    // Skips when a clear is already running, there is no store, no row is shown, or the user
    // declines; confirmation comes last, so no dialog appears in the other cases.
    if (clearing_ || !results || attempts_.isEmpty() || !confirm_ || !confirm_(this, kClearQuestion))
        return;
    clearing_ = true;
    // The button stays disabled until the store answers, whatever the outcome.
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
    // Boards are rebuilt before filtering so the board choices fit the new list.
    all_ = attempts;
    fillBoards();
    applyFilter();
}

void HistoryScreen::setFilter(const HistoryFilter& filter)
{
    filter_ = filter;
    // Signals are blocked while the boxes are set, so filterChosen does not run for each one and
    // overwrite filter_ with a half-set filter.
    const QSignalBlocker b1(kind_), b2(language_), b3(board_), b4(mode_);
    // Index 0 is "All tests", so kind values are shifted by one, e.g. kind 0 selects index 1.
    kind_->setCurrentIndex(filter.kind ? int(*filter.kind) + 1 : 0);
    // An unknown language falls back to index 0, "All languages".
    language_->setCurrentIndex(std::max(0, language_->findData(filter.language)));
    // A board that no attempt uses is added, so the requested filter can still be selected and
    // shown.
    if (board_->findData(filter.board) < 0)
        board_->addItem(filter.board, filter.board);
    board_->setCurrentIndex(std::max(0, board_->findData(filter.board)));
    // The mode index equals the ModeFilter value, in the order the items were added.
    mode_->setCurrentIndex(int(filter.mode));
    if (state_ == State::Loaded)
        applyFilter();
}

// Rebuilds the filter from the four boxes, the inverse of the mapping in setFilter.
void HistoryScreen::filterChosen()
{
    HistoryFilter f;
    if (kind_->currentIndex() > 0)
        f.kind = AttemptKind(kind_->currentIndex() - 1);
    f.language = language_->currentData().toString();
    f.board = board_->currentData().toString();
    f.mode = ModeFilter(mode_->currentIndex());
    filter_ = f;
    if (state_ == State::Loaded)
        applyFilter();
}

void HistoryScreen::fillBoards()
{
    // The chosen board is kept across a reload and added back if no attempt uses it any more, so
    // the filter does not change by itself.
    const QString chosen = filter_.board;
    const QSignalBlocker block(board_);
    board_->clear();
    board_->addItem(QStringLiteral("All boards"), QString());
    for (const QString& slug : boardsOf(all_))
        board_->addItem(slug, slug);
    if (!chosen.isEmpty() && board_->findData(chosen) < 0)
        board_->addItem(chosen, chosen);
    board_->setCurrentIndex(std::max(0, board_->findData(chosen)));
}

void HistoryScreen::applyFilter()
{
    // matching_ holds indexes into all_, not copies; attempts_ then collects the attempts whose
    // rows are shown.
    matching_ = filterAttempts(all_, filter_);
    attempts_.clear();
    widgets::clearLayout(rowsLayout_);
    const bool none = all_.isEmpty();
    const bool empty = matching_.empty();
    // The status says there are no attempts when nothing is stored and that none match when only
    // the filter excludes everything; it is hidden otherwise, and the filters and clear button
    // stay visible as long as anything is stored.
    status_->setText(none ? kEmptyMessage : empty ? kNoMatch : QString());
    status_->setHidden(!empty);
    filters_->setHidden(none);
    clearButton_->setHidden(none);
    rows_->setHidden(empty);
    addRows(kPageRows);
}

void HistoryScreen::addRows(int count)
{
    // Rows are made while their list is hidden: each is polished and laid out once, when shown.
    const bool shown = !rows_->isHidden();
    // The earlier visibility is restored afterwards, so an empty list stays hidden.
    rows_->hide();
    const int from = int(attempts_.size());
    // Takes the next page after the rows already shown, e.g. 60 matches, 25 shown and count 25 add
    // rows 25 to 49 and leave 10.
    const int to = std::min(int(matching_.size()), from + count);
    for (int i = from; i < to; ++i) {
        const storage::Attempt& a = all_.at(matching_[size_t(i)]);
        attempts_.append(a);
        rowsLayout_->addWidget(makeRow(a, rows_));
    }
    rows_->setVisible(shown);
    const int left = int(matching_.size()) - to;
    // "Show more" hides when no match is left; its text is updated anyway.
    more_->setHidden(left <= 0);
    more_->setText(QStringLiteral("Show more (%1 left)").arg(left));
    // Reads "N attempts" when the filter keeps everything, otherwise "M of N attempts".
    count_->setText(matching_.size() == size_t(all_.size())
                        ? QStringLiteral("%1 attempts").arg(all_.size())
                        : QStringLiteral("%1 of %2 attempts").arg(matching_.size()).arg(all_.size()));
}

void HistoryScreen::showMore()
{
    addRows(kPageRows);
}

QWidget* HistoryScreen::makeFilters(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("historyFilters"));
    // Two lines, so that the page fits a narrow window: the choices, then the links.
    auto* lines = new QVBoxLayout(bar);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(4);
    auto* layout = new QHBoxLayout;
    layout->setSpacing(8);
    auto* links = new QHBoxLayout;
    links->setSpacing(8);
    lines->addLayout(layout);
    lines->addLayout(links);
    // Every box is made the same way: named, with its tooltip also used as spoken name, sized to
    // its items and put on the first line.
    const auto choice = [&](const QString& name, const QString& tip) {
        auto* box = new QComboBox(bar);
        box->setObjectName(name);
        box->setToolTip(tip);
        box->setAccessibleName(tip);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        layout->addWidget(box);
        return box;
    };
    kind_ = choice(QStringLiteral("historyKind"), QStringLiteral("Kind of test"));
    kind_->addItem(QStringLiteral("All tests"));
    kind_->addItem(QStringLiteral("Typing"));
    kind_->addItem(QStringLiteral("Stenography"));
    kind_->addItem(QStringLiteral("Efficiency"));
    language_ = choice(QStringLiteral("historyLanguage"), QStringLiteral("Language"));
    language_->addItem(QStringLiteral("All languages"), QString());
    language_->addItem(QStringLiteral("English"), QStringLiteral("English"));
    language_->addItem(QStringLiteral("Hindi"), QStringLiteral("Hindi"));
    board_ = choice(QStringLiteral("historyBoard"), QStringLiteral("Board"));
    board_->addItem(QStringLiteral("All boards"), QString());
    mode_ = choice(QStringLiteral("historyMode"), QStringLiteral("Exam or practice"));
    mode_->addItem(QStringLiteral("Exam and practice"));
    mode_->addItem(QStringLiteral("Exam mode only"));
    mode_->addItem(QStringLiteral("Practice only"));
    // Any change in one box re-reads all four.
    for (QComboBox* box : {kind_, language_, board_, mode_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { filterChosen(); });
    count_ = new QLabel(bar);
    count_->setObjectName(QStringLiteral("historyCount"));
    count_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    layout->addWidget(count_);
    layout->addStretch(1);
    links->addStretch(1);

    auto* progress = shell::theme::makeLinkButton(QStringLiteral("Progress and weak keys"), shell::Section::Results, bar);
    progress->setObjectName(QStringLiteral("historyProgress"));
    progress->setToolTip(QStringLiteral("Charts of your speed and accuracy over time, and the keys you miss most"));
    connect(progress, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/results/progress")); });
    links->addWidget(progress);
    export_ = shell::theme::makeLinkButton(QStringLiteral("Export CSV…"), shell::Section::Results, bar);
    export_->setObjectName(QStringLiteral("historyExport"));
    export_->setToolTip(QStringLiteral("Save the whole history as a CSV file for a spreadsheet"));
    connect(export_, &QPushButton::clicked, this, [this] {
        // The dialog starts in the Documents folder with a suggested name; cancelling gives an
        // empty path and nothing is written.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"),
                                                          folder + QStringLiteral("/lekhora-results.csv"),
                                                          QStringLiteral("CSV files (*.csv)"));
        if (path.isEmpty())
            return;
        QString error;
        if (!exportCsv(path, &error))
            QMessageBox::warning(this, QStringLiteral("Export CSV"),
                                 QStringLiteral("The history could not be saved: %1").arg(error));
    });
    links->addWidget(export_);
    // The bar starts hidden; applyFilter shows it once any attempt is stored.
    bar->setHidden(true);
    return bar;
}

bool HistoryScreen::exportCsv(const QString& path, QString* error) const
{
    // The whole history in all_ is exported, not only the filtered rows, and its order is reversed
    // before writing.
    QList<storage::Attempt> oldestFirst(all_.crbegin(), all_.crend());
    const QByteArray csv = attemptsCsv(oldestFirst);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed or short write leaves any existing
    // file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

void HistoryScreen::openAttempt(qint64 id)
{
    context_.router.navigate(QStringLiteral("/results/%1").arg(id));
}

bool HistoryScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Only objects carrying the attempt id, which are the rows, are handled; other events pass on.
    const QVariant id = watched->property(kAttemptIdProperty);
    if (id.isValid()) {
        // A released left click, or Return, Enter or Space on a focused row, opens that attempt
        // and consumes the event.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            openAttempt(id.toLongLong());
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                openAttempt(id.toLongLong());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* HistoryScreen::makeRow(const storage::Attempt& a, QWidget* parent) const
{
    auto* row = new QFrame(parent);
    row->setObjectName(QStringLiteral("attemptRow"));
    // eventFilter reads this id to open the attempt.
    row->setProperty(kAttemptIdProperty, a.id);
    row->setCursor(Qt::PointingHandCursor);
    row->setFocusPolicy(Qt::StrongFocus);
    row->setToolTip(QStringLiteral("Open the full report of this attempt"));
    row->setAccessibleName(a.presetTitle + QStringLiteral(", ") + localTime(a.createdAt));
    // Installing the filter needs a non-const object, so the const is cast away; the screen
    // watches each row for clicks and keys.
    row->installEventFilter(const_cast<HistoryScreen*>(this));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(12);

    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* title = new QLabel(a.presetTitle, row);
    title->setObjectName(QStringLiteral("attemptTitle"));
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);
    title->setWordWrap(true);
    names->addWidget(title);
    // An attempt with a reason counts as unofficial; this also picks the verdict colour below.
    const bool unofficial = !a.unofficialReason.isEmpty();
    if (unofficial) {
        auto* mark = new QLabel(QStringLiteral("Unofficial · ") + a.unofficialReason, row);
        mark->setObjectName(QStringLiteral("attemptUnofficial"));
        mark->setToolTip(QStringLiteral("Not an official result: it was not taken under the board's exam rules"));
        names->addWidget(mark, 0, Qt::AlignLeft);
    }
    auto* when = new QLabel(localTime(a.createdAt), row);
    when->setObjectName(QStringLiteral("attemptWhen"));
    when->setToolTip(a.createdAt);
    names->addWidget(when);
    // Shown only for passages found in the built-in bank; the number is the passage's 1-based
    // position among passages of the same language and kind.
    if (const BankPassage* passage = builtInPassageBank().find(a.passageId)) {
        const int number = int(builtInPassageBank().list(passage->language, passage->kind).indexOf(passage)) + 1;
        auto* typed = new QLabel(QStringLiteral("Passage %1 · %2").arg(number).arg(passage->title), row);
        typed->setObjectName(QStringLiteral("attemptPassage"));
        typed->setToolTip(passage->id);
        typed->setWordWrap(true);
        names->addWidget(typed);
    }
    layout->addLayout(names, 1);

    // Fixed widths keep every column under the one above it.
    const bool nothing = typedNothing(a);
    QLabel* speed = figure(storedNumber(a.netWpm) + QStringLiteral(" WPM"), QStringLiteral("attemptSpeed"),
                           QStringLiteral("Net words per minute"), row);
    speed->setFixedWidth(68);
    speed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(speed);
    QLabel* accuracy = figure(nothing ? QStringLiteral("—") : storedNumber(a.accuracy) + QStringLiteral("% accuracy"),
                              QStringLiteral("attemptAccuracy"),
                              nothing ? QStringLiteral("Nothing was typed: no accuracy") : QStringLiteral("Accuracy"), row);
    accuracy->setFixedWidth(118);
    accuracy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(accuracy);
    QLabel* input = figure(a.inputSystemLabel, QStringLiteral("attemptInput"), QStringLiteral("Input system"), row);
    input->setFixedWidth(112);
    input->setWordWrap(true);
    layout->addWidget(input);

    auto* verdict = new QLabel(a.passed ? QStringLiteral("Passed") : QStringLiteral("Not passed"), row);
    verdict->setObjectName(QStringLiteral("attemptVerdict"));
    // Unofficial wins over pass or fail for the property, which selects the matching colour rule
    // in the rows' style sheet; the text still says Passed or Not passed.
    verdict->setProperty("verdict", unofficial ? "unofficial" : a.passed ? "pass" : "fail");
    verdict->setAlignment(Qt::AlignCenter);
    verdict->setFixedWidth(96);
    if (unofficial)
        verdict->setToolTip(QStringLiteral("Unofficial attempt: the verdict is for practice only"));
    layout->addWidget(verdict, 0, Qt::AlignVCenter);
    return row;
}

QString HistoryScreen::localTime(const QString& createdAt)
{
    // createdAt is read as ISO time with milliseconds; a string that does not parse is shown as it
    // is.
    QDateTime at = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!at.isValid())
        return createdAt;
    // Shown in the system locale's short format and the local time zone.
    return QLocale::system().toString(at.toLocalTime(), QLocale::ShortFormat);
}

QString HistoryScreen::storedNumber(double value)
{
    // NaN and infinities print as "0".
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // The C locale keeps "." as the decimal separator, and 'g' with 15 significant digits drops
    // trailing zeros, e.g. 42.5 prints "42.5" and 40 prints "40".
    return QLocale::c().toString(value, 'g', 15);
}

} // namespace lekhora::typing::ui
