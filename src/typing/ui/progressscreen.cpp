/*
 * Builds the Progress screen: the filter choices, a summary line and a ProgressChart, then a
 * weak-keys section with a layout choice, a key heat map and the mistyped words. The constructor
 * asks the results database for two lists of attempts. loaded() fills the board choices and draws
 * the chart; detailsLoaded() starts computeWeakSpots(). computeWeakSpots() scores the recent
 * detailed attempts on a thread-pool thread and posts the answer back to the interface thread.
 * Each filter change ends in refreshChart(), which rebuilds the query from the widgets' current
 * values. setQuery and setLayout set those widgets from outside. generation_ makes sure a late
 * weak-spot answer for an older call is dropped.
 */
#include "typing/ui/progressscreen.h"

#include "keyboard/keyboardlayout.h"
#include "keyboard/ui/keyheatmap.h"
#include "shell/ui/theme.h"
#include "storage/resultsdatabase.h"
#include "typing/attemptdetails.h"
#include "typing/inputsystems.h"
#include "typing/presetcatalogue.h"
#include "typing/ui/progresschart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lekhora::typing::ui {

namespace {

constexpr int kMaxContentWidth = 980;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
    return label;
}

// Turns a 0–1 rate into a whole percentage: 0.126 becomes 12.6, which rounds to "13%".
QString percent(double rate)
{
    return QString::number(int(std::lround(rate * 100))) + u'%';
}

} // namespace

ProgressScreen::ProgressScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("progressScreen"));
    const shell::theme::ScrollPage page =
        shell::theme::makeScrollPage(this, shell::Section::Results, kMaxContentWidth, QStringLiteral("Back to My Results"));
    QWidget* content = page.content;
    QVBoxLayout* column = page.column;
    // The back button leaves for the results list.
    connect(page.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/results")); });
    column->addWidget(shell::theme::makeTitle(QStringLiteral("Progress"), content));
    column->addWidget(shell::theme::makeSubtitle(
        QStringLiteral("Your speed and accuracy over time under the board's own rules, and the keys and words to work on."),
        content));

    auto* choices = new QWidget(content);
    auto* row = new QHBoxLayout(choices);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const auto combo = [&](const QString& name, const QString& tip) {
        auto* box = new QComboBox(choices);
        box->setObjectName(name);
        box->setToolTip(tip);
        box->setAccessibleName(tip);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        row->addWidget(box);
        return box;
    };
    // The item order must match AttemptKind's values: refreshChart casts the current index to
    // AttemptKind, and setQuery sets the index from int(q.kind).
    kind_ = combo(QStringLiteral("progressKind"), QStringLiteral("Kind of test"));
    kind_->addItem(QStringLiteral("Typing"));
    kind_->addItem(QStringLiteral("Stenography"));
    kind_->addItem(QStringLiteral("Efficiency"));
    board_ = combo(QStringLiteral("progressBoard"), QStringLiteral("Board"));
    // Empty data means no board filter. The boards themselves are added by loaded() once the
    // attempts arrive.
    board_->addItem(QStringLiteral("All boards"), QString());
    language_ = combo(QStringLiteral("progressLanguage"), QStringLiteral("Language"));
    language_->addItem(QStringLiteral("Both languages"), QString());
    language_->addItem(QStringLiteral("English"), QStringLiteral("English"));
    language_->addItem(QStringLiteral("Hindi"), QStringLiteral("Hindi"));
    official_ = new QCheckBox(QStringLiteral("Official only"), choices);
    official_->setObjectName(QStringLiteral("progressOfficial"));
    official_->setToolTip(QStringLiteral("Leave out practice, unlocked and shortened attempts"));
    row->addWidget(official_);
    row->addStretch(1);
    auto* save = shell::theme::makeLinkButton(QStringLiteral("Save chart as PNG…"), shell::Section::Results, choices);
    save->setObjectName(QStringLiteral("progressSavePng"));
    connect(save, &QPushButton::clicked, this, &ProgressScreen::savePicture);
    row->addWidget(save);
    column->addWidget(choices);
    // Any change to these boxes counts as the user's own choice, so loaded() stops picking the
    // latest typing board by itself.
    for (QComboBox* box : {kind_, board_, language_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            boardChosen_ = true;
            refreshChart();
        });
    // Toggling Official only does not set boardChosen_; it only redraws.
    connect(official_, &QCheckBox::toggled, this, [this] { refreshChart(); });

    summary_ = new QLabel(QStringLiteral("Loading…"), content);
    summary_->setObjectName(QStringLiteral("progressSummary"));
    summary_->setWordWrap(true);
    column->addWidget(summary_);
    chart_ = new ProgressChart(content);
    chart_->setMinimumHeight(300);
    column->addWidget(chart_, 1);

    column->addSpacing(8);
    column->addWidget(heading(QStringLiteral("Weak keys and words"), content));
    auto* layoutRow = new QHBoxLayout;
    layout_ = new QComboBox(content);
    layout_->setObjectName(QStringLiteral("progressLayout"));
    layout_->setAccessibleName(QStringLiteral("Keyboard layout"));
    layout_->addItem(QStringLiteral("English (QWERTY)"), keyboard::englishQwerty);
    layout_->addItem(QStringLiteral("Hindi (Kruti Dev 010)"), keyboard::hindiKrutiDev);
    layoutRow->addWidget(layout_);
    layoutRow->addStretch(1);
    drill_ = shell::theme::makePrimaryButton(QStringLiteral("Practise my weak spots"), shell::Section::Learn, content);
    drill_->setObjectName(QStringLiteral("progressDrill"));
    connect(drill_, &QPushButton::clicked, this, [this] {
        const bool hindi = layout_->currentData().toString() == keyboard::hindiKrutiDev;
        context_.router.navigate(hindi ? QStringLiteral("/learn/krutidev/weak-spots")
                                       : QStringLiteral("/learn/english/weak-spots"));
    });
    layoutRow->addWidget(drill_);
    column->addLayout(layoutRow);
    connect(layout_, &QComboBox::currentIndexChanged, this, [this] { computeWeakSpots(); });

    keysLine_ = new QLabel(content);
    keysLine_->setObjectName(QStringLiteral("progressWeakKeys"));
    keysLine_->setWordWrap(true);
    column->addWidget(keysLine_);
    heatMap_ = new keyboard::ui::KeyHeatMap(content);
    column->addWidget(heatMap_);
    words_ = new QLabel(content);
    words_->setObjectName(QStringLiteral("progressWeakWords"));
    words_->setWordWrap(true);
    words_->setTextFormat(Qt::RichText);
    column->addWidget(words_);
    column->addStretch(1);

    // With no results database both lists are treated as empty, so the screen shows its
    // empty-state texts instead of staying at "Loading…".
    storage::ResultsDatabase* results = context_.services.results;
    if (!results) {
        loaded({});
        detailsLoaded({});
        return;
    }
    // The two requests are independent of each other, and a failed request is treated the same as
    // an empty list.
    results->listAttempts(kHistoryLimit, this, [this](const host::Result<QList<storage::Attempt>>& r) {
        loaded(r.ok() ? r.value() : QList<storage::Attempt>{});
    });
    // Four times kWeakSpotAttempts are fetched because computeWeakSpots keeps only attempts whose
    // details parse and whose input system matches the chosen layout.
    results->listAttemptsWithDetails(kWeakSpotAttempts * 4, this, [this](const host::Result<QList<storage::Attempt>>& r) {
        detailsLoaded(r.ok() ? r.value() : QList<storage::Attempt>{});
    });
}

