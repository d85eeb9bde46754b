#pragma once

// Paragraph border strings (`border` of a block): a keyword ("all", "outside", sides such as
// "top,bottom"), a line followed by " sides:" and its sides, or a line alone for all four sides.
// A line is "<width>px <style> <colour>" with the colour as "#RRGGBB" or "rgb(r, g, b)".

#include <QString>
#include <QStringList>

namespace lekhora::word {

inline const char* const kDefaultBorderLine = "1px solid #0E7490";

// The four sides in written order.
const QStringList& sideOrder();

struct ParagraphBorder {
    QString line = QString::fromLatin1(kDefaultBorderLine);
    QStringList sides;   // in the order top, right, bottom, left
};
ParagraphBorder parseBorder(const QString& text);

// The parts of a line; defaults (1 px, solid, 0E7490) for what cannot be read.
struct BorderLine {
    int width = 1;
    QString style = QStringLiteral("solid");   // solid, dotted, dashed, double
    int red = 0x0E, green = 0x74, blue = 0x90;
};
BorderLine parseBorderLine(const QString& line);

} // namespace lekhora::word
