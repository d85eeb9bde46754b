#pragma once

#include "shell/section.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace lekhora::shell {

// A compiled-in line icon (":/icons/<name>.svg", drawn in black) in the given colour, `size`
// logical pixels square, sharp on high-density screens.
QPixmap tintedIcon(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 1.0);
QIcon tintedIconSet(const QString& name, const QColor& color, int size);

// The section's icon in its accent colour (or the colour given).
QPixmap sectionIcon(Section section, int size, qreal devicePixelRatio = 1.0);
QPixmap sectionIcon(Section section, int size, const QColor& color, qreal devicePixelRatio);

// The logo at `size` logical pixels.
QPixmap logoPixmap(int size, qreal devicePixelRatio = 1.0);

} // namespace lekhora::shell
