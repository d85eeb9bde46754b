// Find and Replace: the searchable text and its map back to the document, the pattern built from
// Find what and the options, the replacement text, Replace All through the editor and the messages.

#include "efficiency/word/editormodel.h"
#include "efficiency/word/editscript.h"
#include "efficiency/word/findengine.h"

#include "wordfixtures.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace lekhora;
using namespace lekhora::word;
using namespace lekhora::word::test;
using efficiency::Json;

namespace {

// Loads the JSON document and hands back its editor content; if the load yields no content, the
// check fails and shows the loader's error text.
EditorContent contentOf(const Json& doc)
{
    const LoadResult loaded = loadDocument(doc);
    EXPECT_TRUE(loaded.content.has_value()) << loaded.error.toStdString();
    return *loaded.content;
}

// The texts found in one paragraph per line of `text`.
QStringList found(const QString& text, const QString& what, const Json& options = Json::object())
{
    // Starts from a document with no blocks, so each line of `text` becomes exactly one paragraph.
    Json doc = document({});
    for (const QString& line : text.split(QLatin1Char('\n')))
        doc["blocks"].push_back(paragraph({run(line.toStdString())}));
    // Gives every block its own id, block-0, block-1 and so on, because the same fixture paragraph
    // is pushed once per line.
    for (size_t i = 0; i < doc["blocks"].size(); ++i)
        doc["blocks"][i]["id"] = "block-" + std::to_string(i);
    const EditorContent c = contentOf(doc);
    const SearchText s = buildSearchText(c);
    QString error;
    // Option keys come from JSON exactly as the edit script passes them; a rejected key fails the
    // check and shows the parser's error.
    const auto o = searchOptionsFromJson(options, &error);
    EXPECT_TRUE(o.has_value()) << error.toStdString();
    QStringList out;
    // Each match is a start and length into the searchable text, so the results are slices of
    // `s.text` with paragraph marks as \r: "one\ntwo" searched for "one^ptwo" gives "one\rtwo".
    for (const SearchMatch& m : findAll(c, s, what, *o).matches)
        out += s.text.mid(m.start, m.length);
    return out;
}

// Flattens a snapshot into one string: each block's run texts are joined, page breaks show as
// <break>, and blocks are separated by |, so inserted breaks and split paragraphs can be read in
// one comparison.
QString textOf(const Json& snapshot)
{
    QStringList blocks;
    for (const Json& b : snapshot["blocks"]) {
        QString t;
        for (const Json& r : b["runs"])
            t += efficiency::jsonString(r["text"]);
        blocks += efficiency::jsonString(b["type"]) == QLatin1String("page-break") ? QStringLiteral("<break>") : t;
    }
    return blocks.join(QLatin1Char('|'));
}

} // namespace

TEST(FindSearchText, MarksBreaksCellsAndTheMapBack)
{
    // A table of one row with two cells, "ab" and "c", placed between a page break and a last
    // paragraph.
    Json table = block("table", {run("")}, Json::parse(R"({"rows":[["ab","c"]]})"));
    const EditorContent c = contentOf(document({paragraph({run("He"), run("llo", {{"bold", true}})}),
                                                block("page-break", {run("")}, Json::parse(R"({"kind":"page"})")),
                                                table, paragraph({run("x")})}));
    const SearchText s = buildSearchText(c);
    // Each paragraph and each table cell ends in \r, while the page break is a lone \f. Indices:
    // "Hello\r" is 0-5, \f is 6, "ab" is 7-8, \r is 9, "c" is 10, \r is 11, "x" is 12 and its mark
    // is 13.
    EXPECT_EQ(s.text, QStringLiteral("Hello\r\fab\rc\rx\r"));
    // "llo" + mark maps to the bold run through to the start of the next block.
    const TextRange r = s.rangeOf(2, 4);
    EXPECT_EQ(r.start(), (TextPosition{0, 2}));
    EXPECT_EQ(r.end(), (TextPosition{1, 0}));
    // Both ends differ only in their second member, 0 and 2, so the range stays inside the first
    // cell of block 2.
    const TextRange cell = s.rangeOf(7, 2);   // "ab"
    EXPECT_EQ(cell.start(), (TextPosition{2, 0, 0, 0}));
    EXPECT_EQ(cell.end(), (TextPosition{2, 2, 0, 0}));
    // Offset 1 of block 3 is just past "x", which is index 13, that paragraph's mark.
    EXPECT_EQ(s.indexOf({3, 1}), 13);
}

