/*
 * Builds the exam-board list screen: a page head from makeStenoPage, then a grid widget whose
 * cards are rebuilt from stenoBoards() each time buildCards runs. The constructor runs buildCards
 * once, and again on every ContentFeed::changed when a feed exists, so the cards and their tab
 * order follow the feed's switches. Each rebuild and each resize hands the cards to
 * placeBoardCards, whose returned column count is kept in columns_ and passed back in on the next
 * call.
 */
#include "steno/ui/stenoboardlistscreen.h"

#include "shell/contentfeed.h"
#include "steno/stenoboard.h"
#include "steno/ui/stenopage.h"
#include "typing/board.h"
#include "typing/ui/boardcard.h"
#include "typing/ui/boardpageparts.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lekhora::steno::ui {

namespace {

// Taken from the typing board list, so both board lists share the same width and spacing values.
constexpr int kMaxContentWidth = typing::ui::kBoardListMaxWidth;
constexpr int kSpacing = typing::ui::kBoardCardSpacing;
constexpr int kMargin = typing::ui::kBoardListMargin;

// The card shows what the exam boards' cards show: badge, name, colours and the full post.
typing::Board cardFace(const StenoBoard& b)
{
    // Only these six fields are copied; every other typing::Board field keeps its
    // default-constructed value.
    typing::Board face;
    face.slug = b.slug;
    face.name = b.name;
    face.badge = b.badge;
    face.fullName = b.fullName;
    face.tone = b.tone;
    face.toneDark = b.toneDark;
    return face;
}

} // namespace

StenoBoardListScreen::StenoBoardListScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("stenoBoardListScreen"));
    const StenoPage page = makeStenoPage(this, kMaxContentWidth, QStringLiteral("Back to Stenography"),
                                         QStringLiteral("Exam Simulator"),
                                         QStringLiteral("Pick the exam board you're preparing for."));
    connect(page.back, &QPushButton::clicked, this,
            [this] { context_.router.navigate(QStringLiteral("/stenography")); });
    // buildCards chains the cards' tab order from this widget, so it must be set before the first
    // buildCards call.
    firstFocus_ = page.back;

    grid_ = new QWidget(page.content);
    grid_->setObjectName(QStringLiteral("boardGrid"));
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(kSpacing);
    page.column->addWidget(grid_);
    page.column->addStretch(1);

    buildCards();
    // Without a feed, the cards are built once and every board is shown.
    if (context_.services.feed)
        connect(context_.services.feed, &shell::ContentFeed::changed, this, &StenoBoardListScreen::buildCards);
    setFocusProxy(page.back);
}

void StenoBoardListScreen::buildCards()
{
    // The old cards are deleted before new ones are made, so a feed change never leaves duplicates
    // in the grid.
    for (typing::ui::BoardCard* card : std::as_const(cards_))
        delete card;
    cards_.clear();
    const shell::ContentFeed* feed = context_.services.feed;
    QWidget* previous = firstFocus_;
    for (const StenoBoard& board : stenoBoards()) {
        // With a feed, a board is left out when the feed reports its "steno:" + slug key as not
        // visible.
        if (feed && !feed->isVisible(QStringLiteral("steno:") + board.slug))
            continue;
        auto* card = new typing::ui::BoardCard(cardFace(board), grid_);
        const QString address = QStringLiteral("/stenography/exams/") + board.slug;
        // The address is captured by value, so each card keeps its own board's address after the
        // loop moves on.
        connect(card, &typing::ui::BoardCard::activated, this, [this, address] { context_.router.navigate(address); });
        setTabOrder(previous, card);
        previous = card;
        cards_.append(card);
    }
    // Forced because the set of cards has changed even when the width and column count have not.
    layoutCards(true);
}

void StenoBoardListScreen::layoutCards(bool force)
{
    columns_ = typing::ui::placeBoardCards(gridLayout_, cards_, width(), columns_, force);
}

void StenoBoardListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An unforced call; only a rebuild of the card set forces a fresh placement.
    layoutCards();
}

} // namespace lekhora::steno::ui