void ProgressScreen::loaded(const QList<storage::Attempt>& attempts)
{
    attempts_ = attempts;
    state_ = State::Loaded;
    // The signals are blocked so that clearing and refilling the list does not run refreshChart or
    // set boardChosen_. A single refreshChart runs at the end instead.
    const QSignalBlocker block(board_);
    QString chosen = board_->currentData().toString();
    // At first the board of the latest typing test, so that its pass lines are drawn.
    if (chosen.isEmpty() && !boardChosen_)
        for (const storage::Attempt& a : attempts_)
            if (attemptKindOf(a) == AttemptKind::Typing && !boardSlugOf(a.presetId).isEmpty()) {
                chosen = boardSlugOf(a.presetId);
                break;
            }
    board_->clear();
    board_->addItem(QStringLiteral("All boards"), QString());
    for (const QString& slug : boardsOf(attempts_))
        board_->addItem(slug, slug);
    // findData returns −1 when the chosen board is not among the loaded ones; max(0, …) then falls
    // back to All boards.
    board_->setCurrentIndex(std::max(0, board_->findData(chosen)));
    refreshChart();
}

void ProgressScreen::setQuery(const ProgressQuery& q)
{
    boardChosen_ = true;
    // All four widgets are blocked, so setting them triggers one refreshChart instead of one per
    // widget.
    const QSignalBlocker b1(kind_), b2(board_), b3(language_), b4(official_);
    kind_->setCurrentIndex(int(q.kind));
    // A board that is not in the loaded list is added, so the query can still select it.
    if (!q.board.isEmpty() && board_->findData(q.board) < 0)
        board_->addItem(q.board, q.board);
    board_->setCurrentIndex(std::max(0, board_->findData(q.board)));
    language_->setCurrentIndex(std::max(0, language_->findData(q.language)));
    official_->setChecked(q.officialOnly);
    refreshChart();
}

