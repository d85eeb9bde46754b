/*
 * Builds the report's shared visual pieces as Qt widgets and maps each tone to an ink, a soft and
 * a border colour from the shell palette. The make* functions each return a new widget under the
 * given parent, styled with theme colours through style sheets, and passageFont builds the font
 * for the passage's words. Figure tiles and folded lists keep behaviour after creation: the tiles
 * re-grid on resize, and the folded list's toggle shows or hides its body.
 */
#include "typing/ui/reportstyle.h"

#include "host/ui/fonts.h"
#include "shell/ui/theme.h"

#include <QFrame>
#include <QResizeEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace lekhora::typing::ui {

ToneColors toneColors(Tone tone)
{
    // Each coloured tone maps to a dark shade for ink, a pale shade for backgrounds and a mid
    // shade for borders; Slate takes its 100 shade for the background rather than 50.
    switch (tone) {
    case Tone::Green: return {QColor(shell::palette::kGreen700), QColor(shell::palette::kGreen50), QColor(shell::palette::kGreen300)};
    case Tone::Red: return {QColor(shell::palette::kRed700), QColor(shell::palette::kRed50), QColor(shell::palette::kRed300)};
    case Tone::Amber: return {QColor(shell::palette::kAmber700), QColor(shell::palette::kAmber50), QColor(shell::palette::kAmber300)};
    case Tone::Orange: return {QColor(shell::palette::kOrange700), QColor(shell::palette::kOrange50), QColor(shell::palette::kOrange300)};
    case Tone::Rose: return {QColor(shell::palette::kRose700), QColor(shell::palette::kRose50), QColor(shell::palette::kRose300)};
    case Tone::Blue: return {QColor(shell::palette::kBlue700), QColor(shell::palette::kBlue50), QColor(shell::palette::kBlue300)};
    case Tone::Purple: return {QColor(shell::palette::kPurple700), QColor(shell::palette::kPurple50), QColor(shell::palette::kPurple300)};
    case Tone::Slate: return {QColor(shell::palette::kSlate700), QColor(shell::palette::kSlate100), QColor(shell::palette::kSlate300)};
    case Tone::Neutral: break;
    }
    // Neutral, and any value the switch does not list, falls back to the theme's text, surface and
    // line colours.
    return {QColor(shell::theme::kText), QColor(shell::theme::kSurface), QColor(shell::theme::kLine)};
}

// name() gives the colour as a #rrggbb string, which both style sheets and HTML accept.
QString toneInk(Tone tone) { return toneColors(tone).ink.name(); }
QString toneSoft(Tone tone) { return toneColors(tone).soft.name(); }
QString toneBorder(Tone tone) { return toneColors(tone).border.name(); }

QFont passageFont(const QStringList& families, bool hindi, qreal pointSize)
{
    // The generic names sans-serif and monospace are not real families, so they are dropped from
    // the stack; monospace survives only as the style hint below.
    QStringList stack;
    for (const QString& f : families)
        if (f != QLatin1String("sans-serif") && f != QLatin1String("monospace"))
            stack += f;
    // Devanagari fonts go after the given families, skipping any already listed, so the given
    // order keeps priority.
    if (hindi)
        for (const QString& f : host::devanagariFontStack())
            if (!stack.contains(f))
                stack += f;
    QFont font;
    // With no usable family the font keeps the default family. Example: families {X, monospace}
    // with hindi false give the stack {X} and a monospace hint.
    if (!stack.isEmpty())
        font.setFamilies(stack);
    font.setStyleHint(families.contains(QLatin1String("monospace")) ? QFont::Monospace : QFont::SansSerif);
    // A point size of zero or below leaves the default size.
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

QFrame* makePanel(const QString& title, QWidget* parent, QVBoxLayout** layout, const QString& objectName)
{
    auto* panel = new QFrame(parent);
    // The style sheet is scoped by object name, so the card's border and rounding do not spread to
    // child frames such as labels; an empty name falls back to reportPanel.
    panel->setObjectName(objectName.isEmpty() ? QStringLiteral("reportPanel") : objectName);
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
                             .arg(panel->objectName(), QLatin1String(shell::theme::kSurface),
                                  QLatin1String(shell::theme::kLine)));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 14, 18, 16);
    column->setSpacing(10);
    // An empty title adds no heading, leaving a bare card for a widget that draws its own.
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, panel);
        heading->setObjectName(QStringLiteral("panelTitle"));
        QFont f = heading->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        heading->setFont(f);
        heading->setWordWrap(true);
        heading->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kText)));
        column->addWidget(heading);
    }
    // The layout out-parameter is optional; a caller passing null still gets the panel.
    if (layout)
        *layout = column;
    return panel;
}

