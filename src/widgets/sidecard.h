#pragma once

#include "shell/ui/theme.h"

#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace lekhora::widgets {

// The white, rounded cards of the side column.
void styleSideCard(QFrame* card, const QString& background = QLatin1String(shell::theme::kSurface),
                   const QString& border = QLatin1String(shell::theme::kLine));
// A card's heading: small, bold, upper-case look.
QLabel* makeCardTitle(const QString& text, QWidget* parent);

} // namespace lekhora::widgets