void ProgressScreen::refreshChart()
{
    ProgressQuery q;
    // The clamp keeps the cast inside AttemptKind's three values even if the index is −1.
    q.kind = AttemptKind(std::clamp(kind_->currentIndex(), 0, 2));
    q.board = board_->currentData().toString();
    q.language = language_->currentData().toString();
    q.officialOnly = official_->isChecked();
    PassLines lines;
    // Pass lines come from the preset that passLinesPresetId names for this query. With no id, no
    // catalogue or an unknown preset, the chart is drawn without them.
    if (const QString id = passLinesPresetId(q); !id.isEmpty())
        if (const auto* catalogue = context_.services.get<PresetCatalogue>())
            if (const std::optional<Preset> preset = catalogue->find(id))
                lines = passLinesOf(*preset);
    const ProgressSeries series = progressSeries(attempts_, q, lines);
    chart_->setSeries(series);
    // The chart is set even before loaded() runs, but the summary keeps "Loading…" until then.
    if (state_ == State::Loading)
        return;
    if (series.points.empty()) {
        summary_->setText(QStringLiteral("No attempts for this choice yet."));
        return;
    }
    const ProgressPoint& last = series.points.back();
    const bool efficiency = q.kind == AttemptKind::Efficiency;
    QString text = QStringLiteral("%1 %2 over %3 %4.")
                       .arg(series.points.size())
                       .arg(series.points.size() == 1 ? QStringLiteral("attempt") : QStringLiteral("attempts"))
                       .arg(series.weeks.size())
                       .arg(series.weeks.size() == 1 ? QStringLiteral("week") : QStringLiteral("weeks"));
    if (series.bestIndex) {
        const ProgressPoint& best = series.points[size_t(*series.bestIndex)];
        // 'g' with 4 significant digits: 45.67 prints as 45.67, while 123.45 prints as 123.5.
        text += efficiency ? QStringLiteral(" Best: %1% marks.").arg(QLocale::c().toString(best.accuracy, 'g', 4))
                           : QStringLiteral(" Personal best: %1 WPM net.").arg(QLocale::c().toString(best.netWpm, 'g', 4));
    }
    // Reports a window size of kMovingAverageWindow, or the number of attempts if there are fewer.
    // The averages come from the last point, since each point carries the average up to it.
    text += efficiency
                ? QStringLiteral(" Average of the last %1: %2% marks.")
                      .arg(std::min<size_t>(series.points.size(), kMovingAverageWindow))
                      .arg(QLocale::c().toString(std::round(last.averageAccuracy * 10) / 10, 'g', 4))
                : QStringLiteral(" Average of the last %1: %2 WPM at %3% accuracy.")
                      .arg(std::min<size_t>(series.points.size(), kMovingAverageWindow))
                      .arg(QLocale::c().toString(std::round(last.averageNetWpm * 10) / 10, 'g', 4))
                      .arg(QLocale::c().toString(std::round(last.averageAccuracy * 10) / 10, 'g', 4));
    // The board's requirements are added only when the series has a pass speed; the pass accuracy
    // is added only if it is also set.
    if (series.passNetWpm)
        text += QStringLiteral(" The board asks for %1 WPM").arg(*series.passNetWpm)
                + (series.passAccuracy ? QStringLiteral(" and %1% accuracy.").arg(*series.passAccuracy) : QStringLiteral("."));
    summary_->setText(text);
}

void ProgressScreen::detailsLoaded(const QList<storage::Attempt>& attempts)
{
    detailed_ = attempts;
    computeWeakSpots();
}

void ProgressScreen::setLayout(const QString& layout)
{
    // A layout that is not offered falls back to the first item.
    layout_->setCurrentIndex(std::max(0, layout_->findData(layout)));
}

