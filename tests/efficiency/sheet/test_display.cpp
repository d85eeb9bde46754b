/*
 * Checks the sheet's number display, plain-number reading and typed-text conversion against tables
 * of inputs and exact expected outputs. The display test passes each row's value, format name,
 * optional decimal count and optional currency symbol to displayText and compares the resulting
 * string. The typed-text test runs each entry through convertTypedText and checks whether it
 * became a formula, a number, text or null. Each failing check streams the input that produced it.
 */
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/numbertext.h"
#include "efficiency/sheet/typedtext.h"

#include <gtest/gtest.h>

using namespace lekhora::sheet;

TEST(NumberDisplay, Formats)
{
    // One display case; with a null currency the rows expect the ₹ default with two-digit grouping
    // above the thousands (12,34,567.89), while a given symbol such as $ switches to groups of
    // three.
    struct C {
        double x;
        const char* format;
        // Empty keeps the format's default precision; 0.0 rounds halves away from zero, so 2.5
        // shows 3 and -2.5 shows -3.
        std::optional<double> decimals;
        const char* currency;
        const char* shown;
    } cases[] = {
        {1234567.891, "Number", {}, nullptr, "12,34,567.89"},
        {1234567.891, "Currency", {}, nullptr, "₹12,34,567.89"},
        {1234567.891, "Currency", {}, "$", "$1,234,567.89"},
        {1234567.891, "Accounting", {}, nullptr, "₹ 12,34,567.89"},
        {-5, "Accounting", {}, nullptr, "₹ (5.00)"},
        {-5, "Currency", {}, "€", "-€5.00"},
        {0.125, "Percentage", {}, nullptr, "12.50%"},
        {0.125, "Number", {}, nullptr, "0.13"},
        {2.5, "Number", 0.0, nullptr, "3"},
        {-2.5, "Number", 0.0, nullptr, "-3"},
        {2.675, "Number", {}, nullptr, "2.68"},
        {12345, "Scientific", {}, nullptr, "1.23E+04"},
        {0.000123, "Scientific", 1.0, nullptr, "1.2E-04"},
        {99999, "Scientific", 2.0, nullptr, "1.00E+05"},
        {2.75, "Fraction", {}, nullptr, "2 3/4"},
        {0.5, "Fraction", {}, nullptr, "1/2"},
        {-1.999, "Fraction", {}, nullptr, "-2"},
        {45352, "ShortDate", {}, nullptr, "01-03-2024"},
        {46320, "LongDate", {}, nullptr, "Sunday, 25 October, 2026"},
        {0.62858, "Time", {}, nullptr, "3:05:09 PM"},
        {0, "Time", {}, nullptr, "12:00:00 AM"},
        {1.0 / 3, "General", {}, nullptr, "0.333333333"},
        {1.0 / 3, "General", 3.0, nullptr, "0.333"},
        {1e21, "General", {}, nullptr, "1e+21"},
        {0.0000001, "General", {}, nullptr, "1e-7"}, {1e-10, "General", {}, nullptr, "0"}, {1.005, "Number", {}, nullptr, "1.01"},
        {123456789012, "General", {}, nullptr, "123456789012"},
        {0.1 + 0.2, "Text", {}, nullptr, "0.30000000000000004"},
        {1234.5, "Number", 1.0, "$", "1,234.5"},
    };
    for (const C& c : cases) {
        // Maps a null C string to nullopt, so no currency override is passed rather than an empty
        // symbol.
        const std::optional<QString> cur = c.currency ? std::optional<QString>(QString::fromUtf8(c.currency)) : std::nullopt;
        // The value and format name are streamed on failure so the failing row can be identified.
        EXPECT_EQ(displayText(CellValue(c.x), QString::fromLatin1(c.format), c.decimals, cur), QString::fromUtf8(c.shown))
            << c.x << " " << c.format;
    }
    // Text such as an error marker passes through unchanged even under a numeric format.
    EXPECT_EQ(displayText(CellValue(QStringLiteral("#N/A")), QStringLiteral("Number")), QStringLiteral("#N/A"));
    // An empty cell displays as an empty string.
    EXPECT_EQ(displayText(CellValue(), QStringLiteral("Number")), QString());
}

TEST(NumberText, PlainNumbersAndShortestForm)
{
    // Surrounding spaces are ignored, and a leading or trailing dot is accepted.
    EXPECT_EQ(readPlainNumber(u" 12 "), 12.0);
    EXPECT_EQ(readPlainNumber(u".5"), 0.5);
    EXPECT_EQ(readPlainNumber(u"5."), 5.0);
    EXPECT_EQ(readPlainNumber(u"0x1f"), 31.0);
    // Empty input reads as zero, while a signed hex literal, a dangling exponent and a lone dot
    // are rejected.
    EXPECT_EQ(readPlainNumber(u""), 0.0);
    EXPECT_FALSE(readPlainNumber(u"-0x1f"));
    EXPECT_FALSE(readPlainNumber(u"1e"));
    EXPECT_FALSE(readPlainNumber(u"."));
    // Per these cases, 1e-7 switches to exponent form but 0.000001 stays positional.
    EXPECT_EQ(shortestNumberText(1e-7), QStringLiteral("1e-7"));
    EXPECT_EQ(shortestNumberText(0.000001), QStringLiteral("0.000001"));
    EXPECT_EQ(shortestNumberText(-1.5e300), QStringLiteral("-1.5e+300"));
    EXPECT_EQ(shortestNumberText(123.456), QStringLiteral("123.456"));
    // With the flag true, -1234567.5 becomes -12,34,567.5, leaving the sign and fraction
    // untouched.
    EXPECT_EQ(groupDigits(QStringLiteral("-1234567.5"), true), QStringLiteral("-12,34,567.5"));
    EXPECT_EQ(groupDigits(QStringLiteral("123"), false), QStringLiteral("123"));
}

TEST(TypedText, Conversion)
{
    // One conversion case; number and text are alternative expectations, and neither set means the
    // value must be null.
    struct C {
        const char* typed;
        std::optional<double> number;
        const char* text;      // expected text value, or nullptr
        bool formula;
    } cases[] = {
        {"12%", 0.12, nullptr, false}, {"1,50,000", 150000, nullptr, false}, {"-3.5", -3.5, nullptr, false},
        {"5.", {}, "5.", false},        {"1e5", {}, "1e5", false},           {"=", {}, "=", false},
        {" 7 ", 7, nullptr, false},     {"=A1", {}, nullptr, true},          {"   ", {}, nullptr, false},
        {" abc ", {}, " abc ", false},
    };
    // "5." and "1e5" stay text even though readPlainNumber accepts "5.", a lone "=" is text rather
    // than a formula, spaces alone give null, and " abc " keeps its spaces.
    for (const C& c : cases) {
        const TypedContent t = convertTypedText(QString::fromUtf8(c.typed));
        EXPECT_EQ(t.formula.has_value(), c.formula) << c.typed;
        if (c.number) {
            // ASSERT ends this case before number() is read from a non-number value.
            ASSERT_TRUE(t.value.isNumber()) << c.typed;
            EXPECT_DOUBLE_EQ(t.value.number(), *c.number) << c.typed;
        } else if (c.text) {
            EXPECT_EQ(t.value.text(), QString::fromUtf8(c.text)) << c.typed;
        } else {
            EXPECT_TRUE(t.value.isNull()) << c.typed;
        }
    }
    // Longer typed text is cut to a limit: 1500 characters are stored as 1000.
    EXPECT_EQ(convertTypedText(QString(1500, u'x')).value.text().size(), 1000);
}
