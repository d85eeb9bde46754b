#pragma once

// Clickable cards of the exam simulator: the board cards of the board list and the own-test
// banner above them. The whole card is the link: click, Enter or Space activates it.

#include <QFrame>

namespace lekhora::typing {

struct Board;

// A focusable frame that emits `activated` on a left click, Enter or Space and restyles itself
// when hovered or focused.
class LinkCard : public QFrame {
    Q_OBJECT
public:
    explicit LinkCard(QWidget* parent = nullptr);

    bool isLit() const { return hovered_ || hasFocus(); }

Q_SIGNALS:
    void activated();

protected:
    virtual void applyStyle() = 0;

    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hovered_ = false;
};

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

} // namespace lekhora::typing
