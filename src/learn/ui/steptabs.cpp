/*
 * Draws the learn screen's step selector: four custom-painted checkable buttons for steps 1 to 4,
 * in a grid that switches from one row of four to two rows of two below 600 px width. StepTabs
 * keeps the current step, checks only its tab in setCurrent and emits stepChosen on any tab click.
 * Each StepTab paints its box, numbered circle and wrapped name from its checked, hover and focus
 * state.
 */
#include "learn/ui/steptabs.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QResizeEvent>
#include <QPainter>
#include <QPainterPath>

namespace lekhora::learn::ui {
namespace {

const QColor kAccent(0x7c, 0x3a, 0xed);
const QColor kSoft(0xf5, 0xf3, 0xff);
const QColor kBorder(0xdd, 0xd6, 0xfe);
const QColor kInk(0x5b, 0x21, 0xb6);
const QColor kText(0x0f, 0x17, 0x2a);
const QColor kMuted(0x47, 0x55, 0x69);
const QColor kLine(0xe2, 0xe8, 0xf0);

} // namespace

StepTab::StepTab(LearnStep step, QWidget* parent)
    : QAbstractButton(parent)
    , step_(step)
{
    // The enum value is the displayed number and feeds the object name and tool tip, so step 2
    // becomes 'stepTab2' with the hint 'Alt+2'.
    const int number = static_cast<int>(step);
    setText(learnStepName(step));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("stepTab%1").arg(number));
    setAccessibleName(QStringLiteral("Step %1: %2").arg(number).arg(text()));
    setToolTip(QStringLiteral("Step %1: %2 (Alt+%1)").arg(number).arg(text()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize StepTab::sizeHint() const
{
    const QFontMetrics fm(font());
    // The 56 px beside the text covers the badge and padding; the height fits two text lines plus
    // 12 px, never under 44.
    return {fm.horizontalAdvance(text()) + 56, std::max(44, fm.height() * 2 + 12)};
}

QSize StepTab::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {96, std::max(44, fm.height() * 2 + 12)};
}

void StepTab::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void StepTab::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void StepTab::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath path;
    path.addRoundedRect(box, 10, 10);
    const bool current = isChecked();
    // The current tab is soft violet whatever the hover state; otherwise hovering gives pale grey
    // instead of white.
    p.fillPath(path, current ? kSoft : (hovered_ ? QColor(0xf8, 0xfa, 0xfc) : QColor(Qt::white)));
    p.setPen(QPen(current || hasFocus() ? kAccent : kLine, current || hasFocus() ? 2 : 1));
    p.drawPath(path);

    const qreal circle = 24;
    const QRectF badge(box.left() + 10, box.center().y() - circle / 2, circle, circle);
    p.setPen(Qt::NoPen);
    p.setBrush(current ? kAccent : kBorder);
    p.drawEllipse(badge);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(current ? QColor(Qt::white) : kInk);
    p.drawText(badge, Qt::AlignCenter, QString::number(static_cast<int>(step_)));

    // The name starts 42 px into the box, 8 px past the badge's right edge at 34 px.
    const QRectF label = box.adjusted(circle + 18, 2, -6, -2);
    QFont f = font();
    f.setBold(current);
    p.setFont(f);
    p.setPen(current ? kText : kMuted);
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
}

StepTabs::StepTabs(QWidget* parent)
    : QWidget(parent)
{
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(8);
    for (int i = 0; i < 4; ++i) {
        // Tab index i holds step i + 1, which tab() undoes with step - 1.
        auto* tab = new StepTab(static_cast<LearnStep>(i + 1), this);
        tabs_[static_cast<size_t>(i)] = tab;
        // A click toggles the checkable tab. Re-checking it when it is the current step stops the
        // current tab from being unchecked. Another clicked tab keeps the check the click gave it
        // until setCurrent runs.
        connect(tab, &QAbstractButton::clicked, this, [this, tab] {
            // A click on the current tab keeps it pressed.
            tab->setChecked(tab->step() == current_ || tab->isChecked());
            Q_EMIT stepChosen(tab->step());
        });
    }
    // twoRows_ starts at -1, so this first arrange is never skipped and the tabs enter the grid
    // before any resize.
    arrange(false);
    setCurrent(LearnStep::Instructions);
}

void StepTabs::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Four tabs in a row need room for their names; a narrow column gets two rows of two.
    arrange(event->size().width() < 600);
}

void StepTabs::arrange(bool twoRows)
{
    if (int(twoRows) == twoRows_)
        return;
    twoRows_ = int(twoRows);
    for (StepTab* tab : tabs_)
        grid_->removeWidget(tab);
    for (int i = 0; i < 4; ++i) {
        // In two rows, tab i goes to row i / 2 and column i % 2, so step 3 lands at row 1, column
        // 0.
        if (twoRows)
            grid_->addWidget(tabs_[static_cast<size_t>(i)], i / 2, i % 2);
        else
            grid_->addWidget(tabs_[static_cast<size_t>(i)], 0, i);
    }
    // Only the columns in use stretch: two in two-row mode and four otherwise, so empty columns
    // take no width.
    for (int c = 0; c < 4; ++c)
        grid_->setColumnStretch(c, c < (twoRows ? 2 : 4) ? 1 : 0);
}

void StepTabs::setCurrent(LearnStep step)
{
    current_ = step;
    for (StepTab* tab : tabs_)
        tab->setChecked(tab->step() == step);
}

} // namespace lekhora::learn::ui
