/*
 * Draws a push button whose text wraps inside fixed padding, and reports a height that follows
 * from the available width. heightForWidth measures the wrapped text in the width left after
 * horizontal padding. sizeHint and minimumSizeHint each pick a width and ask heightForWidth for
 * the matching height. paintEvent draws the style's frame without text, then draws the text inside
 * the same padding.
 */
#include "typing/ui/wrapbutton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace lekhora::typing::ui {
namespace {

constexpr int kPadX = 10;
constexpr int kPadY = 7;
// Caps the preferred width. A text 50 pixels wide asks for 50 + 20 + 2 = 72, while a long sentence
// asks for 260 and wraps.
constexpr int kWidest = 260;

} // namespace

WrapButton::WrapButton(QWidget* parent)
    : QPushButton(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag, layouts would not query heightForWidth for the wrapped height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect WrapButton::textRect(const QRect& area) const
{
    return area.adjusted(kPadX, kPadY, -kPadX, -kPadY);
}

int WrapButton::heightForWidth(int width) const
{
    const int inner = std::max(20, width - 2 * kPadX);
    // The 10000-pixel height leaves the measurement free to grow downward. The inner width never
    // drops below 20.
    const QRect r = fontMetrics().boundingRect(QRect(0, 0, inner, 10000), Qt::TextWordWrap, text());
    return r.height() + 2 * kPadY;
}

QSize WrapButton::sizeHint() const
{
    const int width = std::min(kWidest, fontMetrics().horizontalAdvance(text()) + 2 * kPadX + 2);
    return {width, heightForWidth(width)};
}

QSize WrapButton::minimumSizeHint() const
{
    return {80, heightForWidth(80)};
}

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only the frame. The text is then drawn with
    // wrapping, which the style would not do.
    option.text.clear();
    option.icon = {};
    p.drawControl(QStyle::CE_PushButton, option);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(textRect(rect()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace lekhora::typing::ui
