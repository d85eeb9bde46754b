/*
 * Builds the "Speed Details" panel from a SpeedPanel. The title row holds one checkable button per
 * speed unit, and each button is paired by index with a page of figure tiles in a QStackedWidget.
 * The exclusive button group keeps one unit checked, and setUnitIndex moves the checked button and
 * the shown page together. Below the figures come the accuracy note, the overview tiles, the full
 * and half mistake boxes side by side, the mistakes line and the muted notes.
 */
#include "typing/ui/speedpanelwidget.h"

#include "shell/ui/theme.h"
#include "typing/ui/reportstyle.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

SpeedPanelWidget::SpeedPanelWidget(const SpeedPanel& panel, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("speedPanel"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    QFrame* frame = makePanel(QString(), this, &column, QStringLiteral("speedPanelFrame"));
    outer->addWidget(frame);

    auto* head = new QHBoxLayout;
    auto* title = new QLabel(panel.title, frame);
    title->setObjectName(QStringLiteral("panelTitle"));
    QFont f = title->font();
    f.setBold(true);
    // The title is bold and 1.2 times the label's default size.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("border: none;"));
    head->addWidget(title, 1);
    switch_ = new QButtonGroup(this);
    // Exclusive, so checking one unit unchecks the others.
    switch_->setExclusive(true);
    figures_ = new QStackedWidget(frame);
    // The loop index is both the button's id in the group and its page's index in the stack,
    // because both are added in the same order. The second unit gets id 1 and page 1.
    for (int i = 0; i < int(panel.units.size()); ++i) {
        const SpeedUnitFigures& unit = panel.units[size_t(i)];
        auto* button = new QPushButton(unit.unit, frame);
        // The object name is "unit-" followed by the unit's text, so a unit "WPM" gives
        // "unit-WPM".
        button->setObjectName(QStringLiteral("unit-") + unit.unit);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setToolTip(QStringLiteral("Show speeds in ") + unit.unit);
        button->setStyleSheet(shell::theme::sheet(QStringLiteral(
            "QPushButton { border: 1px solid @border; background: white; padding: 4px 12px; border-radius: 6px; }"
            "QPushButton:checked { background: @text; color: white; border-color: @text; }")));
        switch_->addButton(button, i);
        head->addWidget(button);
        // Each unit's page holds only its own figure tiles; the rest of the panel is shared by all
        // units.
        figures_->addWidget(makeFigureTiles(unit.figures, figures_, QStringLiteral("speedFigures-") + unit.unit));
    }
    column->addLayout(head);
    column->addWidget(figures_);
    column->addWidget(makeRichParagraph(panel.accuracyNote, frame, QStringLiteral("accuracyNote")));

    auto* overview = new QLabel(panel.overviewTitle, frame);
    QFont of = overview->font();
    of.setBold(true);
    overview->setFont(of);
    overview->setStyleSheet(QStringLiteral("border: none;"));
    column->addWidget(overview);
    column->addWidget(makeFigureTiles(panel.overview, frame, QStringLiteral("overviewFigures")));
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(10);
    // Equal stretch factors give the two mistake boxes equal widths.
    boxes->addWidget(makeFigureBox(panel.fullMistakes, frame), 1);
    boxes->addWidget(makeFigureBox(panel.halfMistakes, frame), 1);
    column->addLayout(boxes);
    QLabel* line = makeParagraph(panel.mistakesLine, frame, QStringLiteral("mistakesLine"));
    line->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(QLatin1String(shell::theme::kMuted)));
    column->addWidget(line);
    for (const RichLine& note : panel.notes) {
        QLabel* label = makeRichParagraph(note, frame, QStringLiteral("speedNote"));
        label->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(QLatin1String(shell::theme::kMuted)));
        column->addWidget(label);
    }

    // Clicks go through setUnitIndex, the same path as a change made in code, so the button and
    // the page cannot drift apart.
    connect(switch_, &QButtonGroup::idClicked, this, [this](int id) { setUnitIndex(id); });
    // The panel opens on the first unit.
    setUnitIndex(0);
}

// The current unit is read from the stack, not from the buttons.
int SpeedPanelWidget::unitIndex() const { return figures_->currentIndex(); }

void SpeedPanelWidget::setUnitIndex(int index)
{
    // button() returns null for an id no button has, so only an existing button is checked.
    if (QAbstractButton* b = switch_->button(index))
        b->setChecked(true);
    figures_->setCurrentIndex(index);
}

} // namespace lekhora::typing::ui