QLabel* makeOverline(const QString& text, QWidget* parent)
{
    // Only the shown text is upper-cased; the accessible name keeps the original casing.
    auto* label = new QLabel(text.toUpper(), parent);
    label->setObjectName(QStringLiteral("overline"));
    label->setAccessibleName(text);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 106);
    label->setFont(f);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
    return label;
}

QLabel* makeParagraph(const QString& text, QWidget* parent, const QString& objectName)
{
    auto* label = new QLabel(text, parent);
    // Plain text format shows markup characters literally, so text from the model cannot turn into
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kText)));
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

QLabel* makeRichParagraph(const RichLine& line, QWidget* parent, const QString& objectName)
{
    QString html;
    // Each span is escaped before any tag is added, so the only markup is the <b> tags this loop
    // writes.
    for (const TextSpan& span : line)
        html += span.bold ? QString(QStringLiteral("<b>") + escaped(span.text) + QStringLiteral("</b>")) : escaped(span.text);
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleName(plainText(line));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kText)));
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

namespace {

// Tiles that reflow into as many columns as the width allows.
class FigureTiles : public QWidget {
public:
    // Each figure becomes a bordered tile with a muted label above a larger bold value; tiles_
    // keeps them in order so arrange can re-place them.
    FigureTiles(const std::vector<Figure>& figures, QWidget* parent) : QWidget(parent)
    {
        grid_ = new QGridLayout(this);
        grid_->setContentsMargins(0, 0, 0, 0);
        grid_->setSpacing(8);
        for (const Figure& f : figures) {
            auto* tile = new QFrame(this);
            tile->setObjectName(QStringLiteral("figureTile"));
            tile->setStyleSheet(shell::theme::sheet(QStringLiteral("QFrame#figureTile { background: @page; border: 1px solid %1; "
                                               "border-radius: 8px; }")
                                    .arg(QLatin1String(shell::theme::kLine))));
            auto* column = new QVBoxLayout(tile);
            column->setContentsMargins(10, 6, 10, 8);
            column->setSpacing(2);
            auto* label = new QLabel(f.label, tile);
            label->setObjectName(QStringLiteral("figureLabel"));
            label->setWordWrap(true);
            label->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(QLatin1String(shell::theme::kMuted)));
            auto* value = new QLabel(f.value, tile);
            value->setObjectName(QStringLiteral("figureValue"));
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            QFont vf = value->font();
            vf.setBold(true);
            vf.setPointSizeF(vf.pointSizeF() * 1.15);
            value->setFont(vf);
            value->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(QLatin1String(shell::theme::kText)));
            column->addWidget(label);
            column->addWidget(value);
            // The tile reads as one item to assistive tools, label and value joined by a colon.
            tile->setAccessibleName(f.label + QStringLiteral(": ") + f.value);
            tiles_.push_back(tile);
        }
        // Four columns until the first resize picks the count that fits the width.
        arrange(4);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // One column per 150 pixels, between one and five: a width of 620 gives 4, 320 gives 2,
        // and 100 still gives 1. The grid is rebuilt only when the count changes.
        const int columns = std::clamp(width() / 150, 1, 5);
        if (columns != columns_)
            arrange(columns);
    }

private:
    void arrange(int columns)
    {
        columns_ = columns;
        // All tiles are taken out, then placed again row by row: tile i goes to row i / columns,
        // column i % columns.
        for (QFrame* t : tiles_)
            grid_->removeWidget(t);
        for (int i = 0; i < int(tiles_.size()); ++i)
            grid_->addWidget(tiles_[size_t(i)], i / columns, i % columns);
        // All five possible columns are set, so a column unused at the current count keeps no
        // stretch from an earlier arrangement.
        for (int c = 0; c < 5; ++c)
            grid_->setColumnStretch(c, c < columns ? 1 : 0);
        // Spare height (beside a taller neighbour) goes below the tiles, not into them.
        const int rows = (int(tiles_.size()) + columns - 1) / columns;
        // rows is the count rounded up: 7 tiles in 3 columns give 3 rows, and the empty row 3
        // takes the stretch. The loop reaches the tile count, the most rows a single column needs,
        // to clear stretch left by an earlier arrangement.
        for (int r = 0; r <= int(tiles_.size()); ++r)
            grid_->setRowStretch(r, r == rows ? 1 : 0);
    }

    QGridLayout* grid_ = nullptr;
    std::vector<QFrame*> tiles_;
    int columns_ = 0;
};

} // namespace

