#pragma once

#include "keyboard/itemstatistics.h"

#include <QFrame>

class QLabel;

namespace lekhora::typing::ui {

// "Time left" with MM:SS, in the side column while a test runs.
class TimeLeftCard : public QFrame {
    Q_OBJECT
public:
    TimeLeftCard(const QString& accentColour, QWidget* parent = nullptr);
    void setTimeLeft(const QString& text);
    QString timeText() const;

private:
    QLabel* time_ = nullptr;
};

// The live "WPM", "Accuracy" and "Errors" of the text typed so far.
class LiveFiguresCard : public QFrame {
    Q_OBJECT
public:
    LiveFiguresCard(const QString& accentColour, QWidget* parent = nullptr);
    void setFigures(const keyboard::ItemStatistics& figures);
    QString wpmText() const;
    QString accuracyText() const;
    QString errorsText() const;

private:
    QLabel* wpm_ = nullptr;
    QLabel* accuracy_ = nullptr;
    QLabel* errors_ = nullptr;
};

} // namespace lekhora::typing::ui