TEST(FindMatcher, OptionsAndSpecialCodes)
{
    struct Case {
        const char* text;
        const char* what;
        const char* options;
        QStringList expected;
    };
    // Without options the match ignores case. wholeWord drops "theme", matchPrefix keeps "test" at
    // a word start, matchSuffix keeps it at a word end, ^# takes each digit alone and ^+ takes the
    // dash. soundsLike and allWordForms also find different spellings and forms ("went", "gone")
    // but not a word that only begins alike ("good").
    const Case cases[] = {
        {"The theme of the day", "the", "{}", {"The", "the", "the"}},
        {"The theme of the day", "the", R"({"matchCase":true})", {"the", "the"}},
        {"The theme of the day", "the", R"({"wholeWord":true})", {"The", "the"}},
        {"pretest test tested", "test", R"({"matchPrefix":true})", {"test", "test"}},
        {"pretest test tested", "test", R"({"matchSuffix":true})", {"test", "test"}},
        {"abc\na\nc", "a^?c", "{}", {"abc"}},                       // ^? never takes a paragraph mark
        {"one\ntwo", "one^ptwo", "{}", {"one\rtwo"}},
        {"a1 b22", "^#", "{}", {"1", "2", "2"}},
        {"x — y", "^+", "{}", {"—"}},
        {"new  york, newyork", "new york", R"({"ignoreWhitespace":true})", {"new  york", "newyork"}},
        {"e-mail, email", "email", R"({"ignorePunctuation":true})", {"e-mail", "email"}},
        {"colour color cover", "colour", R"({"soundsLike":true})", {"colour", "color"}},
        {"go went gone good going goes", "go", R"({"allWordForms":true})", {"go", "went", "gone", "going", "goes"}},
        {"studied studies study", "study", R"({"allWordForms":true})", {"studied", "studies", "study"}},
        {"stop stopped stopping", "stop", R"({"allWordForms":true})", {"stop", "stopped", "stopping"}},
        // Whole words keep combining marks in the word: राम is not found inside श्रीराम or रामायण.
        {"श्रीराम राम रामायण", "राम", R"({"wholeWord":true})", {"राम"}},
        {"Ünïcode ÜNÏCODE", "ünïcode", "{}", {"Ünïcode", "ÜNÏCODE"}},
    };
    // On failure the output names the pattern and the text, so the failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(found(QString::fromUtf8(c.text), QString::fromUtf8(c.what), Json::parse(c.options)), c.expected)
            << c.what << " in " << c.text;
}

TEST(FindMatcher, Wildcards)
{
    struct Case {
        const char* text;
        const char* what;
        QStringList expected;
    };
    // < and > tie the match to a word's start and end, [!..] excludes, {n,m} counts repeats, @
    // means one or more, * takes as little as it can, and \1 repeats the first group's text.
    const Case cases[] = {
        {"the then other", "<the>", {"the"}},
        {"bat bet bit but", "b[ae]t", {"bat", "bet"}},
        {"bat bet bit but", "b[!ae]t", {"bit", "but"}},
        {"bat bet bit", "b[a-e]t", {"bat", "bet"}},
        {"10 100 1000", "<10{2,3}>", {"100", "1000"}},
        {"lo loo looo", "<lo{2}>", {"loo"}},
        {"lo loo looo", "<lo@>", {"lo", "loo", "looo"}},
        {"start middle end", "s*e", {"start middle"}},   // as few as possible: up to the first e
        {"abab abba", "(ab)\\1", {"abab"}},
        {"a?b", "a\\?b", {"a?b"}},
        {"The the", "the", {"the"}},                     // wildcards match case
        {"a\nb", "a?b", {}},                             // ? never takes a paragraph mark
    };
    // Each case has the wildcards option turned on, so the same characters that are literal
    // elsewhere act as operators here.
    for (const Case& c : cases)
        EXPECT_EQ(found(QString::fromUtf8(c.text), QString::fromUtf8(c.what), Json::parse(R"({"wildcards":true})")),
                  c.expected)
            << c.what;
}

