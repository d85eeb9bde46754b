#pragma once

// Pieces the typing and stenography board screens share: the grid of board cards on the list
// screens, and the place on a board page where the content feed's tests for the board go.

#include <QList>

class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace lekhora::typing::ui {

class BoardCard;

// The board list's grid: as many columns (1 to 4) as cards of at least 200 px fit into `width`
// (the screen's width less its margins, at most 1040 px). Places the cards again when the number
// of columns changes or `force` is set, and returns the number of columns.
int placeBoardCards(QGridLayout* grid, const QList<BoardCard*>& cards, int width, int currentColumns, bool force);

// The space between the list screens' board cards, and their side margin.
inline constexpr int kBoardCardSpacing = 14;
inline constexpr int kBoardListMargin = 32;
inline constexpr int kBoardListMaxWidth = 1040;

// The place for the feed's list on a board page (object name "feedTests"), added to `column`.
class BoardFeedSlot {
public:
    BoardFeedSlot(QWidget* parent, QVBoxLayout* column);

    // Shows `list` there instead of the list shown before (which is deleted); nullptr: none.
    void show(QWidget* list);
    QWidget* list() const { return list_; }
    QWidget* holder() const { return holder_; }

private:
    QWidget* holder_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QWidget* list_ = nullptr;
};

} // namespace lekhora::typing::ui
