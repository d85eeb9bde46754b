#pragma once

// The result report's fixed panels, each built from its part of the report model: the verdict
// banner, the marks panels, the allowance and calculation panels, and the stenography review
// head, accuracy tables and detailed result.

#include "typing/reportcalculation.h"
#include "typing/reportmarkspanels.h"
#include "typing/reportstenography.h"
#include "typing/reportverdict.h"

#include <QString>

class QWidget;

namespace lekhora::typing::ui {

QWidget* makeGradedNotice(const QString& text, QWidget* parent);
QWidget* makeBanner(const Banner& banner, QWidget* parent);
QWidget* makeMarksPanel(const MarksPanel& panel, QWidget* parent, const QString& objectName);
QWidget* makeCalculationPanel(const CalculationPanel& panel, QWidget* parent, const QString& objectName);
QWidget* makeReviewHead(const ReviewHead& head, QWidget* parent);
QWidget* makeAccuracyTables(const std::vector<AccuracyTable>& tables, QWidget* parent);
QWidget* makeDetailedResult(const DetailedResultPanel& panel, QWidget* parent);

} // namespace lekhora::typing::ui
