/*
 * Computes fit-to-window zoom percentages and builds the Zoom dialog, in which every choice ends
 * up as the value of one spin box. Preset radio buttons write their fixed percentage into it, fit
 * buttons ask the caller's `fit` callback for one, and the user can also type a value. percent()
 * reads the spin box, so it reports whichever of these happened last.
 */
#include "efficiency/word/ui/zoomdialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lekhora::word {

// Example for PageWidth with a visible width of 900 and a sheet width of 794: (900 - 48) / 794 ≈
// 1.073, floored to 107 percent. The std::max with 1.0 keeps a zero-sized sheet from dividing by
// zero.
int zoomToFit(ZoomFit fit, const QSizeF& visible, const QSizeF& sheet)
{
    constexpr double margin = 2 * 24;
    double ratio = 1;
    switch (fit) {
    case ZoomFit::OnePage: ratio = (visible.height() - margin) / std::max(1.0, sheet.height()); break;
    case ZoomFit::MultiplePages: ratio = (visible.width() - margin) / std::max(1.0, 2 * sheet.width()); break;
    case ZoomFit::PageWidth: ratio = (visible.width() - margin) / std::max(1.0, sheet.width()); break;
    }
    // The clamp matches the spin box range, so a fit result can always be shown there unchanged.
    return std::clamp(int(std::floor(ratio * 100)), 10, 500);
}

ZoomDialog::ZoomDialog(int current, std::function<int(ZoomFit)> fit, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zoom"));
    setObjectName(QStringLiteral("zoomDialog"));
    auto* column = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("Zoom to"), this);
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(this);
    percent_ = new QSpinBox(this);
    percent_->setObjectName(QStringLiteral("zoomPercent"));
    percent_->setRange(10, 500);
    percent_->setSuffix(QStringLiteral("%"));
    // Only an exact preset match with the unclamped `current` checks a radio button at 134. Fit
    // buttons start unchecked.
    percent_->setValue(std::clamp(current, 10, 500));
    const struct {
        const char* label;
        int value;
        int fit;   // -1: a fixed percentage
    } choices[] = {{"&200%", 200, -1},     {"&150%", 150, -1},      {"1&00%", 100, -1},
                   {"&75%", 75, -1},       {"&50%", 50, -1},        {"&Page width", 0, int(ZoomFit::PageWidth)},
                   {"&Whole page", 0, int(ZoomFit::OnePage)}, {"&Many pages", 0, int(ZoomFit::MultiplePages)}};
    int i = 0;
    for (const auto& c : choices) {
        auto* radio = new QRadioButton(QString::fromUtf8(c.label), box);
        group->addButton(radio);
        radio->setChecked(c.fit < 0 && c.value == current);
        // The group is exclusive, so checking one button also emits toggled(false) for the
        // previous one. Only the newly checked button writes to the spin box.
        connect(radio, &QRadioButton::toggled, this, [this, c, fit](bool on) {
            if (on)
                percent_->setValue(c.fit < 0 ? c.value : fit(ZoomFit(c.fit)));
        });
        // Five presets fill rows 0–4 of column 0, and the three fit choices fill rows 0–2 of
        // column 1.
        grid->addWidget(radio, i % 5, i / 5);
        ++i;
    }
    column->addWidget(box);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("P&ercent (10–500):"), this);
    label->setBuddy(percent_);
    row->addWidget(label);
    row->addWidget(percent_);
    row->addStretch(1);
    column->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

int ZoomDialog::percent() const { return percent_->value(); }

} // namespace lekhora::word
