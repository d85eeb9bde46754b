#pragma once

// Clickable cards of the exam simulator: the board cards of the board list and the own-test
// banner above them. The whole card is the link: click, Enter or Space activates it.

#include "shell/ui/linkcard.h"

namespace lekhora::typing {
struct Board;
}

namespace lekhora::typing::ui {

// The cards here are links as a whole (see shell::LinkCard).
using LinkCard = shell::LinkCard;

// One exam board: its badge on a tag in the board's colour, then its name; the border takes the
// board's colour too. The tooltip names the full post.
class BoardCard : public LinkCard {
    Q_OBJECT
public:
    BoardCard(const Board& board, QWidget* parent = nullptr);

    QString slug() const { return slug_; }

protected:
    void applyStyle() override;

private:
    QString slug_;
    QString tone_;
    QString toneDark_;
};

// The banner linking to the student's own tests: ⇪, "Practise your own test", a line of text and
// "Open →".
class OwnTestBanner : public LinkCard {
    Q_OBJECT
public:
    explicit OwnTestBanner(QWidget* parent = nullptr);

protected:
    void applyStyle() override;
};

} // namespace lekhora::typing::ui
