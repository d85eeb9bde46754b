/*
 * Keeps a row of tab buttons in one exclusive button group above a stack holding one
 * sideways-scrolling band per tab. bandFor creates a tab's band the first time it is asked for and
 * returns the same layout afterwards, so addGroup can be called for any tab in any order.
 * setCurrentTab finds a tab's button by its accessible name and its stack page from the band.
 * Contextual tabs start hidden and appear through setTabVisible, and the collapsed mode hides the
 * stack until a tab is clicked.
 */
#include "efficiency/word/ui/ribbonhost.h"

#include "efficiency/word/ribboncommands.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lekhora::word {

RibbonHost::RibbonHost(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ribbonHost"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#ribbonHost { background: #f3f3f3; border-bottom: 1px solid #d4d4d4; }"
        "QPushButton[ribbonTab=\"true\"] { border: none; padding: 4px 12px; background: transparent; color: #333;"
        " border-radius: 0; min-height: 0; }"
        "QPushButton[ribbonTab=\"true\"]:checked { background: #ffffff; color: #2b579a; border: 1px solid #d4d4d4;"
        " border-bottom: none; }"
        "QPushButton[ribbonTab=\"true\"][fileTab=\"true\"] { background: #2b579a; color: white; }"
        "#ribbonBand { background: #ffffff; border-top: 1px solid #d4d4d4; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 2, 4, 0);
    row->setSpacing(0);
    tabs_ = new QButtonGroup(this);
    tabs_->setExclusive(true);
    bands_ = new QStackedWidget(this);
    bands_->setObjectName(QStringLiteral("ribbonBand"));
    bands_->setFixedHeight(92);
    for (const RibbonTab& tab : ribbonTabs()) {
        // File is not checkable and its click returns at once, so it never changes the band; it
        // still gets a band like the other tabs.
        auto* button = new QPushButton(tab.id == QLatin1String("File") ? QStringLiteral("FILE") : tab.id.toUpper(), this);
        button->setProperty("ribbonTab", true);
        button->setProperty("fileTab", tab.id == QLatin1String("File"));
        button->setCheckable(tab.id != QLatin1String("File"));
        button->setFocusPolicy(Qt::TabFocus);
        button->setAccessibleName(tab.id + QStringLiteral(" tab"));
        tabs_->addButton(button);
        row->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, id = tab.id] {
            if (id == QLatin1String("File"))
                return;
            setCurrentTab(id);
            // In collapsed mode each tab click toggles the band, so one click opens it and the
            // next closes it, even on a different tab.
            if (collapsed_)
                bands_->setVisible(!bands_->isVisible());
        });
        bandFor(tab.id);
    }
    row->addStretch(1);
    tabRow_ = row;
    column->addLayout(row);
    column->addWidget(bands_);
    setCurrentTab(QStringLiteral("Home"));
}

QHBoxLayout* RibbonHost::bandFor(const QString& tab)
{
    // The stored widget is the band content, whose layout is the row returned the first time.
    if (QWidget* band = bandWidgets_.value(tab))
        return static_cast<QHBoxLayout*>(band->layout());
    // In a narrow window the band scrolls sideways instead of squeezing its groups.
    auto* scroll = new QScrollArea(bands_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("ribbonBandContent"));
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    // The stretch starts out as the only item; addGroup inserts each group before it, so groups
    // stay packed to the left in the order added.
    layout->addStretch(1);
    scroll->setWidget(band);
    bands_->addWidget(scroll);
    bandWidgets_.insert(tab, band);
    return layout;
}

void RibbonHost::addGroup(const QString& tab, const QString& label, QWidget* group)
{
    QHBoxLayout* band = bandFor(tab);
    auto* frame = new QWidget;
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(4, 0, 8, 0);
    column->setSpacing(2);
    column->addWidget(group, 1);
    auto* caption = new QLabel(label, frame);
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: #666; font-size: 11px;"));
    column->addWidget(caption);
    frame->setStyleSheet(QStringLiteral("border-right: 1px solid #e1e1e1;"));
    band->insertWidget(band->count() - 1, frame);
}

void RibbonHost::setCurrentTab(const QString& tab)
{
    QWidget* band = bandWidgets_.value(tab);
    if (!band)
        return;
    current_ = tab;
    QWidget* page = band;
    // The stack's page is the scroll area, not the content widget, which sits under the scroll
    // area's viewport; walking up the parents finds the widget directly inside the stack.
    while (page && page->parentWidget() != bands_)
        page = page->parentWidget();
    if (page)
        bands_->setCurrentWidget(page);
    // Built-in and contextual buttons are both named "<tab> tab", so the name finds either;
    // checking one unchecks the rest through the exclusive group.
    for (QAbstractButton* b : tabs_->buttons())
        if (b->accessibleName() == tab + QStringLiteral(" tab"))
            b->setChecked(true);
}

void RibbonHost::addContextualTab(const QString& tab, const QString& caption)
{
    // A second call for the same tab does nothing and keeps the first caption.
    if (contextual_.contains(tab))
        return;
    auto* button = new QPushButton(caption, this);
    button->setProperty("ribbonTab", true);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(tab + QStringLiteral(" tab"));
    button->setStyleSheet(QStringLiteral("QPushButton { color: #7a4e9c; font-weight: bold; }"));
    button->setVisible(false);
    tabs_->addButton(button);
    // Inserted before the row's trailing stretch, after the tabs already there.
    tabRow_->insertWidget(tabRow_->count() - 1, button);
    connect(button, &QPushButton::clicked, this, [this, tab] {
        setCurrentTab(tab);
        if (collapsed_)
            bands_->setVisible(!bands_->isVisible());
    });
    contextual_.insert(tab, button);
    bandFor(tab);
}

void RibbonHost::setTabVisible(const QString& tab, bool visible)
{
    QWidget* button = contextual_.value(tab);
    // Only contextual tabs can be shown or hidden; built-in tabs, and a state that is already in
    // place, are ignored.
    if (!button || button->isVisible() == visible)
        return;
    button->setVisible(visible);
    // Hiding the selected tab moves the ribbon to Home, so a hidden tab never stays selected.
    if (!visible && current_ == tab)
        setCurrentTab(QStringLiteral("Home"));
}

bool RibbonHost::tabVisible(const QString& tab) const
{
    QWidget* button = contextual_.value(tab);
    // A built-in tab counts as visible whenever it has a band.
    return button ? button->isVisible() : bandWidgets_.contains(tab);
}

void RibbonHost::setCollapsed(bool collapsed)
{
    collapsed_ = collapsed;
    // Only the bands hide; the tab row stays.
    bands_->setVisible(!collapsed);
}

} // namespace lekhora::word
