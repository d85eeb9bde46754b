#pragma once

#include <QWidget>

class QFrame;
class QPushButton;

namespace lekhora::typing::ui {

// "Type from a printed copy?": asked before printout mode hides the passage. It covers the screen
// it is placed on with a dim layer; "Cancel", Escape or a click outside the card closes it,
// "Start Printout Mode" confirms.
class PrintoutDialog : public QWidget {
    Q_OBJECT
public:
    explicit PrintoutDialog(QWidget* screen);

    // Shows it over the whole screen and focuses "Start Printout Mode".
    void open();
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }
    QFrame* card() const { return card_; }

Q_SIGNALS:
    void confirmed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* card_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace lekhora::typing::ui
