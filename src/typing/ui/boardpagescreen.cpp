/*
 * Builds one exam board's page and keeps its language-dependent parts in step. The constructor
 * lays out the head, hands the switch, rules and feed to BoardPageBody, fills its start column
 * with a summary line and a start button, and ends with refresh. A language change, from the
 * switch or from setLanguage, is canonicalised and marked on the switch, and calls refresh only
 * when the language really changed. refresh rewrites the rules title and lines, the summary and
 * the button texts, then swaps in a freshly built feed list. The start button goes to the run
 * address of the board's preset for the current language.
 */
#include "typing/ui/boardpagescreen.h"

#include "shell/ui/theme.h"
#include "typing/board.h"
#include "typing/boardinstructions.h"
#include "typing/language.h"
#include "typing/presetcatalogue.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

constexpr int kMaxContentWidth = 900;

// Example: speed 35, 10 minutes, accuracy 95 and backspace disabled read "35 WPM · 10 min · 95%
// accuracy · backspace not allowed"; speed and duration are looked up per language.
QString summaryLine(const Board& b, const QString& language)
{
    QStringList parts;
    parts << QString::number(boardSpeed(b, language)) + QStringLiteral(" WPM");
    parts << QString::number(boardDurationMinutes(b, language)) + QStringLiteral(" min");
    // An accuracy of 0 or less means the board has no cut-off.
    parts << (b.accuracy > 0 ? QString::number(b.accuracy) + QStringLiteral("% accuracy")
                             : QStringLiteral("no accuracy cut-off"));
    // Any backspace mode other than Disabled and Word reads as allowed.
    parts << (b.backspaceMode == BackspaceMode::Disabled ? QStringLiteral("backspace not allowed")
              : b.backspaceMode == BackspaceMode::Word   ? QStringLiteral("backspace within the current word")
                                                         : QStringLiteral("backspace allowed"));
    return parts.join(QStringLiteral("  ·  "));
}

} // namespace

QWidget* BoardPageScreen::create(const shell::ScreenContext& context)
{
    const Board* board = boardBySlug(context.param(QStringLiteral("slug")));
    if (!board) {
        context.router.navigate(QStringLiteral("/exams"), true);
        return nullptr;
    }
    // The screen keeps a reference to this board, so the catalogue entry must outlive the screen.
    return new BoardPageScreen(context, *board);
}