TEST(FindMatcher, InvalidAndRefusedPatternsFindNothing)
{
    const EditorContent c = contentOf(document({paragraph({run("abc [x] {1} 123")})}));
    const SearchText s = buildSearchText(c);
    SearchOptions wild;
    wild.wildcards = true;
    // Each pattern is malformed under wildcards: an unclosed bracket or group, a count that is not
    // a number or runs backwards, a repeat with nothing before it, a reference to a group that
    // does not exist, a reversed range or a stray brace. Each must come back invalid and with no
    // matches.
    for (const char* bad : {"[abc", "a{x}", "a{2,1}", "a{", "(ab", "ab)", "@a", "{2}", "a\\3", "[z-a]", "a}"}) {
        const SearchResult r = findAll(c, s, QString::fromLatin1(bad), wild);
        EXPECT_FALSE(r.valid) << bad;
        EXPECT_TRUE(r.matches.empty()) << bad;
    }
    // ^# is a well-formed code, but under wildcards it is refused with the message shown, not
    // reported as invalid.
    const SearchResult refused = findAll(c, s, QStringLiteral("a^#"), wild);
    EXPECT_EQ(refused.refusal, QStringLiteral("^# is not a valid special character for the Find What box or is not"
                                              " supported when the Use Wildcards check box is selected."));
    // Without wildcards the same characters are literal.
    EXPECT_EQ(found(QStringLiteral("abc [x] {1}"), QStringLiteral("[x] {1}")), QStringList{QStringLiteral("[x] {1}")});
}

TEST(FindMatcher, HostilePatternEndsWithoutHanging)
{
    // Nested repeats over a long run of one letter that never completes: exponential backtracking
    // in a plain engine. The search must give up within its budget and report nothing found.
    const QString text = QString(3000, QLatin1Char('a')) + QStringLiteral("bc");
    const EditorContent c = contentOf(document({paragraph({run(text.toStdString())})}));
    const SearchText s = buildSearchText(c);
    SearchOptions wild;
    wild.wildcards = true;
    // Times the call so a search that backtracks without limit fails the five-second bound, not
    // the whole run.
    QElapsedTimer t;
    t.start();
    const SearchResult r = findAll(c, s, QStringLiteral("((a@)@)@c"), wild);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_TRUE(r.matches.empty());
    // limitHit tells the caller that the search stopped at its budget and did not finish.
    EXPECT_TRUE(r.limitHit);
    // The same pattern through Replace All must finish and show the ordinary not-found message,
    // with no replacement made.
    const ScriptResult script = runEditScript(
        document({paragraph({run(text.toStdString())})}),
        Json::parse(R"([{"command":"replace","args":{"what":"((a@)@)@c","with":"x","all":true,
                         "options":{"wildcards":true}}}])"));
    ASSERT_TRUE(script.ok);
    EXPECT_EQ(script.messages.back(), QStringLiteral("Search text not found."));
}

