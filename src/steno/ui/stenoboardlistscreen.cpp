#include "steno/ui/stenoboardlistscreen.h"

#include "shell/contentfeed.h"
#include "steno/stenoboard.h"
#include "steno/ui/stenopage.h"
#include "typing/board.h"
#include "typing/ui/boardcard.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lekhora::steno::ui {

namespace {

constexpr int kMaxContentWidth = 1040;
constexpr int kMinCardWidth = 200;
constexpr int kSpacing = 14;
constexpr int kMargin = 32;

// The card shows what the exam boards' cards show: badge, name, colours and the full post.
typing::Board cardFace(const StenoBoard& b)
{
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
    firstFocus_ = page.back;

    grid_ = new QWidget(page.content);
    grid_->setObjectName(QStringLiteral("boardGrid"));
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(kSpacing);
    page.column->addWidget(grid_);
    page.column->addStretch(1);

    buildCards();
    if (context_.services.feed)
        connect(context_.services.feed, &shell::ContentFeed::changed, this, &StenoBoardListScreen::buildCards);
    setFocusProxy(page.back);
}

void StenoBoardListScreen::buildCards()
{
    for (typing::BoardCard* card : std::as_const(cards_))
        delete card;
    cards_.clear();
    const shell::ContentFeed* feed = context_.services.feed;
    QWidget* previous = firstFocus_;
    for (const StenoBoard& board : stenoBoards()) {
        if (feed && !feed->isVisible(QStringLiteral("steno:") + board.slug))
            continue;
        auto* card = new typing::BoardCard(cardFace(board), grid_);
        const QString address = QStringLiteral("/stenography/exams/") + board.slug;
        connect(card, &typing::BoardCard::activated, this, [this, address] { context_.router.navigate(address); });
        setTabOrder(previous, card);
        previous = card;
        cards_.append(card);
    }
    layoutCards(true);
}

void StenoBoardListScreen::layoutCards(bool force)
{
    const int available = std::min(std::max(width(), 1) - 2 * kMargin, kMaxContentWidth);
    const int columns = std::clamp((available + kSpacing) / (kMinCardWidth + kSpacing), 1, 4);
    if (columns == columns_ && !force)
        return;
    columns_ = columns;
    for (typing::BoardCard* card : std::as_const(cards_))
        gridLayout_->removeWidget(card);
    for (int i = 0; i < cards_.size(); ++i)
        gridLayout_->addWidget(cards_[i], i / columns, i % columns);
    for (int c = 0; c < 4; ++c)
        gridLayout_->setColumnStretch(c, c < columns ? 1 : 0);
}

void StenoBoardListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCards();
}

} // namespace lekhora::steno::ui