BoardPageScreen::BoardPageScreen(const shell::ScreenContext& context, const Board& board, QWidget* parent)
    : QWidget(parent), context_(context), board_(board)
{
    setObjectName(QStringLiteral("boardPageScreen"));
    const shell::theme::ScrollPage page =
        shell::theme::makeScrollPage(this, shell::Section::Exam, kMaxContentWidth, QStringLiteral("Back to the exam boards"));
    QWidget* content = page.content;
    QVBoxLayout* column = page.column;
    // Going back uses a plain navigate, so the board page stays in the history.
    connect(page.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/exams")); });
    // Page head.

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    // The badge takes the board's colour as background and shows the full name as its tool tip.
    auto* badge = new QLabel(board.badge, content);
    badge->setObjectName(QStringLiteral("boardBadge"));
    badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px; padding: 4px 10px; "
                                        "font-weight: 700;")
                             .arg(board.tone));
    badge->setToolTip(board.fullName);
    titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    QLabel* title = shell::theme::makeTitle(board.name, content);
    titleRow->addWidget(title, 1);
    column->addLayout(titleRow);
    column->addWidget(shell::theme::makeSubtitle(board.fullName, content));
    column->addSpacing(4);

    // The switch, the folded pattern and rules, the start link and the feed's tests.
    body_ = new BoardPageBody({board.tone, board.toneDark, QStringLiteral("The English test of this board"),
                               QStringLiteral("The Hindi test of this board (Kruti Dev or Unicode)"),
                               BoardRulesPanel::Title::Folding},
                              content);
    englishButton_ = body_->englishButton();
    hindiButton_ = body_->hindiButton();
    // Choices from the switch go through setLanguage so they are canonicalised and only a real
    // change rebuilds the page.
    connect(body_, &BoardPageBody::languageChosen, this, [this](const QString& language) { setLanguage(language); });
    column->addWidget(body_);

    // The summary sits in the start column above the start button.
    summary_ = new QLabel(body_);
    summary_->setObjectName(QStringLiteral("patternSummary"));
    summary_->setWordWrap(true);
    summary_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    body_->startColumn()->addWidget(summary_);
    startButton_ = new QPushButton(body_);
    startButton_->setObjectName(QStringLiteral("startTest"));
    startButton_->setCursor(Qt::PointingHandCursor);
    // Default button, so Enter in the page starts the test.
    startButton_->setDefault(true);
    startButton_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    startButton_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: 2px solid %1; "
                                               "border-radius: 8px; padding: 9px 22px; font-weight: 700; }"
                                               "QPushButton:hover { background: %2; border-color: %2; }"
                                               "QPushButton:focus { border-color: %3; }")
                                    .arg(board.tone, board.toneDark, QLatin1String(shell::theme::kText)));
    // The address is read at click time, so it always follows the language chosen last.
    connect(startButton_, &QPushButton::clicked, this, [this] { context_.router.navigate(startAddress()); });
    body_->startColumn()->addWidget(startButton_, 0, Qt::AlignLeft);
    column->addStretch(1);

    // Tab order is back, English, Hindi, rules toggle, start; the toggle exists because the panel
    // is built as Folding.
    setTabOrder(page.back, englishButton_);
    setTabOrder(englishButton_, hindiButton_);
    setTabOrder(hindiButton_, body_->rules()->toggle());
    setTabOrder(body_->rules()->toggle(), startButton_);
    // Focusing the screen puts focus on the start button.
    setFocusProxy(startButton_);
    // Fills every language-dependent text for the starting language, English.
    refresh();
}

void BoardPageScreen::setLanguage(const QString& language)
{
    const QString lang = typing::canonicalLanguage(language);
    // The switch is updated even when the language is unchanged, so it always shows the canonical
    // name.
    body_->showLanguage(lang);
    // An unchanged language returns here, keeping the current feed list and whichever page it is
    // on.
    if (lang == language_)
        return;
    language_ = lang;
    refresh();
}

bool BoardPageScreen::rulesOpen() const
{
    return body_->rules()->isOpen();
}

void BoardPageScreen::setRulesOpen(bool open)
{
    body_->rules()->setOpen(open);
}

QString BoardPageScreen::rulesTitle() const
{
    return body_->rules()->title();
}

QStringList BoardPageScreen::instructionLines() const
{
    return body_->rules()->lines();
}

QWidget* BoardPageScreen::feedList() const
{
    return body_->feedSlot().list();
}

QString BoardPageScreen::startText() const
{
    return startButton_->text();
}

QString BoardPageScreen::startAddress() const
{
    return QStringLiteral("/run/") + boardPresetId(board_.slug, language_);
}

void BoardPageScreen::refresh()
{
    // The title contains "&", which the panel's setTitle escapes for the toggle.
    body_->rules()->setTitle(board_.name + QStringLiteral(" — ") + language_ + QStringLiteral(" exam pattern & rules"));
    body_->rules()->setLines(boardInstructions(board_, language_));

    summary_->setText(summaryLine(board_, language_));
    startButton_->setText(QStringLiteral("Start ") + language_ + QStringLiteral(" Test"));
    startButton_->setToolTip(QStringLiteral("Open the ") + language_
                             + QStringLiteral(" test in exam mode, with this board's rules"));

    // A fresh feed list for the new board or language, starting on its first page.
    QWidget* list = nullptr;
    // The feed list is optional: with no such service or an empty build function, list stays
    // nullptr and the slot shows nothing.
    if (const auto* provider = context_.services.get<BoardFeedTestList>(); provider && provider->build)
        list = provider->build(context_, board_.slug, language_, body_->feedSlot().holder());
    // The slot deletes the list shown before, so each board and language gets a new list starting
    // on its first page.
    body_->feedSlot().show(list);
}

} // namespace lekhora::typing::ui
