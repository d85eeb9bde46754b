/*
 * Measures and paints a single word of the result views, and wraps that painting in two widgets.
 * entryWordGeometry lays the parts out from left to right (the word, then the spacing badge, then
 * the expected word in brackets), and paintEntryWord draws into exactly those rectangles, so both
 * must use the same fonts: the status font for the word, a smaller bold font for the badge, and
 * the plain font for the bracketed word. EntryWordText and EntryWordButton compute the geometry
 * once in their constructors and return its size as a fixed size hint. The button adds a hover
 * box, a focus ring and a tooltip that changes when the pointer is over the badge.
 */
#include "shell/palette.h"
#include "typing/ui/entryword.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace lekhora::typing::ui {

namespace {

// Padding around the drawn word and the gap before the bracketed expected word, in pixels.
constexpr int kPadX = 2;
constexpr int kPadY = 2;
constexpr int kGap = 4;

// How a status is drawn; an invalid QColor for background or border means that part is not drawn.
struct Look {
    QColor text;
    bool bold = false;
    QColor background;  // invalid: none
    QColor border;      // invalid: none
    bool strike = false;
    bool wavy = false;
    bool dotted = false;
};

// Maps each status to its colours and decorations; fields not set keep their defaults: not bold,
// no box, no lines.
Look lookOf(EntryStatus status)
{
    Look look;
    switch (status) {
    case EntryStatus::Correct: look.text = QColor(shell::palette::kGreen700); break;
    case EntryStatus::Remaining: look.text = QColor(shell::palette::kSlate400); break;
    case EntryStatus::Substituted:
        look.text = QColor(shell::palette::kRed600);
        look.bold = look.wavy = true;
        break;
    case EntryStatus::Missing:
        look.text = QColor(shell::palette::kRed700);
        look.background = QColor(shell::palette::kRed100);
        look.border = QColor(shell::palette::kRed500);
        break;
    case EntryStatus::Repeated:
        look.text = QColor(shell::palette::kOrange800);
        look.bold = look.strike = true;
        look.background = QColor(shell::palette::kOrange100);
        look.border = QColor(shell::palette::kOrange400);
        break;
    case EntryStatus::Extra:
        look.text = QColor(shell::palette::kRed600);
        look.bold = look.strike = true;
        break;
    case EntryStatus::HalfError:
        look.text = QColor(shell::palette::kBlue700);
        look.bold = look.dotted = true;
        break;
    }
    return look;
}

QFont textFontOf(const QFont& font, const Look& look)
{
    QFont f = font;
    f.setBold(look.bold);
    f.setStrikeOut(look.strike);
    return f;
}

QFont badgeFont(const QFont& font)
{
    QFont f = font;
    f.setBold(true);
    f.setStrikeOut(false);
    // The badge font is 70% of the word's size but never below 7 pt, and a font with no point size
    // is treated as 10 pt; e.g. 12 pt gives 8.4 pt and 8 pt gives 7 pt.
    f.setPointSizeF(std::max(7.0, (font.pointSizeF() > 0 ? font.pointSizeF() : 10) * 0.7));
    return f;
}

// Dereferences the optional, so callers must first check that an expected word is present.
QString expectedText(const EntryView& view) { return QLatin1Char('[') + *view.display.expected + QLatin1Char(']'); }

// Draws a zigzag from x0 towards x1, alternating 1.5 px above and below y every 2.5 px; e.g. x0=0
// and x1=10 give points at 2.5, 5, 7.5 and 10, and the last point can stop up to 2.5 px short of
// x1.
void drawWavyLine(QPainter& p, int x0, int x1, int y, const QColor& color)
{
    QPainterPath path(QPointF(x0, y));
    const qreal step = 2.5;
    bool up = true;
    for (qreal x = x0 + step; x <= x1; x += step) {
        path.lineTo(x, y + (up ? -1.5 : 1.5));
        up = !up;
    }
    p.setPen(QPen(color, 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace

EntryWordGeometry entryWordGeometry(const EntryView& view, const QFont& font)
{
    const Look look = lookOf(view.status);
    // The word is measured in its status font, since bold widens it, but its height comes from the
    // plain font, so every status gives the same row height.
    const QFontMetrics text(textFontOf(font, look));
    const QFontMetrics base(font);
    EntryWordGeometry g;
    int x = kPadX;
    const int height = base.height() + 2 * kPadY;
    // An empty word takes no space, so x stays at kPadX and no gap is added before the next part.
    if (!view.display.text.isEmpty()) {
        g.text = QRect(x, kPadY, text.horizontalAdvance(view.display.text), base.height());
        // QRect::right() is left + width - 1, so +1 gives the first free pixel.
        x = g.text.right() + 1;
    }
    if (view.display.spacing) {
        const QFontMetrics badge(badgeFont(font));
        // The badge is its mark plus 4 px on each side, one pixel taller than the text above and
        // below, and centred vertically in the row.
        const int w = badge.horizontalAdvance(view.display.spacing->mark) + 8;
        const int h = badge.height() + 2;
        // x > kPadX tells that a part was already placed; only then is a gap added.
        if (x > kPadX)
            x += 2;
        g.badge = QRect(x, (height - h) / 2, w, h);
        x = g.badge.right() + 1;
    }
    if (view.display.expected) {
        if (x > kPadX)
            x += kGap;
        g.expected = QRect(x, kPadY, base.horizontalAdvance(expectedText(view)), base.height());
        x = g.expected.right() + 1;
    }
    // Width is the end of the content plus the right padding, but at least 2*kPadX+2 = 6 px, so an
    // entry with no parts still has a size.
    g.size = QSize(std::max(x + kPadX, 2 * kPadX + 2), height);
    return g;
}

void paintEntryWord(QPainter& p, const QRect& rect, const EntryView& view, const QFont& font,
                    const EntryWordGeometry& g, bool focused, bool hovered)
{
    const Look look = lookOf(view.status);
    p.save();
    p.translate(rect.topLeft());
    p.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel offset puts the 1 px border on pixel centres, so it draws crisp with
    // antialiasing.
    const QRectF box = QRectF(0.5, 0.5, g.size.width() - 1, g.size.height() - 1);
    // A box is drawn when the status has a background or while the word is hovered; the status
    // background wins over the light hover colour.
    if (look.background.isValid() || hovered) {
        p.setPen(look.border.isValid() ? QPen(look.border, 1) : Qt::NoPen);
        p.setBrush(look.background.isValid() ? look.background : QColor(shell::palette::kSlate100));
        p.drawRoundedRect(box, 3, 3);
    }
    if (!view.display.text.isEmpty()) {
        p.setFont(textFontOf(font, look));
        p.setPen(look.text);
        const QFontMetrics fm(p.font());
        // drawText takes a baseline, so the top of the text rectangle plus the ascent places the
        // glyphs inside it; the underlines sit 2 px below that baseline.
        p.drawText(g.text.left(), g.text.top() + fm.ascent(), view.display.text);
        const int underline = g.text.top() + fm.ascent() + 2;
        if (look.wavy)
            drawWavyLine(p, g.text.left(), g.text.right(), underline, look.text);
        if (look.dotted) {
            QPen pen(look.text, 1.2, Qt::DotLine);
            p.setPen(pen);
            p.drawLine(g.text.left(), underline, g.text.right(), underline);
        }
    }
    if (view.display.spacing) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(shell::palette::kRed600));
        // The badge is red with white text whatever the word's status.
        p.drawRoundedRect(QRectF(g.badge), 4, 4);
        p.setPen(Qt::white);
        p.setFont(badgeFont(font));
        p.drawText(g.badge, Qt::AlignCenter, view.display.spacing->mark);
    }
    if (view.display.expected) {
        // The bracketed word drops the status bold and strike-out, matching how it was measured
        // with the base font.
        QFont f = font;
        f.setBold(false);
        f.setStrikeOut(false);
        p.setFont(f);
        p.setPen(QColor(shell::palette::kSlate500));
        p.drawText(g.expected.left(), g.expected.top() + QFontMetrics(f).ascent(), expectedText(view));
    }
    if (focused) {
        p.setPen(QPen(QColor(shell::palette::kBlue600), 2));
        p.setBrush(Qt::NoBrush);
        // The focus ring is inset by another half pixel so its 2 px pen stays inside the widget.
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    p.restore();
}

// The view is kept as a member and measured once here; sizeHint returns that stored size.
EntryWordText::EntryWordText(const EntryView& view, const QFont& font, QWidget* parent)
    : QWidget(parent), view_(view), geometry_(entryWordGeometry(view, font))
{
    setFont(font);
    setAccessibleName(view.display.text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize EntryWordText::sizeHint() const { return geometry_.size; }

void EntryWordText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A plain word never draws focus or hover.
    paintEntryWord(p, rect(), view_, font(), geometry_, false, false);
}

EntryWordButton::EntryWordButton(const EntryView& view, const QFont& font, QWidget* parent)
    : QAbstractButton(parent), view_(view), geometry_(entryWordGeometry(view, font))
{
    // The object name carries the entry id, so each button can be found by it.
    setObjectName(QStringLiteral("entry-") + view.id);
    setFont(font);
    setText(view.display.text);
    setToolTip(view.tooltip);
    setAccessibleName(view.spokenLabel);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // WA_Hover makes the widget repaint on enter and leave, which the hover box drawn in
    // paintEvent needs.
    setAttribute(Qt::WA_Hover);
}

QSize EntryWordButton::sizeHint() const { return geometry_.size; }

QRect EntryWordButton::badgeRect() const { return geometry_.badge; }

void EntryWordButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The hover box also stays while the button is held down.
    paintEntryWord(p, rect(), view_, font(), geometry_, hasFocus(), underMouse() || isDown());
}

bool EntryWordButton::event(QEvent* event)
{
    // Over the badge the tooltip shows the spacing explanation, bound to the badge rectangle so it
    // hides when the pointer leaves it; elsewhere the tooltip set in the constructor is used.
    if (event->type() == QEvent::ToolTip && view_.display.spacing) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QRect badge = badgeRect();
        if (badge.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), view_.display.spacing->explanation, this, badge);
            return true;
        }
    }
    return QAbstractButton::event(event);
}

} // namespace lekhora::typing::ui
