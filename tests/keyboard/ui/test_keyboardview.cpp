/*
 * Checks KeyboardView by loading a built-in layout, sizing the view to heightForWidth and reading
 * back key rectangles and rendered pixels. Each test calls setRows and resize before any keyRect
 * or pixel query, so the answers come from a real layout. Colours are checked by grabbing the
 * widget and sampling one pixel per key.
 */
#include "keyboard/ui/keyboardview.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace lekhora::keyboard;
using namespace lekhora::keyboard::ui;

namespace {

QColor sampleKeyBackground(KeyboardView& view, const QString& key)
{
    // The widget is grabbed anew on each call, so the sample reflects the latest
    // showNextCharacter.
    const QImage image = view.grab().toImage();
    const QRectF r = view.keyRect(key);
    // Left middle of the key: clear of its labels and its home bar.
    return image.pixelColor(QPoint(int(r.left() + 4), int(r.center().y())));
}

} // namespace

TEST(KeyboardView, LaysTheRowsOutEdgeToEdge)
{
    KeyboardView view;
    view.setRows(keyboardLayout(englishQwerty));
    view.resize(700, view.heightForWidth(700));
    // Backspace's right edge is the reference, and the last key of every other row must end within
    // half a pixel of it.
    const double right = view.keyRect(QStringLiteral("Backspace")).right();
    EXPECT_NEAR(view.keyRect(QStringLiteral("\\")).right(), right, 0.5);
    EXPECT_NEAR(view.keyRect(QStringLiteral("Enter")).right(), right, 0.5);
    EXPECT_NEAR(view.keyRect(QStringLiteral("Shift ")).right(), right, 0.5);
    EXPECT_NEAR(view.keyRect(QStringLiteral("`")).left(), view.keyRect(QStringLiteral("Tab")).left(), 0.5);
    // Keys share the row in proportion to their width, all with the same height.
    const QRectF a = view.keyRect(QStringLiteral("a"));
    // Space is more than ten letter widths wide, which shows that keys are sized by their width
    // weight rather than split evenly.
    EXPECT_GT(view.keyRect(QStringLiteral("Space")).width(), 10 * a.width());
    EXPECT_DOUBLE_EQ(view.keyRect(QStringLiteral("Space")).height(), a.height());
    // heightForWidth keeps the keyboard short: at 720 pixels wide it stays under 300 tall.
    EXPECT_LT(view.heightForWidth(720), 300);
}

TEST(KeyboardView, LightsTheNextKeyInItsFingerColour)
{
    KeyboardView view;
    view.setRows(keyboardLayout(englishQwerty));
    view.resize(700, view.heightForWidth(700));

    // Upper-case A lights the base key a: activeKey names that key, and shiftNeeded reports the
    // modifier separately.
    view.showNextCharacter(QStringLiteral("A"));
    ASSERT_TRUE(view.activeKey());
    EXPECT_EQ(*view.activeKey(), QStringLiteral("a"));
    EXPECT_TRUE(view.shiftNeeded());
    EXPECT_EQ(sampleKeyBackground(view, QStringLiteral("a")), QColor(QStringLiteral("#f472b6")));
    // An unlit key keeps only a faint tint of its finger colour; the Shift keys are never lit.
    EXPECT_NE(sampleKeyBackground(view, QStringLiteral("j")), QColor(QStringLiteral("#facc15")));
    EXPECT_NE(sampleKeyBackground(view, QStringLiteral("Shift")), QColor(QStringLiteral("#f472b6")));

    view.showNextCharacter(QStringLiteral(" "));
    EXPECT_EQ(view.activeKey(), QStringLiteral("Space"));
    EXPECT_FALSE(view.shiftNeeded());
    EXPECT_EQ(sampleKeyBackground(view, QStringLiteral("Space")), QColor(QStringLiteral("#94a3b8")));

    // A character that is not on the layout clears the active key instead of keeping the last one,
    // and so does an empty string.
    view.showNextCharacter(QStringLiteral("\u00d8"));
    EXPECT_FALSE(view.activeKey());
    view.showNextCharacter({});
    EXPECT_FALSE(view.activeKey());
}

TEST(KeyboardView, KrutiDevHomeKeysFollowTheRemingtonLayout)
{
    KeyboardView view;
    // This is the same d key as on QWERTY, but the lit colour follows this layout's finger
    // assignment.
    view.setRows(keyboardLayout(hindiKrutiDev));
    view.setFontFamilies({QStringLiteral("Kruti Dev 010"), QStringLiteral("sans-serif")});
    view.resize(700, view.heightForWidth(700));
    view.showNextCharacter(QStringLiteral("d")); // क: left ring finger on this layout
    EXPECT_EQ(sampleKeyBackground(view, QStringLiteral("d")), QColor(QStringLiteral("#c084fc")));
}
