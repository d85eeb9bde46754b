/*
 * Styles a frame as a rounded side card through a style sheet scoped by the frame's object name,
 * and builds bold card titles.
 */
#include "widgets/sidecard.h"

#include <QFrame>
#include <QLabel>

namespace lekhora::widgets {

void styleSideCard(QFrame* card, const QString& background, const QString& border)
{
    // The style sheet selects the card by its object name, so an unnamed card is given one; a name
    // that is already set is kept and used as the selector.
    if (card->objectName().isEmpty())
        card->setObjectName(QStringLiteral("sideCard"));
    card->setFrameShape(QFrame::NoFrame);
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"
                                       "#%1 QLabel, #%1 QCheckBox { background: transparent; color: %4; }")
                            .arg(card->objectName(), background, border, QLatin1String(shell::theme::kText)));
}

QLabel* makeCardTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("cardTitle"));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace lekhora::widgets
