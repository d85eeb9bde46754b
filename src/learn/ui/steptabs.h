#pragma once

#include "learn/learnsession.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>

class QGridLayout;

namespace lekhora::learn::ui {

// One step button: its number in a circle and its name, highlighted while it is the current step.
class StepTab : public QAbstractButton {
    Q_OBJECT
public:
    StepTab(LearnStep step, QWidget* parent = nullptr);
    LearnStep step() const { return step_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    LearnStep step_;
    bool hovered_ = false;
};

// The four step buttons of the learn screen in a row.
class StepTabs : public QWidget {
    Q_OBJECT
public:
    explicit StepTabs(QWidget* parent = nullptr);

    void setCurrent(LearnStep step);
    LearnStep current() const { return current_; }
    StepTab* tab(LearnStep step) const { return tabs_[static_cast<size_t>(step) - 1]; }

Q_SIGNALS:
    void stepChosen(lekhora::learn::LearnStep step);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool twoRows);

    std::array<StepTab*, 4> tabs_{};
    QGridLayout* grid_ = nullptr;
    int twoRows_ = -1;
    LearnStep current_ = LearnStep::Instructions;
};

} // namespace lekhora::learn::ui
