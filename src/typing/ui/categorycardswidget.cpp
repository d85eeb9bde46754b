/*
 * Shows category cards as tinted tiles in a grid whose column count follows the widget's width.
 * The constructor builds every tile once and keeps it in cards_; arrange only moves the tiles
 * between grid cells, so a resize never rebuilds them. The grid starts at 4 columns and is
 * arranged again on resize only when the count changes.
 */
#include "typing/ui/categorycardswidget.h"

#include "shell/ui/theme.h"
#include "typing/ui/reportstyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace lekhora::typing::ui {

CategoryCardsWidget::CategoryCardsWidget(const std::vector<CategoryCard>& cards, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("categoryCards"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    for (const CategoryCard& c : cards) {
        auto* card = new QFrame(this);
        card->setObjectName(QStringLiteral("categoryCard"));
        card->setStyleSheet(QStringLiteral("QFrame#categoryCard { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                           "QFrame#categoryCard QLabel { border: none; background: transparent; }")
                                .arg(toneSoft(c.tone), toneBorder(c.tone)));
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(10, 6, 10, 8);
        column->setSpacing(0);
        auto* label = new QLabel(c.label, card);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(toneInk(c.tone)));
        auto* count = new QLabel(QString::number(c.count), card);
        QFont cf = count->font();
        cf.setBold(true);
        cf.setPointSizeF(cf.pointSizeF() * 1.5);
        count->setFont(cf);
        count->setStyleSheet(QStringLiteral("color: %1;").arg(toneInk(c.tone)));
        auto* penalty = new QLabel(c.penaltyText(), card);
        penalty->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @muted;")));
        column->addWidget(label);
        column->addWidget(count);
        column->addWidget(penalty);
        // The accessible name joins label, count and penalty text so the tile is read as one item.
        card->setAccessibleName(c.label + QStringLiteral(": ") + QString::number(c.count) + QStringLiteral(", ")
                                + c.penaltyText());
        cards_.push_back(card);
    }
    // 4 columns until the first resize gives a real width.
    arrange(4);
}

void CategoryCardsWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // One column per 130 px, kept between 2 and 8: width 600 gives 4, width 200 gives 1 and is
    // raised to 2, width 1300 gives 10 and is cut to 8.
    const int columns = std::clamp(width() / 130, 2, 8);
    if (columns != columns_)
        arrange(columns);
}

void CategoryCardsWidget::arrange(int columns)
{
    columns_ = columns;
    // Relies on the layout installed in the constructor being the grid.
    auto* grid = static_cast<QGridLayout*>(layout());
    for (QWidget* c : cards_)
        grid->removeWidget(c);
    for (int i = 0; i < int(cards_.size()); ++i)
        grid->addWidget(cards_[size_t(i)], i / columns, i % columns);
    // Stretch is reset for all 8 possible columns, so columns left empty after a narrower
    // arrangement get 0.
    for (int c = 0; c < 8; ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
}

} // namespace lekhora::typing::ui