TEST(FindMatcher, FormatMatching)
{
    // The run "red" is both red and bold, and the second paragraph is centred and entirely bold.
    const EditorContent c = contentOf(document(
        {paragraph({run("plain "), run("bold text", {{"bold", true}}), run(" more "), run("red", {{"color", "FF0000"}, {"bold", true}})}),
         paragraph({run("centre bold", {{"bold", true}})}, Json::object(), "center")}));
    const SearchText s = buildSearchText(c);
    QString error;
    const auto bold = searchOptionsFromJson(Json::parse(R"({"format":{"bold":true}})"), &error);
    ASSERT_TRUE(bold);
    QStringList texts;
    // An empty Find what with a format finds each stretch that has the format; here that is one
    // per bold run.
    for (const SearchMatch& m : findAll(c, s, QString(), *bold).matches)
        texts += s.text.mid(m.start, m.length);
    EXPECT_EQ(texts, (QStringList{"bold text", "red", "centre bold"}));
    // With Find what, every piece the match overlaps must have the format.
    texts.clear();
    for (const SearchMatch& m : findAll(c, s, QStringLiteral("e"), *bold).matches)
        texts += QString::number(m.start);
    EXPECT_EQ(texts.size(), 4);   // tExt, rEd, cEntrE: the e of " more " is not bold
    // Only the second paragraph is centred, so of the two "bold"s only its own one matches; its
    // size also satisfies fontSize 11.
    const auto centred = searchOptionsFromJson(Json::parse(R"({"format":{"alignment":"center","fontSize":11}})"), &error);
    ASSERT_TRUE(centred);
    EXPECT_EQ(findAll(c, s, QStringLiteral("bold"), *centred).matches.size(), 1u);
    // The summary lists font members first and paragraph members after, and shows italic false as
    // "Not Italic".
    EXPECT_EQ(describeFindFormat(*searchOptionsFromJson(
                  Json::parse(R"({"format":{"fontName":"Arial","fontSize":12,"bold":true,"italic":false,"alignment":"center"}})"),
                  &error)->format),
              QStringLiteral("Font: Arial, 12 pt, Bold, Not Italic; Paragraph: Centered"));
    // An unknown option key makes the parse fail, so a misspelt option is not silently ignored.
    EXPECT_FALSE(searchOptionsFromJson(Json::parse(R"({"colour":true})"), &error));
}

TEST(FindReplacement, CaseAdaptationAndCodes)
{
    SearchOptions plain;
    // Arguments are the replacement, the matched text, the groups and the options. A match that
    // starts with a capital capitalises the replacement; an all-capitals match turns "a" into "A".
    EXPECT_EQ(replacementText("a", "The", {}, plain), QStringLiteral("A"));
    EXPECT_EQ(replacementText("a", "THE", {}, plain), QStringLiteral("A"));
    EXPECT_EQ(replacementText("a", "the", {}, plain), QStringLiteral("a"));
    // An all-capitals match of several letters makes the whole replacement upper case.
    EXPECT_EQ(replacementText("big cat", "THE", {}, plain), QStringLiteral("BIG CAT"));
    // A lower-case match does not lower a replacement that is already capitalised.
    EXPECT_EQ(replacementText("A", "the", {}, plain), QStringLiteral("A"));
    EXPECT_EQ(replacementText("x", "T", {}, plain), QStringLiteral("X"));   // one capital letter: first letter
    EXPECT_EQ(replacementText("dog^p", "cat", {}, plain), QStringLiteral("dog\r"));
    // ^& puts in the matched text, ^t a tab, ^^ a caret and ^0169 gives ©, while ^c adds nothing
    // here: "[cat]\t^©".
    EXPECT_EQ(replacementText("[^&]^t^^^0169^c", "cat", {}, plain), QStringLiteral("[cat]\t^©"));
    SearchOptions wild;
    wild.wildcards = true;
    EXPECT_EQ(replacementText("\\2\\1\\9\\\\", "the", {"t", "he"}, wild), QStringLiteral("het\\"));
}

