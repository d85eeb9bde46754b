/*
 * Tests PassageView by grabbing its viewport as an image and counting pixels. Wrongly typed
 * characters must show in red, and the marker on the next character in the highlight colour. A
 * second test fills the view with a long passage and checks that the vertical scroll follows the
 * marker only while auto-scroll is on.
 */
#include "learn/ui/passageview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>

using namespace lekhora::learn::ui;

namespace {

// Counts each matching pixel in the rectangle, whose bottom and right edges QRect treats as
// inclusive, hence <=.
int countPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& match)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixelColor(x, y)))
                ++n;
    return n;
}

// Strong red with weak green and blue; the yellow and light blue highlight colours used here both
// fall outside it.
bool reddish(QColor c)
{
    return c.red() > 180 && c.green() < 120 && c.blue() < 120;
}

} // namespace

TEST(PassageView, MarksWrongCharactersRedAndHighlightsTheNextOne)
{
    PassageView view;
    view.resize(500, 200);
    view.setFontPixelSize(24);
    view.setTarget(QStringLiteral("asdf jkl; asdf jkl;"));
    view.show();

    view.setTyped(QStringLiteral("asdf"));
    QImage image = view.viewport()->grab().toImage();
    EXPECT_EQ(countPixels(image, image.rect(), reddish), 0);
    const QRect marker = view.markerRect();
    ASSERT_FALSE(marker.isEmpty());
    // The marker sits on the space after "asdf", in the highlight colour.
    EXPECT_EQ(image.pixelColor(marker.center()), QColor(QStringLiteral("#fde047")));

    // One wrong character, g for f, must give more than 10 red pixels.
    view.setTyped(QStringLiteral("asdg"));
    image = view.viewport()->grab().toImage();
    EXPECT_GT(countPixels(image, image.rect(), reddish), 10);

    view.setHighlightColor(QColor(QStringLiteral("#93c5fd")));
    view.setTyped(QStringLiteral("asdf "));
    image = view.viewport()->grab().toImage();
    EXPECT_EQ(countPixels(image, image.rect(), reddish), 0);
    // Samples 2 pixels in from the marker's top right corner, where the new highlight colour
    // should show.
    EXPECT_EQ(image.pixelColor(view.markerRect().right() - 2, view.markerRect().top() + 2), QColor(QStringLiteral("#93c5fd")));
}

TEST(PassageView, KeepsTheMarkerInViewWhenAutoScrollIsOn)
{
    QString target;
    for (int i = 0; i < 200; ++i)
        target += QStringLiteral("asdf jkl; ");
    PassageView view;
    view.resize(300, 120);
    view.setTarget(target);
    view.show();
    ASSERT_GT(view.verticalScrollBar()->maximum(), 0);

    // 1500 characters are 150 repeats of the 10-character unit, far below the first screen of a
    // 120-pixel view.
    view.setTyped(target.left(1500));
    const QRect marker = view.markerRect();
    EXPECT_GE(marker.top(), 0);
    EXPECT_LE(marker.bottom(), view.viewport()->height());
    EXPECT_GT(view.verticalScrollBar()->value(), 0);

    // With auto-scroll off the scroll position stays where it was set even as the marker moves.
    view.setAutoScroll(false);
    view.verticalScrollBar()->setValue(0);
    view.setTyped(target.left(1800));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    view.setAutoScroll(true); // turning it on brings the marker back
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
}
