// Alt codes: the signs of the Kruti Dev layout that have no key of their own.

#include "learn/altcodes.h"
#include "keyboard/keyboardlayout.h"

#include <gtest/gtest.h>

using namespace lekhora::learn;
using namespace lekhora::keyboard;

TEST(AltCodes, DigitsTypeTheWindowsLatinCharacter)
{
    // One digit string and the character it types, if any.
    struct Case {
        const char* digits;
        char16_t expected; // 0: nothing is typed
    };
    // Leading zeros matter: 65 and 065 type A, and 0216 types Ø, but 216 types nothing. The codes
    // 0, 0031 and 0129, an empty string, five digits and a letter among the digits also type
    // nothing.
    const Case cases[] = {
        {"0216", u'Ø'}, {"0209", u'Ñ'}, {"0217", u'Ù'}, {"0197", u'Å'}, {"0161", u'¡'}, {"0170", u'ª'},
        {"0130", u'\u201A'}, {"0153", u'\u2122'}, {"0149", u'\u2022'}, {"0065", u'A'}, {"065", u'A'},
        {"65", u'A'}, {"0", 0}, {"0129", 0}, {"0031", 0}, {"216", 0}, {"", 0}, {"02160", 0}, {"02a6", 0},
    };
    for (const Case& c : cases) {
        const std::optional<QChar> typed = altCodeCharacter(QString::fromLatin1(c.digits));
        if (c.expected)
            EXPECT_EQ(typed, std::optional<QChar>(QChar(c.expected))) << c.digits;
        else
            EXPECT_FALSE(typed) << c.digits;
    }
}

TEST(AltCodes, EverySignOutsideAsciiNamesTheCodeThatTypesItBack)
{
    for (char16_t c : {u'Ø', u'Ñ', u'Ù', u'Í', u'ª', u'é', u'â', u'à', u'Å', u'¡', u'¶', u'\u201A', u'\u2122'}) {
        // altCodeFor returns the full label, Alt+ followed by four digits starting with 0, so
        // mid(4) passes the digits back to altCodeCharacter for the round trip.
        const QString code = altCodeFor(QString(QChar(c)));
        ASSERT_TRUE(code.startsWith(QStringLiteral("Alt+0"))) << int(c);
        EXPECT_EQ(code.size(), 8);
        EXPECT_EQ(altCodeCharacter(code.mid(4)), std::optional<QChar>(QChar(c)));
    }
    EXPECT_EQ(altCodeFor(QStringLiteral("Ø")), QStringLiteral("Alt+0216"));
    EXPECT_EQ(altCodeFor(QStringLiteral("¡")), QStringLiteral("Alt+0161"));
    // ASCII, a line break, a Devanagari letter, an empty string and a two-character string all get
    // an empty label.
    for (const QString& none : {QStringLiteral("a"), QStringLiteral("\n"), QStringLiteral("क"), QString(), QStringLiteral("ØØ")})
        EXPECT_TRUE(altCodeFor(none).isEmpty()) << none.toStdString();
}

TEST(AltCodes, TheGuideGivesAKeyFirstAndAnAltCodeOnlyForSignsWithoutOne)
{
    const KeyboardRows& kd = *keyboardLayout(hindiKrutiDev);
    // For a sign with its own key, the guide returns that key and leaves altCode empty.
    const KeyGuide d = keyGuide(kd, QStringLiteral("d"));
    ASSERT_TRUE(d.key);
    EXPECT_EQ(d.key->key, QStringLiteral("d"));
    EXPECT_TRUE(d.altCode.isEmpty());
    const KeyGuide kra = keyGuide(kd, QStringLiteral("Ø"));
    EXPECT_FALSE(kra.key);
    EXPECT_EQ(kra.altCode, QStringLiteral("Alt+0216"));
    EXPECT_TRUE(kra.found());
    // The guide finds nothing for a line break on this layout.
    EXPECT_FALSE(keyGuide(kd, QStringLiteral("\n")).found());
}

TEST(AltCodes, TheComposerTypesOnAltReleaseAndForgetsAbandonedCodes)
{
    AltCodeComposer composer;
    // Digits are collected only while Alt is held; a digit pressed otherwise returns false.
    EXPECT_FALSE(composer.digitPressed(2)); // Alt is not held
    composer.altPressed();
    for (int d : {0, 2, 1, 6})
        EXPECT_TRUE(composer.digitPressed(d));
    // Releasing Alt types the character for the collected digits 0216 and clears them, so a second
    // release yields nothing.
    EXPECT_EQ(composer.altReleased(), std::optional<QChar>(QChar(u'Ø')));
    EXPECT_FALSE(composer.altReleased()); // nothing left over

    composer.altPressed();
    composer.digitPressed(0);
    composer.otherKeyPressed(); // Alt+0 then Alt+Tab, say
    // Any other key drops the digits collected so far and refuses further digits until Alt is
    // pressed again.
    EXPECT_FALSE(composer.digitPressed(2));
    EXPECT_FALSE(composer.altReleased());

    composer.altPressed(); // Alt alone types nothing
    EXPECT_FALSE(composer.altReleased());
}