TEST(FindMessages, FindNextCountsAndScope)
{
    const std::vector<SearchMatch> ms{{0, 1, {}}, {1, 1, {}}, {2, 1, {}}, {10, 2, {}}};
    // Matches at 0, 1 and 2 touch and make one word, and the match at 10 makes another, so the
    // phrase says 2 words. Two matches that do not touch give no phrase at all.
    EXPECT_EQ(countingPhrase(ms), QStringLiteral(" (2 words)"));
    EXPECT_EQ(countingPhrase({{0, 1, {}}, {1, 1, {}}, {2, 1, {}}}), QStringLiteral(" (1 word)"));
    EXPECT_EQ(countingPhrase({{0, 1, {}}, {5, 1, {}}}), QString());
    // From a caret at 3, the next match is the one at 10, which is the 4th of 4.
    EXPECT_EQ(findNext(ms, 3, 3, "all", false).message, QStringLiteral("Found match 4 of 4."));
    // A selection inside the last match searches past it and wraps around to the first match.
    EXPECT_EQ(findNext(ms, 11, 12, "all", false).message, QStringLiteral("Found match 1 of 4."));
    EXPECT_EQ(findNext(ms, 11, 12, "down", true).message, QStringLiteral("Reached the end of the document in the selection."));
    EXPECT_EQ(findNext(ms, 0, 0, "up", false).message, QStringLiteral("Reached the beginning of the document."));
    // Searching up from the last match's start lands on index 2, the match just before it.
    EXPECT_EQ(findNext(ms, 10, 12, "up", false).index, 2);
    EXPECT_EQ(findNext({}, 0, 0, "all", false).message, QStringLiteral("Search text not found."));
    EXPECT_EQ(findInMessage(ms), QStringLiteral("Word found 4 items matching this criteria. (2 words)"));
    EXPECT_EQ(highlightMessage({{3, 1, {}}}), QStringLiteral("1 match highlighted."));
    EXPECT_EQ(replaceAllMessage(1, {{3, 1, {}}}, false), QStringLiteral("All done. We made 1 replacement."));
    EXPECT_EQ(replaceAllMessage(2, {{3, 1, {}}, {9, 1, {}}}, true),
              QStringLiteral("Word has completed its search of the selection and has made 2 replacements."));
    // Only the matches at 1 and 2 lie wholly in 1..11; the match at 10 runs on to 12 and the one
    // at 0 starts before 1.
    EXPECT_EQ(matchesWithin(ms, 1, 11).size(), 2u);
}

TEST(ReplaceAll, ThroughTheEditorAsOneUndoStep)
{
    struct Case {
        const char* what;
        const char* with;
        const char* options;
        const char* text;       // blocks joined by |
        const char* message;
    };
    const Json doc = document({paragraph({run("The cat and THE cat;")}), paragraph({run("the end")})});
    // Each case starts from the same document. Case adaptation gives "A" for "The" and "THE" but
    // "a" for "the". ^p splits a paragraph and ^m adds a page-break block. The wildcard case
    // matches case, so only the lower-case "the" becomes "het". An empty Find what makes no change
    // and gives its own message.
    const Case cases[] = {
        {"the", "a", "{}", "A cat and A cat;|a end", "All done. We made 3 replacements."},
        {"the", "A", "{}", "A cat and A cat;|A end", "All done. We made 3 replacements."},
        {"cat", "dog^p", "{}", "The dog| and THE dog|;|the end", "All done. We made 2 replacements."},
        {"<(t)(he)>", "\\2\\1", R"({"wildcards":true})", "The cat and THE cat;|het end", "All done. We made 1 replacement."},
        {"cat", "^m", "{}", "The |<break>| and THE |<break>|;|the end", "All done. We made 2 replacements."},
        {"zebra", "x", "{}", "The cat and THE cat;|the end", "All done. We made 0 replacements."},
        {"", "x", "{}", "The cat and THE cat;|the end", "Type something in Find what."},
    };
    // Each case is one script holding a single replace with all set to true.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json script = Json::array();
        script.push_back({{"command", "replace"},
                          {"args", {{"what", c.what}, {"with", c.with}, {"all", true}, {"options", Json::parse(c.options)}}}});
        const ScriptResult r = runEditScript(doc, script);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(textOf(r.snapshot), QString::fromUtf8(c.text));
        ASSERT_FALSE(r.messages.isEmpty());
        EXPECT_EQ(r.messages.back(), QString::fromUtf8(c.message));
    }
    // Three adjacent "a" give the counting phrase; one undo brings every replacement back.
    const ScriptResult adjacent = runEditScript(
        document({paragraph({run("xaaax")})}),
        Json::parse(R"([{"command":"replace","args":{"what":"a","with":"b","all":true}},{"undo":true}])"));
    ASSERT_TRUE(adjacent.ok);
    // The first message belongs to the replace; the snapshot is taken after the undo, so all three
    // replacements come back together.
    EXPECT_EQ(adjacent.messages.front(), QStringLiteral("All done. We made 3 replacements. (1 word)"));
    EXPECT_EQ(textOf(adjacent.snapshot), QStringLiteral("xaaax"));
}

