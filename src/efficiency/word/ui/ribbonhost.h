#pragma once

// The place of the ribbon: the tab row (File, Home, Insert, Design, Page Layout, View) and, under
// it, the active tab's groups. Groups are added by whoever provides a tab's commands; a tab without
// groups shows an empty band. Collapsed, only the tab row shows and choosing a tab opens its band.

#include <QHash>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QStackedWidget;

namespace lekhora::word {

class RibbonHost : public QWidget {
    Q_OBJECT

public:
    explicit RibbonHost(QWidget* parent = nullptr);

    // Adds a group to a tab's band, after the groups already there.
    void addGroup(const QString& tab, const QString& label, QWidget* group);
    void setCurrentTab(const QString& tab);
    QString currentTab() const { return current_; }
    void setCollapsed(bool collapsed);
    // A contextual tab (the table tools' DESIGN and LAYOUT): its button sits after the fixed tabs,
    // titled `caption`, and shows only while visible; hiding the current tab returns to Home.
    void addContextualTab(const QString& tab, const QString& caption);
    void setTabVisible(const QString& tab, bool visible);
    bool tabVisible(const QString& tab) const;
    bool collapsed() const { return collapsed_; }

private:
    QHBoxLayout* bandFor(const QString& tab);

    QButtonGroup* tabs_ = nullptr;
    QHBoxLayout* tabRow_ = nullptr;
    QHash<QString, QWidget*> contextual_;
    QStackedWidget* bands_ = nullptr;
    QHash<QString, QWidget*> bandWidgets_;
    QString current_;
    bool collapsed_ = false;
};

} // namespace lekhora::word
