#include "typing/ui/boardpagescreen.h"

#include "shell/ui/languageswitch.h"
#include "shell/ui/theme.h"
#include "typing/acceptedit.h"
#include "typing/board.h"
#include "typing/boardinstructions.h"
#include "typing/language.h"
#include "typing/presetcatalogue.h"
#include "widgets/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

constexpr int kMaxContentWidth = 900;

QString summaryLine(const Board& b, const QString& language)
{
    QStringList parts;
    parts << QString::number(boardSpeed(b, language)) + QStringLiteral(" WPM");
    parts << QString::number(boardDurationMinutes(b, language)) + QStringLiteral(" min");
    parts << (b.accuracy > 0 ? QString::number(b.accuracy) + QStringLiteral("% accuracy")
                             : QStringLiteral("no accuracy cut-off"));
    parts << (b.backspaceMode == kBackspaceDisabled ? QStringLiteral("backspace not allowed")
              : b.backspaceMode == kBackspaceWord   ? QStringLiteral("backspace within the current word")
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
    connect(page.back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/exams")); });
    // Page head.

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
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

    // Language switch.
    auto* languages = new shell::LanguageSwitch(board.tone, QStringLiteral("The English test of this board"),
                                                QStringLiteral("The Hindi test of this board (Kruti Dev or Unicode)"), content);
    englishButton_ = languages->englishButton();
    hindiButton_ = languages->hindiButton();
    languageSwitch_ = languages;
    connect(languages, &shell::LanguageSwitch::chosen, this, [this](const QString& language) { setLanguage(language); });
    column->addWidget(languages);

    // Folded pattern and rules.
    auto* rules = new QFrame(content);
    rules->setObjectName(QStringLiteral("rulesPanel"));
    rules->setStyleSheet(QStringLiteral("#rulesPanel { background: white; border: 1px solid %1; border-radius: 12px; }"
                                        "#rulesPanel QLabel { background: transparent; border: none; color: %2; }")
                             .arg(QLatin1String(shell::theme::kLine), QLatin1String(shell::theme::kText)));
    auto* rulesColumn = new QVBoxLayout(rules);
    rulesColumn->setContentsMargins(14, 10, 14, 10);
    rulesColumn->setSpacing(6);
    rulesToggle_ = new QToolButton(rules);
    rulesToggle_->setObjectName(QStringLiteral("rulesToggle"));
    rulesToggle_->setCheckable(true);
    rulesToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    rulesToggle_->setArrowType(Qt::RightArrow);
    rulesToggle_->setCursor(Qt::PointingHandCursor);
    rulesToggle_->setToolTip(QStringLiteral("Show or hide the exam pattern and rules"));
    rulesToggle_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rulesToggle_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; font-weight: 600; "
                                               "color: %1; text-align: left; padding: 4px 0; }"
                                               "QToolButton:focus { color: %2; text-decoration: underline; }")
                                    .arg(QLatin1String(shell::theme::kText), board.toneDark));
    connect(rulesToggle_, &QToolButton::toggled, this, &BoardPageScreen::setRulesOpen);
    rulesColumn->addWidget(rulesToggle_);
    rulesBody_ = new QWidget(rules);
    rulesBody_->setObjectName(QStringLiteral("rulesBody"));
    rulesLayout_ = new QVBoxLayout(rulesBody_);
    rulesLayout_->setContentsMargins(6, 2, 4, 6);
    rulesLayout_->setSpacing(8);
    rulesBody_->setVisible(false);
    rulesColumn->addWidget(rulesBody_);
    column->addWidget(rules);

    // Start.
    summary_ = new QLabel(content);
    summary_->setObjectName(QStringLiteral("patternSummary"));
    summary_->setWordWrap(true);
    summary_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    column->addWidget(summary_);
    startButton_ = new QPushButton(content);
    startButton_->setObjectName(QStringLiteral("startTest"));
    startButton_->setCursor(Qt::PointingHandCursor);
    startButton_->setDefault(true);
    startButton_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    startButton_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: 2px solid %1; "
                                               "border-radius: 8px; padding: 9px 22px; font-weight: 700; }"
                                               "QPushButton:hover { background: %2; border-color: %2; }"
                                               "QPushButton:focus { border-color: %3; }")
                                    .arg(board.tone, board.toneDark, QLatin1String(shell::theme::kText)));
    connect(startButton_, &QPushButton::clicked, this, [this] { context_.router.navigate(startAddress()); });
    column->addWidget(startButton_);

    // The feed's tests for this board and language.
    feedSlot_ = std::make_unique<typing::ui::BoardFeedSlot>(content, column);
    column->addStretch(1);

    setTabOrder(page.back, englishButton_);
    setTabOrder(englishButton_, hindiButton_);
    setTabOrder(hindiButton_, rulesToggle_);
    setTabOrder(rulesToggle_, startButton_);
    setFocusProxy(startButton_);
    refresh();
}

void BoardPageScreen::setLanguage(const QString& language)
{
    const QString lang = typing::canonicalLanguage(language);
    languageSwitch_->showLanguage(lang);
    if (lang == language_)
        return;
    language_ = lang;
    refresh();
}

bool BoardPageScreen::rulesOpen() const
{
    return rulesToggle_->isChecked();
}

void BoardPageScreen::setRulesOpen(bool open)
{
    if (rulesToggle_->isChecked() != open)
        rulesToggle_->setChecked(open);  // comes back here through toggled
    rulesToggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    rulesBody_->setVisible(open);
}

QString BoardPageScreen::rulesTitle() const
{
    return rulesTitle_;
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
    rulesTitle_ = board_.name + QStringLiteral(" — ") + language_ + QStringLiteral(" exam pattern & rules");
    QString shown = rulesTitle_;
    rulesToggle_->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));  // no mnemonic
    lines_ = boardInstructions(board_, language_);
    widgets::clearLayout(rulesLayout_);
    for (const QString& line : std::as_const(lines_)) {
        auto* row = new QWidget(rulesBody_);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(8);
        auto* bullet = new QLabel(QStringLiteral("•"), row);
        bullet->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(board_.tone));
        rowLayout->addWidget(bullet, 0, Qt::AlignTop);
        auto* text = new QLabel(line, row);
        text->setObjectName(QStringLiteral("instructionLine"));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rowLayout->addWidget(text, 1);
        rulesLayout_->addWidget(row);
        row->show();
    }

    summary_->setText(summaryLine(board_, language_));
    startButton_->setText(QStringLiteral("Start ") + language_ + QStringLiteral(" Test"));
    startButton_->setToolTip(QStringLiteral("Open the ") + language_
                             + QStringLiteral(" test in exam mode, with this board's rules"));

    // A fresh feed list for the new board or language, starting on its first page.
    QWidget* list = nullptr;
    if (const auto* provider = context_.services.get<BoardFeedTestList>(); provider && provider->build)
        list = provider->build(context_, board_.slug, language_, feedSlot_->holder());
    feedSlot_->show(list);
}

} // namespace lekhora::typing::ui