// Scoring the kept attempts again takes a moment: it runs off the interface thread, and only the
// answer for the latest choice is shown.
void ProgressScreen::computeWeakSpots()
{
    const QString layout = layout_->currentData().toString();
    heatMap_->setRows(keyboard::keyboardLayout(layout));
    // Kruti Dev key labels need that input system's font stack on the heat map.
    if (layout == keyboard::hindiKrutiDev)
        if (const std::optional<InputSystem> s = inputSystemById(keyboard::hindiKrutiDev))
            heatMap_->setFontFamilies(s->fontStack);
    // Marks the old answer as stale. The increment means any computation still running for an
    // earlier call fails the generation check when it finishes.
    weakReady_ = false;
    keysLine_->setText(QStringLiteral("Working out your weak keys…"));
    const int generation = ++generation_;
    std::vector<AttemptDetails> recent;
    // Walks from the end of the list, taking up to kWeakSpotAttempts attempts on this layout and
    // skipping details that do not parse. The reverse then puts them back in the list's own order.
    for (qsizetype i = detailed_.size() - 1; i >= 0 && recent.size() < size_t(kWeakSpotAttempts); --i)
        if (const auto d = attemptDetailsFromText(detailed_.at(i).details))
            if (layoutOfInputSystem(d->inputSystem) == layout)
                recent.push_back(*d);
    std::reverse(recent.begin(), recent.end());
    // The QPointer lets the posted callback find out whether the screen has been destroyed in the
    // meantime.
    QPointer<ProgressScreen> screen(this);
    // The worker gets only copies of the layout and the attempts and touches no widget.
    QThreadPool::globalInstance()->start([screen, generation, layout, recent = std::move(recent)] {
        WeakSpots spots = typing::weakSpots(recent, layout);
        // Posted to the application object as a queued call, so the callback runs on that object's
        // thread. It applies the answer only if the screen still exists and generation_ has not
        // moved on.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [screen, generation, spots = std::move(spots)] {
                if (!screen || screen->generation_ != generation)
                    return;
                screen->spots_ = spots;
                screen->weakReady_ = true;
                screen->showWeakSpots();
            },
            Qt::QueuedConnection);
    });
}

void ProgressScreen::showWeakSpots()
{
    QHash<QString, keyboard::ui::KeyHeat> heat;
    for (const KeyStat& k : spots_.keys)
        heat.insert(k.key, {k.presses, k.errors});
    heatMap_->setHeat(heat);
    // Zero attempts means no kept attempt matched this layout.
    if (spots_.attempts == 0) {
        keysLine_->setText(QStringLiteral("No attempts typed on this layout have been kept yet. Finish a test with this "
                                          "keyboard and the keys you miss will show here."));
        words_->clear();
        return;
    }
    QStringList weakest;
    // Shows up to six weakest keys as the key, its errors out of its presses and the rate, for
    // example ‘A’ (3 of 40, 8%), since 3 ÷ 40 = 7.5% rounds to 8. Space keeps its name; other keys
    // are quoted and upper-cased.
    for (const KeyStat& k : spots_.weakestKeys(6))
        weakest += QStringLiteral("%1 (%2 of %3, %4)")
                       .arg(k.key == QLatin1String("Space") ? k.key : QStringLiteral("‘%1’").arg(k.key.toUpper()))
                       .arg(k.errors)
                       .arg(k.presses)
                       .arg(percent(k.errorRate()));
    QStringList slow;
    // Shows up to five slowest key-to-key transitions, each with its average rounded to whole
    // milliseconds.
    for (const TransitionStat& t : spots_.slowestTransitions(5))
        slow += QStringLiteral("%1→%2 %3 ms").arg(t.from.toUpper(), t.to.toUpper()).arg(std::lround(t.averageMs()));
    keysLine_->setText(QStringLiteral("From your last %1 attempts on this keyboard. ").arg(spots_.attempts)
                       + (weakest.isEmpty() ? QStringLiteral("No key stands out: well done.")
                                            : QStringLiteral("Weakest keys: ") + weakest.join(QStringLiteral(", ")) + u'.')
                       + (slow.isEmpty() ? QString()
                                         : QStringLiteral(" Slowest key to key: ") + slow.join(QStringLiteral(", ")) + u'.'));
    if (spots_.words.empty()) {
        words_->setText(QStringLiteral("No words were mistyped in these attempts."));
        return;
    }
    QString html = QStringLiteral("<b>Words most often mistyped</b><br>");
    // Words typed on the Kruti Dev layout are shown in a Devanagari font list; other layouts use
    // the default font.
    const QString font = spots_.layout == keyboard::hindiKrutiDev ? QStringLiteral("Nirmala UI, Mangal, Noto Sans Devanagari")
                                                                  : QString();
    for (const WeakWord& w : spots_.words) {
        QStringList kinds;
        for (const QString& k : w.kinds)
            kinds += mistakeKindLabel(k);
        // The word and the mistake labels are HTML-escaped because words_ shows rich text.
        html += QStringLiteral("<span style=\"font-family: %1\">%2</span> — %3× (%4)<br>")
                    .arg(font, w.word.toHtmlEscaped())
                    .arg(w.count)
                    .arg(kinds.join(QStringLiteral(", ")).toHtmlEscaped());
    }
    words_->setText(html);
}

void ProgressScreen::savePicture()
{
    // The save dialog starts in the user's Pictures folder with a suggested file name.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save chart as PNG"),
                                                      folder + QStringLiteral("/lekhora-progress.png"),
                                                      QStringLiteral("PNG pictures (*.png)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    // On failure the message from savePng is shown in a warning box.
    if (!chart_->savePng(path, &error))
        QMessageBox::warning(this, QStringLiteral("Save chart"), QStringLiteral("The chart could not be saved: %1").arg(error));
}

} // namespace lekhora::typing::ui
