#pragma once

// The questions above the page during a test: a button per question ("Q1" …), the current
// question's marks, "Hide Questions" / "Show Questions", and the question itself (its section, then
// the instruction split into its lettered parts or rendered with the light markup).

#include "efficiency/papers/paper.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace lekhora::word {

class QuestionBar : public QWidget {
    Q_OBJECT

public:
    explicit QuestionBar(const std::vector<efficiency::Question>& questions, QWidget* parent = nullptr);

    int current() const { return current_; }
    void setCurrent(int index);
    bool expanded() const { return expanded_; }
    void setExpanded(bool on);
    QString shownText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitBody();

    std::vector<efficiency::Question> questions_;
    std::vector<QPushButton*> buttons_;
    QLabel* marks_ = nullptr;
    QPushButton* toggle_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* body_ = nullptr;
    int current_ = 0;
    bool expanded_ = true;
};

} // namespace lekhora::word
