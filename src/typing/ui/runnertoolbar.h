#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace lekhora::typing::ui {

// The bar above the passage while a test runs: the time left, "-A" / "+A" for the typing box,
// "Default" / "Courier" for English text, hide typing, full screen, "⬇ Download Test",
// printout mode and "Submit".
class RunnerToolbar : public QFrame {
    Q_OBJECT
public:
    explicit RunnerToolbar(const QString& accentColour, QWidget* parent = nullptr);

    void setTimeLeft(const QString& text);
    void setLatinScript(bool latin);
    void setCourier(bool courier);
    void setTypingHidden(bool hidden);
    void setFullScreen(bool on);
    void setPrintoutMode(bool on, bool canStart);

    QLabel* timeLabel() const { return time_; }
    QPushButton* smallerButton() const { return smaller_; }
    QPushButton* biggerButton() const { return bigger_; }
    QPushButton* defaultFontButton() const { return defaultFont_; }
    QPushButton* courierButton() const { return courier_; }
    QPushButton* hideButton() const { return hide_; }
    QPushButton* fullScreenButton() const { return fullScreen_; }
    QPushButton* downloadButton() const { return download_; }
    QPushButton* printoutButton() const { return printout_; }
    QPushButton* submitButton() const { return submit_; }

Q_SIGNALS:
    void typingSizeStep(int direction);
    void englishFontChosen(const QString& font);  // "default" or "courier"
    void hideToggled();
    void fullScreenToggled();
    void downloadRequested();
    void printoutToggled();
    void submitRequested();

private:
    QLabel* time_ = nullptr;
    QPushButton* smaller_ = nullptr;
    QPushButton* bigger_ = nullptr;
    QPushButton* defaultFont_ = nullptr;
    QPushButton* courier_ = nullptr;
    QPushButton* hide_ = nullptr;
    QPushButton* fullScreen_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* printout_ = nullptr;
    QPushButton* submit_ = nullptr;
};

} // namespace lekhora::typing::ui
