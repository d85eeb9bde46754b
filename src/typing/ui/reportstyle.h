#pragma once

// The look shared by the result report's panels: colours by tone, the font of the passage's
// words, and the small building blocks — panels, figure tiles, boxes, lines with bold terms and
// folded lists.

#include "typing/reportblocks.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace lekhora::typing::ui {

struct ToneColors {
    QColor ink;     // text and strong borders
    QColor soft;    // backgrounds
    QColor border;  // light borders
};

ToneColors toneColors(Tone tone);
// "#15803d" and the like, for style sheets and printed HTML.
QString toneInk(Tone tone);
QString toneSoft(Tone tone);
QString toneBorder(Tone tone);

// The font of the passage's words: the given families in order, followed by the Devanagari
// fonts installed on this computer when the text is Hindi, so that a missing first choice still
// draws Devanagari.
QFont passageFont(const QStringList& families, bool hindi, qreal pointSize = 0);

// A white card with a rounded border and, when given, a bold title; children go into the
// returned layout.
QFrame* makePanel(const QString& title, QWidget* parent, QVBoxLayout** layout, const QString& objectName = {});
// A muted, small, upper-case line above a title ("Official RSSB marking scheme · …").
QLabel* makeOverline(const QString& text, QWidget* parent);
// A paragraph that wraps.
QLabel* makeParagraph(const QString& text, QWidget* parent, const QString& objectName = {});
// A paragraph with its bold pieces.
QLabel* makeRichParagraph(const RichLine& line, QWidget* parent, const QString& objectName = {});
// Tiles of labelled figures, wrapping into as many columns as fit.
QWidget* makeFigureTiles(const std::vector<Figure>& figures, QWidget* parent, const QString& objectName = {});
// A coloured box: its title with the total, then its figures.
QFrame* makeFigureBox(const FigureBox& box, QWidget* parent);
// A folded list: a button with the title and an arrow that shows or hides the lines.
QWidget* makeFoldedList(const QString& title, const QStringList& lines, QWidget* parent, const QString& objectName = {});

// Text escaped for a rich-text label.
QString escaped(const QString& text);

} // namespace lekhora::typing::ui
