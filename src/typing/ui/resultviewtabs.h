#pragma once

// The tabbed views under the result report: "Combined Analysis", "Original Passage", "Typed
// Passage", "Errors Only", "Category Analysis" and "Self Analysis", with the chosen word's
// details under them. A view is built the first time its tab is shown.

#include "typing/report.h"

#include <QFont>
#include <QWidget>

#include <map>

class QTabBar;
class QVBoxLayout;

namespace lekhora::typing::ui {

class EntryDetailsWidget;
class ResultViewWidget;
class SelfAnalysisWidget;

class ResultViewTabs : public QWidget {
    Q_OBJECT
public:
    ResultViewTabs(const ReportModel& report, const QFont& textFont, QWidget* parent = nullptr);

    ResultTab currentTab() const;
    void showTab(ResultTab tab);
    // The page of a tab, built when first asked for.
    QWidget* page(ResultTab tab);
    ResultViewWidget* entryView(ResultTab tab);
    SelfAnalysisWidget* selfAnalysis();
    EntryDetailsWidget* details() const { return details_; }
    QTabBar* tabBar() const { return tabs_; }

Q_SIGNALS:
    void entryChosen(const QString& entryId);

private:
    const ReportModel& report_;
    QFont textFont_;
    QTabBar* tabs_ = nullptr;
    QVBoxLayout* pages_ = nullptr;
    std::map<ResultTab, QWidget*> built_;
    EntryDetailsWidget* details_ = nullptr;
};

} // namespace lekhora::typing::ui
