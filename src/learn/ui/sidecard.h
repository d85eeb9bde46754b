#pragma once

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace lekhora::learn::ui {

// The white, rounded cards of the side column.
void styleSideCard(QFrame* card, const QString& background = QStringLiteral("#ffffff"),
                   const QString& border = QStringLiteral("#e2e8f0"));
// A card's heading: small, bold, upper-case look.
QLabel* makeCardTitle(const QString& text, QWidget* parent);

} // namespace lekhora::learn::ui
