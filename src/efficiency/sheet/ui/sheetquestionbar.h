#pragma once

#include "efficiency/papers/paper.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace lekhora::sheet::ui {

// The paper's questions above the sheet: "Q1", "Q2" … buttons, the current question's marks, its
// instruction (split into its lettered parts) and a "Hide Questions" / "Show Questions" toggle.
class SheetQuestionBar : public QWidget {
    Q_OBJECT
public:
    explicit SheetQuestionBar(const efficiency::Paper& paper, QWidget* parent = nullptr);
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    bool expanded() const { return expanded_; }
    void setExpanded(bool on);

private:
    void update();

    std::vector<efficiency::Question> questions_;
    QButtonGroup* buttons_ = nullptr;
    QLabel* marks_ = nullptr;
    QLabel* instruction_ = nullptr;
    QPushButton* toggle_ = nullptr;
    int current_ = 0;
    bool expanded_ = true;
};

// An instruction split at its "(a)", "(b)" … parts, one per line; unchanged when it has none.
QString instructionLines(const QString& instruction);

} // namespace lekhora::sheet::ui
