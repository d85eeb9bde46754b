/*
 * Tests the steps that turn a passage and a typed text into the two strings compared during a
 * typing test, along with the encoding detector, the typography folder and the grapheme splitter.
 * The helpers build one Unicode input system and one Kruti Dev system with an optional passage of
 * its own. They follow the runner's order: prepareTypedText or preparePassage first, then
 * toComparisonScript. Unicode text gets unified line breaks and spaces, NFC normalisation and
 * folding. Kruti Dev text only has its line breaks and no-break spaces unified, and is converted
 * to Unicode just before comparison.
 */
#include "typing/graphemes.h"
#include "typing/hindiencoding.h"
#include "typing/hinditext.h"

#include <gtest/gtest.h>

using namespace lekhora::typing;

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

// A Unicode Hindi system with only id, script and inputEncoding set; all other fields keep their
// defaults.
InputSystem unicodeHindi()
{
    InputSystem s;
    s.id = QStringLiteral("hindi-unicode-mangal");
    s.script = QStringLiteral("Devanagari");
    s.inputEncoding = QStringLiteral("unicode");
    return s;
}

// std::nullopt means the system has no legacy passage, which preparePassage rejects. An empty
// QString is an override that is present but empty.
InputSystem krutiDev(std::optional<QString> passage)
{
    InputSystem s;
    s.id = QStringLiteral("hindi-krutidev-010");
    s.script = QStringLiteral("Devanagari");
    s.inputEncoding = QStringLiteral("krutidev-legacy");
    s.passageOverride = std::move(passage);
    return s;
}

// What comparison receives for a typed text, as the typing runner builds it.
QString typedForComparison(const QString& typed, const InputSystem& system)
{
    return toComparisonScript(prepareTypedText(typed, system).comparisonText, system);
}

// EXPECT_TRUE is used here because gtest's ASSERT_* macros only work in functions returning void.
// After a failure the script conversion still runs on whatever text came back.
QString passageForComparison(const QString& passage, const InputSystem& system)
{
    const TextResult shown = preparePassage(system, passage);
    EXPECT_TRUE(shown.ok()) << utf8(shown.error);
    return toComparisonScript(shown.text, system);
}

} // namespace

TEST(DetectHindiEncoding, NamesTheEncoding)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", "empty"},
        {" \t\n ", "empty"},
        {"कार्य", "unicode"},
        {"dk;Z", "krutidev"},
        {"f'k{kk", "krutidev"},
        {"hello", "unknown"},
        {"कार्य dk;Z", "mixed"},
    };
    // hindiEncodingName turns the enum into the same words the CLI's detect command prints.
    for (const auto& c : cases)
        EXPECT_EQ(utf8(hindiEncodingName(detectHindiEncoding(QString::fromUtf8(c.text)))), c.expected) << c.text;
}

TEST(FoldTypography, PlainMarksReplaceTypographicOnes)
{
    EXPECT_EQ(utf8(foldTypography(QString::fromUtf8("“Hello” — ‘world’…"))), "\"Hello\" - 'world'...");
    EXPECT_EQ(utf8(foldTypography(QString::fromUtf8("‚a‛ „b‟ 1–2"))), "'a' \"b\" 1-2");
    EXPECT_EQ(utf8(foldTypography(QString::fromUtf8("कार्य 'x' \"y\""))), "कार्य 'x' \"y\"");
}

TEST(PrepareTypedText, UnicodeInputIsUnifiedNormalisedAndFolded)
{
    // The input holds क plus a combining nukta, a no-break space, curly quotes, a CRLF and a lone
    // CR. क plus nukta stays decomposed because NFC does not recompose क़, while न plus nukta does
    // compose to ऩ in the next check.
    const QString typed = QString::fromUtf8("\u0915\u093C\u00A0“x”\r\nक\rख");
    EXPECT_EQ(utf8(prepareTypedText(typed, unicodeHindi()).comparisonText), "\u0915\u093C \"x\"\nक\nख");
    // NFC composes what composes.
    EXPECT_EQ(utf8(prepareTypedText(QString::fromUtf8("\u0928\u093C"), unicodeHindi()).comparisonText), "\u0929");
}

TEST(PrepareTypedText, KrutiDevInputIsNeitherFoldedNorNormalised)
{
    // ‘ is a letter in Kruti Dev and e + combining grave is two keys (म + ृ), not è (ध).
    const QString typed = QString::fromUtf8("‘k\u00A0e\u0300\r\n");
    // Only the no-break space and the CRLF change; ‘ and the combining grave survive. Conversion
    // then reads e followed by U+0300 as मृ.
    EXPECT_EQ(utf8(prepareTypedText(typed, krutiDev(QString())).comparisonText), "‘k e\u0300\n");
    EXPECT_EQ(utf8(typedForComparison(QString::fromUtf8("e\u0300"), krutiDev(QString()))), "मृ");
}

TEST(PreparePassage, KrutiDevUsesItsOwnPassage)
{
    // The override passage is the one shown, and the "ignored" argument plays no part; its
    // no-break space and CRLF are unified as for typed text.
    const InputSystem system = krutiDev(QString::fromUtf8("dk;Z\u00A0gS\r\ne\u0300"));
    const TextResult shown = preparePassage(system, QStringLiteral("ignored"));
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(utf8(shown.text), "dk;Z gS\ne\u0300");

    // A Kruti Dev system with std::nullopt as its passage fails even when a Unicode passage is
    // supplied.
    const TextResult missing = preparePassage(krutiDev(std::nullopt), QStringLiteral("कार्य"));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(utf8(missing.error), "Kruti Dev input systems require a matching legacy-encoded passage.");
}

