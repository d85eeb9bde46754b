#pragma once

// Small widget makers shared by the parts of the dictation screen, in the stenography section's
// colours.

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace lekhora::steno::ui {

// A number as the intro's figures show it: no trailing zeros ("80", "7.5").
QString figureNumber(double value);
// A plain-text, word-wrapping label.
QLabel* makeDictationLabel(const QString& text, const QString& objectName, QWidget* parent);
// A bold label `scale` times the usual size.
QLabel* makeDictationFigure(const QString& text, const QString& objectName, double scale, QWidget* parent);
// A white card with a rounded border, as the side cards.
QFrame* makeDictationCard(const QString& objectName, QWidget* parent);
// A button of the second rank beside the section's filled ones: outlined in the section's ink.
QPushButton* makeOutlinedButton(const QString& text, QWidget* parent);
// Makes a stack as tall as the page it shows, not as its tallest page; call after each change
// of page.
void fitToCurrentPage(QStackedWidget* stack);

} // namespace lekhora::steno::ui
