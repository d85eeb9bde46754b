// The colour menus and Change case.

#include "efficiency/word/changecase.h"
#include "efficiency/word/colourpalette.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace lekhora::word;

TEST(ColourPalette, ThemeColoursAreComputedFromTheirBases)
{
    // The theme is ten base colours each followed by five tints or shades, so 60 entries with
    // unique names, and every hex is six uppercase digits with no leading '#'.
    const auto& theme = themeColours();
    ASSERT_EQ(theme.size(), 60u);
    QSet<QString> names;
    for (const NamedColour& c : theme) {
        names.insert(c.name);
        EXPECT_EQ(c.hex.size(), 6) << c.name.toStdString();
        EXPECT_EQ(c.hex, c.hex.toUpper());
    }
    // QSet drops repeats, so a count of 60 here means no two theme entries share a name.
    EXPECT_EQ(names.size(), 60);
}

TEST(ColourPalette, TintsAndShadesFollowTheFormula)
{
    // An unknown name yields an empty string, so a misspelt case fails the comparison below
    // instead of matching anything.
    const auto find = [](const QString& name) {
        for (const NamedColour& c : themeColours())
            if (c.name == name)
                return c.hex;
        return QString();
    };
    // Darker p multiplies each channel by 1 − p and Lighter p moves it toward 255 by p, rounding
    // half up; for Tan, 231 × 0.1 = 23.1 and 230 × 0.1 = 23.0 both give 0x17.
    const std::pair<const char*, const char*> cases[] = {
        {"White, Background 1", "FFFFFF"},
        {"White, Background 1, Darker 5%", "F2F2F2"},        // 255 × 0.95 = 242.25
        {"White, Background 1, Darker 50%", "808080"},       // 127.5 rounds up
        {"Black, Text 1, Lighter 50%", "808080"},
        {"Black, Text 1, Lighter 5%", "0D0D0D"},             // 12.75
        {"Tan, Background 2, Darker 90%", "171717"},         // E7 E6 E6 × 0.1
        {"Blue, Accent 1, Lighter 80%", "DEEBF7"},
        {"Blue, Accent 1, Darker 50%", "2E4E6B"},            // 45.5, 77.5, 106.5
        {"Orange, Accent 2, Lighter 40%", "F4B183"},
        {"Green, Accent 6, Darker 25%", "548235"},
    };
    for (const auto& [name, hex] : cases)
        EXPECT_EQ(find(QString::fromUtf8(name)), QString::fromLatin1(hex)) << name;
    // Order: each base followed by its five variants.
    EXPECT_EQ(themeColours()[6].name, QStringLiteral("Black, Text 1"));
    // Index 6 is the second base because White sits at 0 with its variants at 1 to 5, and 59 is
    // the last variant of the tenth base.
    EXPECT_EQ(themeColours()[59].name, QStringLiteral("Green, Accent 6, Darker 50%"));
    EXPECT_EQ(standardColours().size(), 10u);
    EXPECT_EQ(highlightColours().size(), 15u);
    // The highlight list ends with black.
    EXPECT_EQ(highlightColours().back().hex, QStringLiteral("000000"));
}

TEST(ChangeCase, ModesFollowTheMenu)
{
    struct Case {
        const char* mode;
        const char* in;
        const char* out;
    };
    // In title mode an apostrophe, hyphen or digit ends a word, so the letter after it is
    // capitalised ("It'S", "3Rd"), while a combining accent counts as part of the word and stays
    // lowercase.
    const Case cases[] = {
        {"title", "hello WORLD", "Hello World"},
        {"toggle", "Hello", "hELLO"},
        {"upper", "ābc straße", "ĀBC STRAßE"},   // length kept: ß has no single capital
        {"lower", "ÀB", "àb"},
        {"sentence", "HELLO. WORLD! how? yes", "Hello. World! How? Yes"},
        {"sentence", "e.g.x and MORE", "E.g.x and more"},     // no white space after the stop
        {"sentence", "  \"quoted\" text", "  \"Quoted\" text"},   // the first letter of the text
        {"title", "it's x-ray 3rd", "It'S X-Ray 3Rd"},         // a word: a letter followed by letters
        {"title", "राम श्याम", "राम श्याम"},                 // no case in Devanagari: unchanged
        {"title", "e\u0301cole \u00e9t\u00e9", "E\u0301cole \u00c9t\u00e9"},   // a combining mark stays in the word
        {"toggle", "𝐀b", "𝐀B"},                               // a character outside the BMP without case
        {"upper", "\U00010428x", "\U00010400X"},               // Deseret small letter → capital (surrogates)
    };
    // Each expected string is built from UTF-8, so surrogate-pair and combining-mark cases compare
    // code units exactly; a failure prints the mode and input.
    for (const Case& c : cases)
        EXPECT_EQ(changeCase(QString::fromUtf8(c.in), QString::fromLatin1(c.mode)), QString::fromUtf8(c.out))
            << c.mode << " " << c.in;
}

TEST(ChangeCase, StateCarriesAcrossRuns)
{
    // A CaseChanger keeps its position between apply calls: the full stop ending "ONE." makes the
    // T of the next run a sentence start.
    CaseChanger sentence(QStringLiteral("sentence"));
    EXPECT_EQ(sentence.apply(QStringLiteral("ONE.")), QStringLiteral("One."));
    EXPECT_EQ(sentence.apply(QStringLiteral(" TWO")), QStringLiteral(" Two"));
    CaseChanger title(QStringLiteral("title"));
    EXPECT_EQ(title.apply(QStringLiteral("he")), QStringLiteral("He"));
    // "he" left the title changer inside a word, so "LLO" is lowercased as its continuation and
    // only "wo" gets a capital.
    EXPECT_EQ(title.apply(QStringLiteral("LLO wo")), QStringLiteral("llo Wo"));   // the word goes on
}