TEST(PreparePassage, TypingThePassageExactlyGivesEqualComparisonTexts)
{
    // A passage holding no-break spaces, Windows line breaks, curly quotes and decomposed
    // letters compares equal to the same text typed plainly.
    const QString passage = QString::fromUtf8("“पड़ा”\u00A0है।\r\nअगला — भाग…");
    const QString typed = QString::fromUtf8("\"पड़ा\" है।\nअगला - भाग...");
    EXPECT_EQ(passageForComparison(passage, unicodeHindi()), typedForComparison(typed, unicodeHindi()));

    const InputSystem kd = krutiDev(QString::fromUtf8("iM+k\u00A0gSA\r\nvxyk"));
    // For a Kruti Dev system the passage argument is empty and unused. The override is unified,
    // then converted to Unicode for comparison.
    EXPECT_EQ(utf8(passageForComparison(QString(), kd)), "पड़ा है।\nअगला");
    EXPECT_EQ(passageForComparison(QString(), kd), typedForComparison(QStringLiteral("iM+k gSA\nvxyk"), kd));
}

TEST(ToComparisonScript, ConvertsOnlyKrutiDev)
{
    EXPECT_EQ(utf8(toComparisonScript(QStringLiteral("dk;Z"), krutiDev(QString()))), "कार्य");
    // A Unicode system leaves the text untouched, even when it looks like Kruti Dev.
    EXPECT_EQ(utf8(toComparisonScript(QStringLiteral("dk;Z"), unicodeHindi())), "dk;Z");
}

TEST(Graphemes, SplitsIntoUserPerceivedCharacters)
{
    const struct {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"शिक्षा", {"शि", "क्षा"}},
        {"कार्य", {"का", "र्य"}},
        {"क्षि", {"क्षि"}},
        {"a b", {"a", " ", "b"}},
        {"e\u0301😀", {"e\u0301", "😀"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const QString& g : graphemes(QString::fromUtf8(c.text)))
            got.push_back(utf8(g));
        EXPECT_EQ(got, c.expected) << c.text;
        // Asked again (now from the cache), the answer is the same.
        EXPECT_EQ(graphemes(QString::fromUtf8(c.text)).size(), qsizetype(c.expected.size()));
    }
}

TEST(Graphemes, LongTextsAndAFullCacheStayCorrect)
{
    const QString word = QString::fromUtf8("शिक्षा ");
    // Each copy of "शिक्षा " splits into three clusters (शि, क्षा, the space), so 20 copies give
    // 60.
    const QString longText = word.repeated(20);  // longer than the cached length
    EXPECT_EQ(graphemes(longText).size(), 60);
    EXPECT_EQ(graphemes(longText).join(QString()), longText);
    // Six thousand distinct short texts overflow the cache. A word asked again afterwards must
    // still split correctly, so eviction never returns a wrong entry.
    for (int i = 0; i < 6000; ++i)  // more distinct texts than the cache holds
        graphemes(QStringLiteral("w") + QString::number(i));
    EXPECT_EQ(graphemes(QString::fromUtf8("शिक्षा")), (QStringList{QString::fromUtf8("शि"), QString::fromUtf8("क्षा")}));
}

TEST(Graphemes, NumberedClustersMatchTheSplitClusters)
{
    // Short (cached) and long texts: one number per cluster, one-unit clusters as themselves,
    // equal longer clusters with equal numbers across the texts sharing the numbering.
    QHash<QString, int> longClusters;
    // The first text is short and the second, repeated 30 times, is long, so both the cached and
    // the uncached paths are covered.
    for (const QString& text : {QString::fromUtf8("शिक्षा a e\u0301😀"), QString::fromUtf8("कार्य शिक्षा x ").repeated(30)}) {
        const QStringList clusters = graphemes(text);
        // graphemeIds gives multi-unit clusters numbers in longClusters. The map is shared by both
        // texts, so an equal cluster gets the same number each time.
        const std::vector<int> ids = graphemeIds(text, longClusters);
        ASSERT_EQ(ids.size(), size_t(clusters.size()));
        EXPECT_EQ(graphemeCount(text), clusters.size());
        for (qsizetype i = 0; i < clusters.size(); ++i) {
            // A one-unit cluster's id is its UTF-16 code unit. A longer cluster's id is its number
            // in the map, and -1 for a missing entry makes the check fail.
            if (clusters[i].size() == 1)
                EXPECT_EQ(ids[size_t(i)], int(clusters[i].at(0).unicode()));
            else
                EXPECT_EQ(ids[size_t(i)], longClusters.value(clusters[i], -1));
        }
    }
    // A fresh call with the same map reuses the number क्षा already has, rather than adding a new
    // one.
    EXPECT_EQ(longClusters.value(QString::fromUtf8("क्षा")), graphemeIds(QString::fromUtf8("क्षा"), longClusters).front());
    EXPECT_TRUE(graphemeIds(QString(), longClusters).empty());
}
