/*
 * Shows the exam simulator's board list inside a scroll area: a back link, a title, the own-test
 * banner and a grid of board cards. buildCards deletes and remakes the cards from boards(),
 * skipping those the content feed hides, and runs again whenever the feed changes. layoutCards
 * hands the cards to placeBoardCards with the screen width and the last column count, and stores
 * the count that comes back in columns_. Each resize lays the cards out again.
 */
#include "typing/ui/boardlistscreen.h"

#include "shell/contentfeed.h"
#include "shell/ui/theme.h"
#include "typing/board.h"
#include "typing/ui/boardcard.h"
#include "typing/ui/boardpageparts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

constexpr int kMaxContentWidth = typing::ui::kBoardListMaxWidth;
constexpr int kSpacing = typing::ui::kBoardCardSpacing;
constexpr int kMargin = typing::ui::kBoardListMargin;

} // namespace

BoardListScreen::BoardListScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("boardListScreen"));
    auto* scroll = shell::theme::makeScrollArea(this);

    // The page is made without a parent; setWidget below gives the scroll area ownership of it.
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kMargin, 24, kMargin, kMargin);
    column->setSpacing(12);

    QPushButton* back = shell::theme::makeBackLink(shell::Section::Exam, QStringLiteral("Back to the home screen"), page);
    connect(back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/")); });
    column->addWidget(back);
    column->addWidget(shell::theme::makeTitle(QStringLiteral("Exam Simulator"), page));
    column->addWidget(shell::theme::makeSubtitle(QStringLiteral("Pick the exam board you're preparing for."), page));
    column->addSpacing(6);

    banner_ = new OwnTestBanner(page);
    // The banner and the grid share the same maximum width, so their edges line up.
    banner_->setMaximumWidth(kMaxContentWidth);
    connect(banner_, &OwnTestBanner::activated, this,
            [this] { context_.router.navigate(QStringLiteral("/own-tests?kind=typing")); });
    column->addWidget(banner_);
    column->addSpacing(6);

    grid_ = new QWidget(page);
    grid_->setObjectName(QStringLiteral("boardGrid"));
    grid_->setMaximumWidth(kMaxContentWidth);
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(kSpacing);
    column->addWidget(grid_);
    column->addStretch(1);
    scroll->setWidget(page);

    // The cards are built once here. With no feed, every board is shown and the list is never
    // rebuilt.
    buildCards();
    if (context_.services.feed)
        connect(context_.services.feed, &shell::ContentFeed::changed, this, &BoardListScreen::buildCards);
    setFocusProxy(back);
}

void BoardListScreen::buildCards()
{
    // The previous cards are deleted before new ones are made, so a feed change never leaves
    // duplicates in the grid.
    for (BoardCard* card : std::as_const(cards_))
        delete card;
    cards_.clear();
    const shell::ContentFeed* feed = context_.services.feed;
    // The tab order runs from the banner through each card in board order. Hidden boards are left
    // out of the chain.
    QWidget* previous = banner_;
    for (const Board& board : boards()) {
        // A board is hidden only when a feed exists and reports "exam:<slug>" as not visible.
        if (feed && !feed->isVisible(QStringLiteral("exam:") + board.slug))
            continue;
        auto* card = new BoardCard(board, grid_);
        const QString address = QStringLiteral("/exams/") + board.slug;
        connect(card, &BoardCard::activated, this, [this, address] { context_.router.navigate(address); });
        setTabOrder(previous, card);
        previous = card;
        cards_.append(card);
    }
    // Forcing the layout makes freshly built cards get placed even when the column count has not
    // changed.
    layoutCards(true);
}

void BoardListScreen::layoutCards(bool force)
{
    // The helper gets the previous column count and returns the new one. That value is kept for
    // the next call.
    columns_ = typing::ui::placeBoardCards(gridLayout_, cards_, width(), columns_, force);
}

void BoardListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resizing uses the default value of force, whereas buildCards always forces a fresh layout.
    layoutCards();
}

} // namespace lekhora::typing::ui
