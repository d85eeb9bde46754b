// Style sheets name their colours by token; the theme puts the colours in.

#include "shell/ui/theme.h"

#include <gtest/gtest.h>

using namespace lekhora::shell;

TEST(ThemeSheet, TokensBecomeTheirColours)
{
    EXPECT_EQ(theme::sheet(QStringLiteral("color: @muted; border: 1px solid @line;")),
              QStringLiteral("color: #475569; border: 1px solid #e2e8f0;"));
    EXPECT_EQ(theme::sheet(QStringLiteral("background: @violet50;color:@white")),
              QStringLiteral("background: #f5f3ff;color:#ffffff"));
    // Object selectors, unknown tokens and a lone "@" stay as they are.
    EXPECT_EQ(theme::sheet(QStringLiteral("#rulesPanel { color: @nosuch; } @ @text")),
              QStringLiteral("#rulesPanel { color: @nosuch; } @ #0f172a"));
    EXPECT_EQ(theme::sheet(QString()), QString());
}

TEST(ThemeSheet, EveryRoleAndShadeIsAToken)
{
    EXPECT_STREQ(theme::tokenColour(u"text"), theme::kText);
    EXPECT_STREQ(theme::tokenColour(u"errorSoft"), theme::kErrorSoft);
    for (const palette::NamedColour& c : palette::kNamedColours) {
        EXPECT_STREQ(theme::tokenColour(QString::fromLatin1(c.name)), c.hex) << c.name;
        EXPECT_EQ(QByteArray(c.hex).size(), 7) << c.name;
    }
    EXPECT_EQ(theme::tokenColour(u"text2"), nullptr);
}