TEST(ReplaceAll, FormatKeptReplaceFormatAndScope)
{
    const Json doc = document({paragraph({run("one "), run("two", {{"bold", true}}), run(" two one")})});
    // The replacement takes the formatting of the match's first character.
    ScriptResult r = runEditScript(doc, Json::parse(R"([{"command":"replace","args":{"what":"two","with":"2","all":true}}])"));
    // Only the first "two" was bold, and its replacement "2" keeps that bold run while the second
    // "2" stays plain.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(textOf(r.snapshot), QStringLiteral("one 2 2 one"));
    EXPECT_TRUE(r.snapshot["blocks"][0]["runs"][1]["bold"].get<bool>());
    // An empty replacement with a replace format formats the matches and keeps them.
    r = runEditScript(doc, Json::parse(R"([{"command":"replace","args":{"what":"one","with":"","all":true,
                                            "replaceHighlight":"#00FF00"}}])"));
    // With an empty replacement and a highlight, the text stays as it was and only the matches get
    // the highlight, stored without the #.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(textOf(r.snapshot), QStringLiteral("one two two one"));
    EXPECT_EQ(r.snapshot["blocks"][0]["runs"][0]["highlight"], "00FF00");
    // In the selection only: the messages say so.
    r = runEditScript(doc, Json::parse(R"([{"select":[0,0,0,7]},
        {"command":"replace","args":{"what":"o","with":"0","all":true,"inSelection":true}}])"));
    // The selection 0..7 covers "one two", so only the o's at 0 and 6 change, two replacements in
    // all.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(textOf(r.snapshot), QStringLiteral("0ne tw0 two one"));
    EXPECT_EQ(r.messages.back(),
              QStringLiteral("Word has completed its search of the selection and has made 2 replacements."));
}

TEST(FindCommand, FindNextReplaceOneAndSelectAll)
{
    const Json doc = document({paragraph({run("cat dog cat dog cat")})});
    const ScriptResult r = runEditScript(doc, Json::parse(R"([
        {"command":"find","args":{"what":"cat"}},
        {"command":"find","args":{"what":"cat"}},
        {"command":"replace","args":{"what":"cat","with":"cow"}},
        {"command":"find","args":{"what":"dog","selectAll":true}},
        {"command":"bold"}])"));
    ASSERT_TRUE(r.ok);
    // Two finds step to the 1st and 2nd cat. The replace changes the selected second cat and then
    // finds the next, now the 2nd of 2. Find with selectAll reports the count and selects both
    // dogs for the bold.
    EXPECT_EQ(r.messages, (QStringList{"Found match 1 of 3.", "Found match 2 of 3.", "Found match 2 of 2.",
                                       "Word found 2 items matching this criteria."}));
    EXPECT_EQ(textOf(r.snapshot), QStringLiteral("cat dog cow dog cat"));
    // Bold went on both dogs (every range Find In selected).
    int boldRuns = 0;
    // Counts the bold runs and checks that each one is a "dog".
    for (const Json& run : r.snapshot["blocks"][0]["runs"])
        if (run["bold"] == true) {
            EXPECT_EQ(run["text"], "dog");
            ++boldRuns;
        }
    EXPECT_EQ(boldRuns, 2);
}

TEST(FindCommand, LockedEditorRefusesReplace)
{
    EditorModel model;
    ASSERT_TRUE(model.open(document({paragraph({run("aaa")})})));
    model.setLocked(true);
    const auto result = model.dispatch("replace", Json::parse(R"({"what":"a","with":"b","all":true})"));
    // A locked editor does not handle the replace, and the text stays "aaa".
    EXPECT_FALSE(result.handled);
    EXPECT_EQ(textOf(model.snapshot()), QStringLiteral("aaa"));
}
