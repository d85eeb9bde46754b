/*
 * Checks that a Devanagari font can be found, that the first face of devanagariFontStack covers
 * some Devanagari letters, and that registering the bundled fonts twice gives the same list.
 */
#include "host/ui/fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>

using namespace lekhora;

TEST(Fonts, DevanagariFontIsAvailable)
{
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Devanagari).isEmpty());
    const QStringList stack = host::devanagariFontStack();
    ASSERT_FALSE(stack.isEmpty());
    // The first face of the stack really has glyphs for Devanagari letters.
    const QFont font(stack.first());
    const QFontMetrics metrics(font);
    for (QChar c : QStringLiteral("कखगअआइ"))
        EXPECT_TRUE(metrics.inFont(c)) << stack.first().toStdString();
}

TEST(Fonts, BundledFontsRegisterOnce)
{
    const QStringList first = host::registerBundledFonts();
    EXPECT_TRUE(first.contains(QStringLiteral("Lohit Devanagari")));
    // A second registration returns the same list of families.
    EXPECT_EQ(host::registerBundledFonts(), first);
}
