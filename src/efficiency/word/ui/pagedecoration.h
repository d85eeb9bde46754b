#pragma once

// The page painter's layers under and over the text of every sheet: the page colour, the text
// watermark (diagonal or horizontal, its font, size, colour and transparency) and the page border
// (a line of a width, style and colour at a distance from the page edge or around the text, on
// all sides or the ones listed), read from the document's page layout.

#include "efficiency/word/structureddocument.h"

#include <QColor>
#include <QMarginsF>
#include <QRectF>
#include <QStringList>

#include <optional>

class QPainter;

namespace lekhora::word {

struct PageBorder {
    double width = 1;                 // pixels
    QString style = QStringLiteral("solid");   // solid, dotted, dashed, double, wave, doubleWave
    QColor colour = Qt::black;
    bool fromText = false;            // distances measured from the text instead of the page edge
    QMarginsF gap{32, 32, 32, 32};    // pixels (24 pt from the edge, 4 pt from the text)
    bool aroundHeader = true;
    bool aroundFooter = true;
    QStringList sides{QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"), QStringLiteral("left")};
};

struct PageDecoration {
    QColor background = Qt::white;
    std::optional<PageBorder> border;
    QString watermark;
    QString watermarkFont = QStringLiteral("Calibri");
    double watermarkPoints = 0;       // 0: sized to the sheet
    QColor watermarkColour{0xc0, 0xc0, 0xc0};
    bool semitransparent = true;
    bool diagonal = true;
};

// A page border string ("3px double #1F3864 measure:text gap:4,4,4,4 sides:top,bottom"); nothing
// when it cannot be read.
std::optional<PageBorder> parsePageBorder(const QString& text);
PageDecoration pageDecoration(const PageLayout& layout);

// Under the text: the page colour and the watermark.
void paintSheetUnder(QPainter& p, const QRectF& sheet, const PageDecoration& d);
// Over the page colour: the border, around the sheet's edge or its text (`body`, widened to the
// header and footer bands unless they are left out).
void paintSheetBorder(QPainter& p, const QRectF& sheet, const QRectF& body, const QRectF& bands, const PageDecoration& d);

} // namespace lekhora::word
