#pragma once

#include "keyboard/itemstatistics.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace lekhora::learn::ui {

using keyboard::ItemStatistics;

// "WPM", "Accuracy" and "Errors" of the item being typed.
class LiveFiguresCard : public QFrame {
    Q_OBJECT
public:
    explicit LiveFiguresCard(QWidget* parent = nullptr);
    void setFigures(const ItemStatistics& figures);

    QString wpmText() const;
    QString accuracyText() const;
    QString errorsText() const;

private:
    QLabel* wpm_ = nullptr;
    QLabel* accuracy_ = nullptr;
    QLabel* errors_ = nullptr;
};

// Shown once the item is typed through: "✓ Completed. " with what to do next, and the buttons
// "Next →" and "Next Step →" where they apply.
class CompletedCard : public QFrame {
    Q_OBJECT
public:
    enum class Place { HasLater, LastLessonOrWordSet, LastParagraph };

    explicit CompletedCard(QWidget* parent = nullptr);
    void setPlace(Place place, bool offerNextStep);

    QString message() const;
    QPushButton* nextButton() const { return next_; }
    QPushButton* nextStepButton() const { return nextStep_; }

Q_SIGNALS:
    void nextItem();
    void nextStep();

private:
    QLabel* text_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* nextStep_ = nullptr;
};

// The card with "Restart this one".
class RestartCard : public QFrame {
    Q_OBJECT
public:
    explicit RestartCard(QWidget* parent = nullptr);
    QPushButton* button() const { return button_; }

Q_SIGNALS:
    void restart();

private:
    QPushButton* button_ = nullptr;
};

} // namespace lekhora::learn::ui
