/*
 * Builds the report's tabbed views lazily. The tab bar lists resultTabs() in order, and the code
 * maps between a tab's position in that list and the bar's index in both directions, so the two
 * must stay in the same order. page() creates each tab's page on first request, records it in
 * built_ and adds it hidden to one shared layout; showTab makes only the current page visible.
 * Word clicks in entry views are forwarded as entryChosen, and the details widget stays hidden
 * below the pages until other code shows it.
 */
#include "typing/ui/resultviewtabs.h"

#include "typing/ui/categoryanalysiswidget.h"
#include "typing/ui/entrydetailswidget.h"
#include "typing/ui/resultviewwidget.h"
#include "typing/ui/selfanalysiswidget.h"

#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace lekhora::typing::ui {

ResultViewTabs::ResultViewTabs(const ReportModel& report, const QFont& textFont, QWidget* parent)
    : QWidget(parent), report_(report), textFont_(textFont)
{
    setObjectName(QStringLiteral("resultViews"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("resultTabs"));
    tabs_->setExpanding(false);
    tabs_->setDrawBase(true);
    tabs_->setUsesScrollButtons(true);
    for (ResultTab tab : resultTabs())
        tabs_->addTab(resultTabTitle(tab));
    column->addWidget(tabs_);
    pages_ = new QVBoxLayout;
    pages_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(pages_);
    details_ = new EntryDetailsWidget(textFont_, this);
    details_->hide();
    column->addWidget(details_);
    // The bar's index is used directly as a position in resultTabs(), which is valid because the
    // tabs were added from that same list in the loop above.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { showTab(resultTabs()[size_t(index)]); });
    // If Combined is not the current index, showTab changes the index and returns, and the
    // currentChanged connection made just above builds and shows the page; that is why the connect
    // comes before this call.
    showTab(ResultTab::Combined);
}

// QTabBar reports -1 when no tab is current; std::max turns that into position 0 instead of an
// index before the list.
ResultTab ResultViewTabs::currentTab() const { return resultTabs()[size_t(std::max(0, tabs_->currentIndex()))]; }

QWidget* ResultViewTabs::page(ResultTab tab)
{
    // A cached page is returned as it is, so each tab's widget is built at most once.
    if (const auto it = built_.find(tab); it != built_.end())
        return it->second;
    QWidget* page = nullptr;
    if (isEntryTab(tab)) {
        auto* view = new ResultViewWidget(report_, report_.viewEntries(tab), report_.viewMessage(tab), textFont_, this);
        connect(view, &ResultViewWidget::entryChosen, this, &ResultViewTabs::entryChosen);
        page = view;
    } else if (tab == ResultTab::CategoryAnalysis) {
        page = new CategoryAnalysisWidget(report_.categoryAnalysis, textFont_, this);
    } else {
        page = new SelfAnalysisWidget(report_.selfAnalysis, textFont_, this);
    }
    // New pages start hidden; only showTab decides which page is visible, so a page built early
    // through entryView or selfAnalysis does not appear next to the current one.
    page->hide();
    pages_->addWidget(page);
    built_[tab] = page;
    return page;
}

ResultViewWidget* ResultViewTabs::entryView(ResultTab tab)
{
    // The static_cast holds because page() builds a ResultViewWidget for every tab that isEntryTab
    // accepts.
    return isEntryTab(tab) ? static_cast<ResultViewWidget*>(page(tab)) : nullptr;
}

SelfAnalysisWidget* ResultViewTabs::selfAnalysis()
{
    // SelfAnalysis is neither an entry tab nor CategoryAnalysis, so page() builds it in its last
    // branch as a SelfAnalysisWidget.
    return static_cast<SelfAnalysisWidget*>(page(ResultTab::SelfAnalysis));
}

void ResultViewTabs::showTab(ResultTab tab)
{
    const auto& all = resultTabs();
    const int index = int(std::find(all.begin(), all.end(), tab) - all.begin());
    // Setting the index emits currentChanged, whose handler calls showTab again with the index now
    // matching, so the page work runs once, in that nested call.
    if (tabs_->currentIndex() != index) {
        tabs_->setCurrentIndex(index);  // comes back here through currentChanged
        return;
    }
    QWidget* shown = page(tab);
    // Pages that were never built are not in built_, so this loop only shows or hides widgets that
    // exist.
    for (auto& [t, w] : built_)
        w->setVisible(w == shown);
}

} // namespace lekhora::typing::ui
