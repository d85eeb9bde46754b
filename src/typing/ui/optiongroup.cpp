/*
 * Builds a labelled set of push buttons, one per option, that act as a single choice. A click
 * emits chosen with that option's value unless the group is locked, but it does not move the mark;
 * only setCurrent moves it. refresh rewrites the title, the "●"/"○" marks, the enabled state and
 * the chosen style. reflow spreads the buttons over as many columns as fit, at construction and on
 * every resize.
 */
#include "typing/ui/optiongroup.h"

#include "shell/ui/theme.h"
#include "typing/ui/gridreflow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace lekhora::typing::ui {
namespace {

// A 10-pixel antialiased circle in the option's colour with a fixed grey outline, inset one pixel
// in a transparent 12-pixel pixmap so the 1-pixel pen is not cut off at the edge.
QIcon dotIcon(const QColor& colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x94, 0xa3, 0xb8), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 10, 10));
    return QIcon(pixmap);
}

} // namespace

OptionGroup::OptionGroup(const QString& label, const QList<Option>& options, int columns, QWidget* parent)
    : QWidget(parent)
    , label_(label)
    , options_(options)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    title_ = new QLabel(this);
    title_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @ink; font-weight: 600;")));
    title_->setWordWrap(true);
    column->addWidget(title_);
    grid_ = new QGridLayout;
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(4);
    // A columns argument of zero or less still gives one column.
    maxColumns_ = std::max(1, columns);
    for (int i = 0; i < options.size(); ++i) {
        auto* b = new QPushButton(this);
        // The Ignored horizontal policy lets the grid narrow buttons below their text width, while
        // the 40-pixel minimum keeps each one clickable.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setMinimumWidth(40);
        b->setCursor(Qt::PointingHandCursor);
        // Tab focus only, so a mouse click does not move focus onto the button.
        b->setFocusPolicy(Qt::TabFocus);
        if (options[i].dot.isValid())
            b->setIcon(dotIcon(options[i].dot));
        b->setStyleSheet(shell::theme::sheet(QStringLiteral(
            "QPushButton { text-align: left; padding: 3px 6px; border: 1px solid @line; border-radius: 6px;"
            " background: @surface; color: @text; }"
            "QPushButton[chosen=\"true\"] { background: @blue50; border-color: @blue300; font-weight: 600; }"
            "QPushButton:hover { border-color: @faint; }"
            "QPushButton:focus { border: 2px solid @blue500; }"
            "QPushButton:disabled { color: @faint; background: @page; }")));
        // The value is copied into the lambda, so each button emits its own option's value.
        const QString value = options[i].value;
        connect(b, &QPushButton::clicked, this, [this, value] {
            // The locked state is checked when the click happens, not when the connection is made.
            if (!locked_)
                Q_EMIT chosen(value);
        });
        buttons_ << b;
    }
    column->addLayout(grid_);
    // refresh runs first, so reflow works with buttons that already carry their marked text.
    refresh();
    reflow();
}

void OptionGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reflow();
}

void OptionGroup::reflow()
{
    QList<QWidget*> widgets(buttons_.begin(), buttons_.end());
    // Room for the chosen mark's bolder text as well.
    const int columns = fittingColumns(widgets, width() - 8, grid_->horizontalSpacing(), maxColumns_);
    // An unchanged column count skips re-placing; shownColumns_ starts at 0, so the first call
    // always places the buttons.
    if (columns == shownColumns_)
        return;
    shownColumns_ = columns;
    placeInColumns(grid_, widgets, columns);
    updateGeometry();
}

void OptionGroup::setCurrent(const QString& value)
{
    if (value == current_)
        return;
    current_ = value;
    refresh();
}

void OptionGroup::setLocked(bool locked, const QString& note)
{
    locked_ = locked;
    // The note is kept only while the group is locked; unlocking clears it.
    note_ = locked ? note : QString();
    refresh();
}

QString OptionGroup::labelText() const
{
    return title_->text();
}

QPushButton* OptionGroup::button(const QString& value) const
{
    // Returns the button of the first option with that value, or nullptr when no option has it.
    for (int i = 0; i < options_.size(); ++i)
        if (options_[i].value == value)
            return buttons_[i];
    return nullptr;
}

QStringList OptionGroup::optionTexts() const
{
    QStringList texts;
    for (QPushButton* b : buttons_)
        texts << b->text();
    return texts;
}

void OptionGroup::refresh()
{
    title_->setText(label_ + note_);
    for (int i = 0; i < options_.size(); ++i) {
        const bool chosen = options_[i].value == current_;
        QPushButton* b = buttons_[i];
        // The mark is part of the button text, so optionTexts returns the texts with their "●" or
        // "○".
        b->setText((chosen ? QStringLiteral("● ") : QStringLiteral("○ ")) + options_[i].text);
        b->setEnabled(!locked_);
        // The chosen property feeds the [chosen="true"] style rule; a property change alone does
        // not restyle the button, so unpolish and polish force it, and only when the value
        // actually changes.
        if (b->property("chosen").toBool() != chosen) {
            b->setProperty("chosen", chosen);
            b->style()->unpolish(b);
            b->style()->polish(b);
        }
    }
}

} // namespace lekhora::typing::ui
