#pragma once

#include "typing/inputsystem.h"

#include <QFrame>
#include <QList>

#include <vector>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;

namespace lekhora::typing::ui {

// What the runner shows before the start: the four figures of the test ("Speed required",
// "Duration", "Accuracy", "Backspace"), the input-system chooser when the test offers more than
// one, printing the passage ("⬇ Download Test") and choosing "Printout Mode" while the clock has
// not started, and "Start Test →".
class RunnerStartPanel : public QFrame {
    Q_OBJECT
public:
    struct Figures {
        QString speed;      // "35 WPM"
        QString duration;   // "15 min"
        QString accuracy;   // "93%" or "N/A"
        QString backspace;  // "Allowed", …
    };

    explicit RunnerStartPanel(const QString& accentColour, QWidget* parent = nullptr);

    void setFigures(const Figures& figures);
    void setInputSystems(const std::vector<InputSystem>& systems, int chosen);
    void setChosen(int index);
    // A short line under "Start Test →" (why the test cannot start); hidden when empty.
    void setNotice(const QString& text);
    // A line about the passage (the passage bank's), placed above "Start Test →".
    void setPassageLine(QWidget* line);
    QLabel* notice() const { return notice_; }

    // Printout Mode chosen for the coming test (the passage hidden; typed from paper).
    void setPrintoutMode(bool on);

    QPushButton* startButton() const { return start_; }
    QPushButton* downloadButton() const { return download_; }
    QPushButton* printoutButton() const { return printout_; }
    QPushButton* systemButton(int index) const;
    QWidget* chooser() const { return chooser_; }
    QString figureText(const QString& name) const;

Q_SIGNALS:
    void inputSystemChosen(int index);
    void startRequested();
    void downloadRequested();
    void printoutToggled();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* addFigure(const QString& name, int column);
    // Four figures to a row, or two in a narrow window; two input systems to a row, or one.
    void reflow();

    QString accent_;
    QList<QPair<QString, QLabel*>> figures_;
    QWidget* chooser_ = nullptr;
    QList<QPushButton*> systemButtons_;
    QGridLayout* figureGrid_ = nullptr;
    QList<QWidget*> figureTiles_;
    int figureColumns_ = 0;
    QGridLayout* systemGrid_ = nullptr;
    int systemColumns_ = 0;
    QButtonGroup* group_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* printout_ = nullptr;
    QLabel* notice_ = nullptr;
};

} // namespace lekhora::typing::ui