// --- the command catalogue and recording ---------------------------------------------------------

#include "efficiency/word/editscript.h"
#include "efficiency/word/ribboncommands.h"

#include "wordfixtures.h"

TEST(CommandCatalogue, SeventyFiveIdentifiersWithAliasesRecordingTheirCommand)
{
    // The QSet built from the list must also hold 75 entries, proving the identifiers have no
    // duplicates.
    EXPECT_EQ(commandIds().size(), 75);
    EXPECT_EQ(QSet<QString>(commandIds().begin(), commandIds().end()).size(), 75);
    QString tab, group;
    // This overload fills tab and group through the pointers; the single-argument form returns an
    // entry whose kind and menu flag are read below.
    ASSERT_TRUE(findCommand(QStringLiteral("shading"), &tab, &group));
    EXPECT_EQ(tab + QLatin1Char('/') + group, QStringLiteral("Home/paragraph"));
    EXPECT_EQ(findCommand(QStringLiteral("shading"))->kind, CommandKind::Color);
    EXPECT_TRUE(findCommand(QStringLiteral("lineSpacing"))->menu);
    EXPECT_FALSE(findCommand(QStringLiteral("bold"))->menu);
    // Aliases record the operation of the command they stand for, and view commands, selectAll,
    // clearCharacterFormatting and unknown names record an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"bold", "bold"},
        {"formatPainterSticky", "formatPainter"},
        {"addSpaceBefore", "lineSpacing"},
        {"removeSpaceAfter", "lineSpacing"},
        {"customMargins", "margins"},
        {"moreColumns", "columns"},
        {"thumbnails", ""},                // a view command: never recorded
        {"selectAll", ""},
        {"clearCharacterFormatting", ""},
        {"noSuchCommand", ""},
    };
    for (const auto& [action, recorded] : cases)
        EXPECT_EQ(recordedOperation(QString::fromLatin1(action)), QString::fromLatin1(recorded)) << action;
}

TEST(CommandCatalogue, RibbonBoldTwiceRecordsOnceAndUnrecordedChoicesNothing)
{
    using namespace lekhora::word::test;
    // The selection [0,0,0,5] covers "hello" in block 0, so the formatting commands split that
    // word into its own run.
    const auto script = Json::parse(R"([
        {"select":[0,0,0,5]},
        {"command":"bold"}, {"command":"bold"},
        {"command":"fontSize","args":{"size":14,"record":false}},
        {"command":"fontColor","args":{"color":"FF0000","record":false}},
        {"command":"italic","args":{"record":false}},
        {"command":"changeCase","args":{"mode":"upper"}},
        {"command":"selectAll"}])");
    const ScriptResult r = runEditScript(document({paragraph({run("hello world")})}), script);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Only bold and changeCase are recorded: the two bold presses record once, record:false
    // suppresses fontSize, fontColor and italic, and selectAll records nothing.
    EXPECT_EQ(r.snapshot["operations"], Json::parse(R"(["bold","changeCase"])"));
    const Json& first = r.snapshot["blocks"][0]["runs"][0];
    EXPECT_EQ(first["text"], "HELLO");
    EXPECT_EQ(first["fontSize"], 14);
    EXPECT_EQ(first["italic"], true);
    // The two bold commands cancel, yet bold still appears in operations.
    EXPECT_EQ(first["bold"], false);   // bold twice: on, then off
}

// --- paragraph border strings --------------------------------------------------------------------

#include "efficiency/word/paragraphborder.h"

TEST(ParagraphBorderText, KeywordsLinesAndSides)
{
    struct Case {
        const char* text;
        const char* line;
        const char* sides;
    };
    // With no line given the default "1px solid #0E7490" is kept, sides come out in top, right,
    // bottom, left order whatever order they were written in, and "none" clears the sides but
    // leaves the line.
    const Case cases[] = {
        {"all", "1px solid #0E7490", "top,right,bottom,left"},
        {"bottom,top", "1px solid #0E7490", "top,bottom"},
        {"1px solid #00B050 sides:bottom,left", "1px solid #00B050", "bottom,left"},
        {"3px double rgb(0, 176, 80)", "3px double rgb(0, 176, 80)", "top,right,bottom,left"},
        {"none", "1px solid #0E7490", ""},
    };
    for (const Case& c : cases) {
        const ParagraphBorder b = parseBorder(QString::fromLatin1(c.text));
        EXPECT_EQ(b.line, QString::fromLatin1(c.line)) << c.text;
        EXPECT_EQ(b.sides.join(QLatin1Char(',')), QString::fromLatin1(c.sides)) << c.text;
    }
    // An rgb() colour keeps the line text verbatim and fills the channels, here green 176.
    const BorderLine rgb = parseBorderLine(QStringLiteral("3px double rgb(0, 176, 80)"));
    EXPECT_EQ(rgb.width, 3);
    EXPECT_EQ(rgb.style, QStringLiteral("double"));
    EXPECT_EQ(rgb.green, 176);
    // #FF8000 splits into red 0xFF = 255 and green 0x80 = 128.
    const BorderLine hex = parseBorderLine(QStringLiteral("2px dashed #FF8000"));
    EXPECT_EQ(hex.red, 255);
    EXPECT_EQ(hex.green, 128);
    // Text with no readable width or style falls back to width 1 and solid.
    const BorderLine bad = parseBorderLine(QStringLiteral("thick wavy purple"));
    EXPECT_EQ(bad.width, 1);
    EXPECT_EQ(bad.style, QStringLiteral("solid"));
}
