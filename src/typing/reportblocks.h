#pragma once

// The small building blocks the result report is made of — lines with bold parts, labelled
// figures, boxes of figures with a total, tones — shared by the report's panels, its screen, its
// printed form and its JSON form.

#include <QString>

#include <vector>

namespace lekhora::typing {

// Colours of the report's banners, boxes, cards and highlighted rows, by meaning.
enum class Tone { Neutral, Green, Red, Amber, Orange, Rose, Blue, Purple, Slate };

// "neutral", "green", "red", … (JSON and style names).
QString toneName(Tone tone);

// A piece of a line; bold pieces are the terms a sentence explains ("KDPH", "Gross WPM:").
struct TextSpan {
    QString text;
    bool bold = false;

    bool operator==(const TextSpan&) const = default;
};

using RichLine = std::vector<TextSpan>;

// The line's text without its emphasis.
QString plainText(const RichLine& line);

// One labelled figure of a panel: "Net Speed (WPM)" / "42 WPM".
struct Figure {
    QString label;
    QString value;

    bool operator==(const Figure&) const = default;
};

// A box of figures under a title with its total: "Full mistakes" 3 — Omissions 1, …
struct FigureBox {
    QString title;
    QString total;
    Tone tone = Tone::Neutral;
    std::vector<Figure> figures;

    bool operator==(const FigureBox&) const = default;
};

// The value of the figure with this label, or an empty text.
QString figureValue(const std::vector<Figure>& figures, const QString& label);

} // namespace lekhora::typing
