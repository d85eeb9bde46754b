#pragma once

// The "Speed Details" panel: a switch between speed units ("WPM" / "KDPH", or "WPM" / "KPM"),
// the figures for the chosen unit, the accuracy rule, the overview of words, the mistake boxes
// and the notes.

#include "typing/reportspeedpanels.h"

#include <QWidget>

#include <vector>

class QButtonGroup;
class QStackedWidget;

namespace lekhora::typing::ui {

class SpeedPanelWidget : public QWidget {
public:
    explicit SpeedPanelWidget(const SpeedPanel& panel, QWidget* parent = nullptr);

    int unitIndex() const;
    void setUnitIndex(int index);

private:
    QButtonGroup* switch_ = nullptr;
    QStackedWidget* figures_ = nullptr;
};

} // namespace lekhora::typing::ui