QWidget* makeFigureTiles(const std::vector<Figure>& figures, QWidget* parent, const QString& objectName)
{
    auto* tiles = new FigureTiles(figures, parent);
    if (!objectName.isEmpty())
        tiles->setObjectName(objectName);
    return tiles;
}

QFrame* makeFigureBox(const FigureBox& box, QWidget* parent)
{
    const ToneColors c = toneColors(box.tone);
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("figureBox"));
    // The second rule gives the box's labels no border or background of their own, so the tinted
    // box shows through them.
    frame->setStyleSheet(QStringLiteral("QFrame#figureBox { background: %1; border: 1px solid %2; border-radius: 10px; }"
                                        "QFrame#figureBox QLabel { border: none; background: transparent; }")
                             .arg(c.soft.name(), c.border.name()));
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 8, 12, 10);
    column->setSpacing(4);
    // The heading joins title and total, such as Errors: 5, in the tone's ink colour; the same
    // text is the box's accessible name.
    auto* head = new QLabel(box.title + QStringLiteral(": ") + box.total, frame);
    head->setObjectName(QStringLiteral("boxTitle"));
    QFont hf = head->font();
    hf.setBold(true);
    head->setFont(hf);
    head->setStyleSheet(QStringLiteral("color: %1;").arg(c.ink.name()));
    column->addWidget(head);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    int row = 0;
    for (const Figure& f : box.figures) {
        auto* label = new QLabel(f.label, frame);
        auto* value = new QLabel(f.value, frame);
        // Values are right-aligned in the second column so figures of different widths line up.
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont vf = value->font();
        vf.setBold(true);
        value->setFont(vf);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kText)));
        value->setStyleSheet(QStringLiteral("color: %1;").arg(c.ink.name()));
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    column->addLayout(grid);
    // The stretch keeps the content at the top when the box is laid out beside a taller neighbour.
    column->addStretch(1);
    frame->setAccessibleName(box.title + QStringLiteral(": ") + box.total);
    return frame;
}

QWidget* makeFoldedList(const QString& title, const QStringList& lines, QWidget* parent, const QString& objectName)
{
    auto* holder = new QWidget(parent);
    if (!objectName.isEmpty())
        holder->setObjectName(objectName);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* toggle = new QToolButton(holder);
    toggle->setObjectName(QStringLiteral("foldToggle"));
    // A lone & in a button's text marks a keyboard shortcut, so each one is doubled to show
    // literally; the accessible name keeps the title as it is.
    toggle->setText(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    toggle->setAccessibleName(title);
    toggle->setCheckable(true);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toggle->setArrowType(Qt::RightArrow);
    toggle->setAutoRaise(true);
    toggle->setCursor(Qt::PointingHandCursor);
    QFont tf = toggle->font();
    tf.setBold(true);
    toggle->setFont(tf);
    auto* body = new QWidget(holder);
    body->setObjectName(QStringLiteral("foldBody"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(22, 0, 0, 0);
    bodyColumn->setSpacing(4);
    // Each line becomes a plain-text paragraph with a bullet, indented past the arrow by the
    // body's left margin.
    for (const QString& line : lines)
        bodyColumn->addWidget(makeParagraph(QStringLiteral("• ") + line, body));
    // The list starts folded; from then on the toggle's checked state drives both the arrow
    // direction and the body's visibility.
    body->setVisible(false);
    QObject::connect(toggle, &QToolButton::toggled, body, [toggle, body](bool open) {
        toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(open);
    });
    column->addWidget(toggle, 0, Qt::AlignLeft);
    column->addWidget(body);
    return holder;
}

} // namespace lekhora::typing::ui
