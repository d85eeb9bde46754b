/*
 * Lays out board cards in a grid whose column count follows the available width, and manages the
 * one feed list a board page shows, deleting the list it replaces.
 */
#include "typing/ui/boardpageparts.h"

#include "typing/ui/boardcard.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace lekhora::typing::ui {

namespace {

constexpr int kMinCardWidth = 200;
constexpr int kMaxColumns = 4;
constexpr int kFeedSlotTopMargin = 8;

} // namespace

int placeBoardCards(QGridLayout* grid, const QList<BoardCard*>& cards, int width, int currentColumns, bool force)
{
    // Example: width 1200 gives min(1200 − 64, 1040) = 1040, and (1040 + 14) / 214 = 4 columns;
    // width 500 gives 436, and 450 / 214 = 2. A zero or negative width still yields 1 column
    // through the clamp.
    const int available = std::min(std::max(width, 1) - 2 * kBoardListMargin, kBoardListMaxWidth);
    const int columns =
        std::clamp((available + kBoardCardSpacing) / (kMinCardWidth + kBoardCardSpacing), 1, kMaxColumns);
    // An unchanged count skips the relayout, so ordinary resizes cost nothing.
    if (columns == currentColumns && !force)
        return columns;
    for (BoardCard* card : cards)
        grid->removeWidget(card);
    for (int i = 0; i < cards.size(); ++i)
        grid->addWidget(cards[i], i / columns, i % columns);
    // Stretch is reset for all 4 possible columns, so columns left empty after a shrink get 0 and
    // do not take space.
    for (int c = 0; c < kMaxColumns; ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
    return columns;
}

BoardFeedSlot::BoardFeedSlot(QWidget* parent, QVBoxLayout* column)
{
    holder_ = new QWidget(parent);
    holder_->setObjectName(QStringLiteral("feedTests"));
    layout_ = new QVBoxLayout(holder_);
    layout_->setContentsMargins(0, kFeedSlotTopMargin, 0, 0);
    column->addWidget(holder_);
}

void BoardFeedSlot::show(QWidget* list)
{
    if (list_) {
        layout_->removeWidget(list_);
        // The replaced list is deleted here, so callers must not keep using the previous pointer.
        delete list_;
    }
    list_ = list;
    if (list_)
        layout_->addWidget(list_);
}

} // namespace lekhora::typing::ui
