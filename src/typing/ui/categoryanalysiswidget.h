#pragma once

// The category analysis: the full and the half mistakes, each grouped by kind and words, with
// how often and at what cost.

#include "typing/erroranalysis.h"

#include <QFont>
#include <QWidget>

namespace lekhora::typing::ui {

class CategoryAnalysisWidget : public QWidget {
public:
    CategoryAnalysisWidget(const CategoryAnalysis& analysis, const QFont& textFont, QWidget* parent = nullptr);
};

} // namespace lekhora::typing::ui
