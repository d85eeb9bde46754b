#pragma once

// The category summary cards: how many words of each kind, and what they cost.

#include "typing/erroranalysis.h"

#include <QWidget>

#include <vector>

namespace lekhora::typing::ui {

class CategoryCardsWidget : public QWidget {
public:
    explicit CategoryCardsWidget(const std::vector<CategoryCard>& cards, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int columns);

    std::vector<QWidget*> cards_;
    int columns_ = 0;
};

} // namespace lekhora::typing::ui
