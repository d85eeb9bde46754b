#pragma once

// The self analysis: repeated mistakes, weak words and characters, words to practise next, the
// focused practice passage once asked for, and the teacher's advice.

#include "typing/erroranalysis.h"

#include <QFont>
#include <QWidget>

class QFrame;
class QLabel;

namespace lekhora::typing::ui {

class SelfAnalysisWidget : public QWidget {
public:
    SelfAnalysisWidget(const SelfAnalysis& analysis, const QFont& textFont, QWidget* parent = nullptr);

    // Shows the "Focused practice passage" card.
    void showPracticePassage();
    bool practicePassageShown() const;
    QString practicePassageText() const;

private:
    QFrame* practiceCard_ = nullptr;
    QLabel* practiceText_ = nullptr;
};

} // namespace lekhora::typing::ui
