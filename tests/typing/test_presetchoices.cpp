// The choice fields of a test definition: every name reads back to the value it was written from,
// an unknown name is refused with a message that names it, and content holding one is refused
// where it is read.

#include "typing/board.h"
#include "typing/presetchoices.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace lekhora::typing;

namespace {

// Each value is written with name and read back with parse, and the result must be the same value
// with an empty error text. The names are collected in the order the values are given, and that
// list must equal names, so a change in spelling or in order fails here.
template <typename E>
void expectRoundTrip(std::initializer_list<E> values, QString (*name)(E),
                     std::optional<E> (*parse)(const QString&, QString*), const QStringList& names)
{
    // The names are gathered in the order of values, so the final comparison checks their order as
    // well as their spelling.
    QStringList written;
    for (E value : values) {
        written << name(value);
        QString error;
        // The name is streamed into the failure message so that a failed round trip shows which
        // value broke.
        EXPECT_EQ(parse(name(value), &error), value) << name(value).toStdString();
        EXPECT_TRUE(error.isEmpty());
    }
    EXPECT_EQ(written, names);
}

} // namespace

// Backspace mode, word method and highlight mode are checked twice: against their own names-list
// function and against a literal list. That fixes the exact strings and order those functions hand
// to callers.
TEST(PresetChoices, EveryNameReadsBackToItsValue)
{
    expectRoundTrip({TestCategory::Typing, TestCategory::Stenography}, categoryName, parseCategory,
                    {"typing", "stenography"});
    expectRoundTrip({Language::English, Language::Hindi}, languageName, parseLanguage, {"English", "Hindi"});
    expectRoundTrip({BackspaceMode::Full, BackspaceMode::TwoWord, BackspaceMode::Word, BackspaceMode::Disabled},
                    backspaceModeName, parseBackspaceMode, backspaceModeNames());
    EXPECT_EQ(backspaceModeNames(), QStringList({"full", "twoWord", "word", "disabled"}));
    expectRoundTrip({WordMethod::Characters, WordMethod::Spaces}, wordMethodName, parseWordMethod, wordMethodNames());
    EXPECT_EQ(wordMethodNames(), QStringList({"characters", "spaces"}));
    expectRoundTrip({HighlightMode::None, HighlightMode::Character, HighlightMode::Word}, highlightModeName,
                    parseHighlightMode, highlightModeNames());
    EXPECT_EQ(highlightModeNames(), QStringList({"none", "character", "word"}));
    // Languages have always been read in any letter case; nothing else is.
    EXPECT_EQ(parseLanguage("HINDI"), Language::Hindi);
    // languageOf returns a plain value rather than an optional. A lowercase "hindi" still gives
    // Hindi, and a name it does not know ("Marathi") gives English instead of failing.
    EXPECT_EQ(languageOf("hindi"), Language::Hindi);
    EXPECT_EQ(languageOf("Marathi"), Language::English);
    // The other choices match case exactly: "Full" and "Spaces" differ from the written "full" and
    // "spaces" only in their first letter, and both are refused.
    EXPECT_FALSE(parseBackspaceMode("Full"));
    EXPECT_FALSE(parseWordMethod("Spaces"));
}

// Each case pairs a parser with an unknown input and the whole expected message: the field name,
// the input in quotes, then the allowed names in the same order the names lists give.
TEST(PresetChoices, AnUnknownNameIsRefusedByName)
{
    // The lambdas capture nothing, so they convert to this plain function pointer, and parsers
    // with different optional result types fit one table.
    const struct {
        bool (*parse)(const QString&, QString*);
        const char* value;
        const char* message;
    } cases[] = {
        {[](const QString& n, QString* e) { return parseCategory(n, e).has_value(); }, "dictation",
         R"(unknown category "dictation" (allowed: typing, stenography))"},
        {[](const QString& n, QString* e) { return parseLanguage(n, e).has_value(); }, "",
         R"(unknown language "" (allowed: English, Hindi))"},
        {[](const QString& n, QString* e) { return parseBackspaceMode(n, e).has_value(); },
         "sometimes", R"(unknown backspaceMode "sometimes" (allowed: full, twoWord, word, disabled))"},
        {[](const QString& n, QString* e) { return parseWordMethod(n, e).has_value(); }, "words",
         R"(unknown wordMethod "words" (allowed: characters, spaces))"},
        {[](const QString& n, QString* e) { return parseHighlightMode(n, e).has_value(); },
         " word", R"(unknown highlightMode " word" (allowed: none, character, word))"},
    };
    // The empty language and the highlight mode with a leading space show that input is neither
    // trimmed nor defaulted: both are refused and quoted exactly as given.
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(c.parse(QString::fromUtf8(c.value), &error)) << c.value;
        // The whole message is compared, not a fragment, so its wording and the order of the
        // allowed names are both pinned.
        EXPECT_EQ(error.toStdString(), c.message);
    }
}

// A well-formed board must first parse with all three rules read into their enum values. Each
// rule's value is then swapped in turn for a name that is not allowed, and the board must be
// dropped with an error naming the field and the bad value.
TEST(PresetChoices, ABoardWithAnUnknownRuleIsLeftOutAndNamed)
{
    const QByteArray good = R"({"slug":"a","name":"A","speedEnglish":30,"speedHindi":25,"durationMinutes":10,
        "backspaceMode":"word","highlightMode":"none","wordMethod":"spaces"})";
    QString error;
    // The single board is wrapped in a "boards" array because parseBoards reads a whole document,
    // not one board.
    std::vector<Board> boards = parseBoards("{\"boards\":[" + good + "]}", &error);
    // The error text is printed so that a failure of the good board shows why it was refused.
    ASSERT_EQ(boards.size(), 1u) << error.toStdString();
    EXPECT_EQ(boards[0].backspaceMode, BackspaceMode::Word);
    EXPECT_EQ(boards[0].highlightMode, HighlightMode::None);
    EXPECT_EQ(boards[0].wordMethod, WordMethod::Spaces);

    // Each tuple holds the text to find in the good board, its replacement, and the "field value"
    // fragment the error must contain.
    for (const auto& [from, to, named] :
         {std::tuple{"\"word\",\"highlightMode\"", "\"backspace\",\"highlightMode\"", "backspaceMode \"backspace\""},
          std::tuple{"\"none\"", "\"line\"", "highlightMode \"line\""},
          std::tuple{"\"spaces\"", "\"keystrokes\"", "wordMethod \"keystrokes\""}}) {
        QByteArray bad = good;
        // QByteArray::replace changes every match. Including the following "highlightMode" key
        // ties the first case to the value just before it, which is backspaceMode's.
        bad.replace(from, to);
        // The error is cleared each round so that a message left from the previous case cannot
        // satisfy this case's check.
        error.clear();
        // A single board with an unknown rule empties the result, so the board is left out rather
        // than read with some default rule.
        EXPECT_TRUE(parseBoards("{\"boards\":[" + bad + "]}", &error).empty()) << to;
        EXPECT_TRUE(error.contains(QStringLiteral("unknown ") + QString::fromUtf8(named))) << error.toStdString();
    }
}
