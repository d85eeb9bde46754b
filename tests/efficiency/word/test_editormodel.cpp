// The editor model: loading and writing snapshots, the dispatcher, undo, the clipboard, autosave
// and the limits enforced where content enters.

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editormodel.h"
#include "efficiency/word/editscript.h"
#include "efficiency/word/wordmarking.h"
#include "efficiency/word/workingmatter.h"

#include "wordfixtures.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <memory>
#include <set>

using namespace lekhora;
using namespace lekhora::word;
using efficiency::Json;

namespace {

// A fixed savedAt makes repeated round trips produce equal JSON.
const char* const kEpoch = "1970-01-01T00:00:00.000Z";

// On a load failure the EXPECT records the error and a null Json is returned, so the caller's
// comparison fails instead of dereferencing an empty value.
Json roundTrip(const Json& document)
{
    const LoadResult loaded = loadDocument(document);
    EXPECT_TRUE(loaded.content.has_value()) << loaded.error.toStdString();
    return loaded.content ? writeSnapshot(*loaded.content, QString::fromLatin1(kEpoch)) : Json();
}

// Both callbacks read the same shared counter, so at() moves time for the model. The shared_ptr
// keeps the counter alive inside the lambdas the model holds.
struct Clocked {
    std::shared_ptr<qint64> time = std::make_shared<qint64>(0);
    // time is declared before model, so it is initialised before the lambdas capture it.
    EditorModel model{[t = time] { return *t; }, [t = time] { return *t; }};
    void at(qint64 ms) { *time = ms; }
};

QString textOf(const Json& snapshot, int block)
{
    QString text;
    for (const Json& run : snapshot["blocks"][size_t(block)]["runs"])
        text += efficiency::jsonString(run["text"]);
    return text;
}

} // namespace

TEST(EditorSnapshot, RoundTripIsIdempotentAndMarksHoldForEveryPaper)
{
    const auto& papers = efficiency::builtInPapers(efficiency::PaperKind::Word);
    // Eleven papers, the same count as in the catalogue test.
    ASSERT_EQ(papers.size(), 11u);
    for (const efficiency::Paper& paper : papers) {
        SCOPED_TRACE(paper.slug.toStdString());
        const Json model = roundTrip(paper.version.modelAnswerSnapshot);
        // A second round trip must change nothing, so the written form is stable.
        EXPECT_EQ(roundTrip(model), model);
        const ValidationResult modelValid = validateStructuredDocument(model);
        EXPECT_TRUE(modelValid.ok) << modelValid.message.toStdString();
        const PaperResult modelMarks = markPaper(paper, model);
        // Writing the canonical form must not change marks: full marks for the model answer, none
        // for the working matter.
        EXPECT_DOUBLE_EQ(modelMarks.total, paper.version.maximumMarks);

        const Json working = roundTrip(paper.version.workingMatterSnapshot);
        EXPECT_EQ(roundTrip(working), working);
        EXPECT_TRUE(validateStructuredDocument(working).ok);
        EXPECT_DOUBLE_EQ(markPaper(paper, working).total, 0);
    }
}

TEST(EditorSnapshot, WritesCanonicalValues)
{
    using namespace word::test;
    Json doc = document({
        paragraph({run("a"), run("b")}, Json{{"marginLeft", "0.3in"}, {"marginRight", "1.5cm"}, {"lineHeight", "24pt"}}),
        paragraph({run("size", Json{{"fontSize", 11.3}, {"fontFamily", "Comic Sans"}, {"highlight", "transparent"},
                                    {"color", "#ff0000"}})}),
        paragraph({run("thick", Json{{"underline", true}, {"underlineStyle", "thick"}})}),
        paragraph({run("x", Json{{"bold", true}}), run("y", Json{{"bold", true}})}),
        block("table", {run("x", Json{{"bold", true}}), run("y", Json{{"bold", true}})}, Json{{"rows", Json::array({Json::array({"x", "y"})})}}),
        paragraph({}),
    });
    const Json out = roundTrip(doc);
    const Json& b = out["blocks"];
    EXPECT_EQ(b[0]["attrs"]["marginLeft"], "21.6pt");
    EXPECT_EQ(b[0]["attrs"]["marginRight"], "42.519685pt");
    // "24pt" is refused as a line height, so the key is dropped rather than written.
    EXPECT_FALSE(b[0]["attrs"].contains("lineHeight"));
    // Runs "a" and "b" have equal formatting and are joined into one.
    EXPECT_EQ(b[0]["runs"].size(), 1u);   // equal neighbours joined
    EXPECT_EQ(b[1]["runs"][0]["fontSize"], 11.5);
    // The unknown font family and the "transparent" highlight both become null, and "#ff0000"
    // becomes "FF0000".
    EXPECT_TRUE(b[1]["runs"][0]["fontFamily"].is_null());
    EXPECT_TRUE(b[1]["runs"][0]["highlight"].is_null());
    EXPECT_EQ(b[1]["runs"][0]["color"], "FF0000");
    // The thick underline style writes an underline thickness of 3.
    EXPECT_EQ(b[2]["runs"][0]["underlineThickness"], 3);
    EXPECT_EQ(b[3]["runs"].size(), 1u);
    EXPECT_EQ(b[3]["runs"][0]["text"], "xy");
    EXPECT_EQ(b[4]["runs"].size(), 2u);   // a table keeps its pieces
    EXPECT_EQ(b[5]["runs"].size(), 1u);   // an empty block keeps one empty run
    EXPECT_EQ(b[5]["runs"][0]["text"], "");
    // The empty paragraph at position 5 is written with the id "block-5".
    EXPECT_EQ(b[5]["id"], "block-5");
    EXPECT_TRUE(validateStructuredDocument(out).ok) << validateStructuredDocument(out).message.toStdString();

    Json many = word::test::document({});
    // 1005 blocks are loaded, and the written snapshot keeps only 1000 of them.
    for (int i = 0; i < 1005; ++i)
        many["blocks"].push_back(word::test::paragraph({word::test::run("p")}));
    for (size_t i = 0; i < many["blocks"].size(); ++i)
        many["blocks"][i]["id"] = "b" + std::to_string(i);
    EXPECT_EQ(roundTrip(many)["blocks"].size(), 1000u);
}

TEST(EditorModelTest, TypingMergesWithin1200MsAndUndoRestoresTheCaret)
{
    // The first pass pauses 2000 ms between the two typings, giving two history steps. The second
    // pauses 300 ms, and the typings merge into one step. History also counts the starting state.
    // Undo then leaves "one" or "", with the caret at offset 3 or 0.
    for (const auto& [pauseMs, steps] : std::vector<std::pair<qint64, int>>{{2000, 2}, {300, 1}}) {
        Clocked c;
        c.at(1000);
        c.model.dispatch("type", {{"text", "one"}});
        c.at(1000 + pauseMs);
        c.model.dispatch("type", {{"text", " two"}});
        EXPECT_EQ(c.model.history().size(), 1 + steps);
        c.model.dispatch("undo");
        const QString restored = steps == 2 ? "one" : "";
        EXPECT_EQ(textOf(c.model.snapshot(), 0), restored);
        // Where the caret was in the state left (the end of "one two"), kept inside the text.
        EXPECT_EQ(c.model.selection().range.focus.offset, restored.size());
        c.model.dispatch("redo");
        EXPECT_EQ(textOf(c.model.snapshot(), 0), "one two");
        // Undo and redo are not recorded in the document's operations.
        EXPECT_FALSE(c.model.content().operations.contains("undo"));
    }
}

TEST(EditorModelTest, HistoryKeeps200StatesAndSharesUnchangedBlocks)
{
    Clocked c;
    Json doc = word::test::document({});
    for (int i = 0; i < 50; ++i)
        doc["blocks"].push_back(word::test::paragraph({word::test::run("paragraph " + std::to_string(i))}));
    for (size_t i = 0; i < doc["blocks"].size(); ++i)
        doc["blocks"][i]["id"] = "b" + std::to_string(i);
    ASSERT_TRUE(c.model.open(doc));
    // 201 typings 5000 ms apart never merge, so the starting state plus 201 steps make 202 states,
    // more than kMaxStates of 200.
    for (int i = 0; i < 201; ++i) {
        c.at(i * 5000);
        c.model.setCaret({i % 50, 0});
        c.model.dispatch("type", {{"text", "x"}});
    }
    EXPECT_EQ(c.model.history().size(), UndoHistory::kMaxStates);
    // Every state shares the blocks it did not change: 200 states of 50 blocks hold far fewer than
    // 200 × 50 distinct blocks.
    UndoHistory copy = c.model.history();
    std::set<const Block*> distinct;
    while (true) {
        for (const BlockPtr& b : copy.current().content.blocks)
            distinct.insert(b.get());
        if (!copy.undo())
            break;
    }
    // At most the 50 original blocks plus one changed block per state.
    EXPECT_LE(distinct.size(), 50u + 200u);
    int undone = 0;
    while (c.model.history().canUndo()) {
        c.model.dispatch("undo");
        ++undone;
    }
    // 200 retained states allow 199 undos.
    EXPECT_EQ(undone, 199);
    // The oldest state still held already has an x typed into paragraph 0.
    EXPECT_NE(textOf(c.model.snapshot(), 0), "paragraph 0");   // the oldest state was dropped
}

TEST(EditorModelTest, LockedEditorIgnoresEveryEdit)
{
    Clocked c;
    // Text is typed before the lock, so there is history that undo could act on if the lock were
    // ignored.
    c.model.dispatch("type", {{"text", "kept"}});
    c.model.setLocked(true);
    for (const char* command : {"undo", "bold", "enter", "backspace"})
        EXPECT_FALSE(c.model.dispatch(command).handled) << command;
    EXPECT_FALSE(c.model.dispatch("type", {{"text", "x"}}).handled);
    EXPECT_EQ(textOf(c.model.snapshot(), 0), "kept");
}

TEST(EditorModelTest, FormattingSplitsRunsAndRecordsOperationsOnce)
{
    Clocked c;
    c.model.dispatch("type", {{"text", "Hello world"}});
    // Bolding offsets 6–11 ("world") and then 0–5 ("Hello") leaves the space between them
    // unbolded, which gives three runs. Size 14.3 is stored as 14.5.
    c.model.setRange(TextRange({0, 6}, {0, 11}));
    c.model.dispatch("bold");
    c.model.dispatch("fontSize", {{"size", 14.3}});
    c.model.setRange(TextRange({0, 0}, {0, 5}));
    c.model.dispatch("bold");
    c.model.dispatch("alignCenter");
    const Json snap = c.model.snapshot();
    const Json& runs = snap["blocks"][0]["runs"];
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]["text"], "Hello");
    EXPECT_EQ(runs[0]["bold"], true);
    EXPECT_EQ(runs[1]["text"], " ");
    EXPECT_EQ(runs[2]["fontSize"], 14.5);
    EXPECT_EQ(snap["blocks"][0]["alignment"], "center");
    // Each command is recorded once, in order of first use, even though bold ran twice.
    EXPECT_EQ(snap["operations"], Json({"bold", "fontSize", "alignCenter"}));

    // A collapsed selection formats what is typed next.
    c.model.setCaret({0, 11});
    c.model.dispatch("italic");
    c.model.dispatch("type", {{"text", "!"}});
    EXPECT_EQ(c.model.snapshot()["blocks"][0]["runs"].back()["italic"], true);
    // A size of 2000 and an unknown font family are both refused.
    EXPECT_FALSE(c.model.dispatch("fontSize", {{"size", 2000}}).handled);
    EXPECT_FALSE(c.model.dispatch("fontName", {{"family", "Wingdings 9"}}).handled);
}

TEST(EditorModelTest, ClipboardKeepsOwnFormattingAndPastesOtherTextPlain)
{
    Clocked c;
    c.model.dispatch("type", {{"text", "Bold text"}});
    c.model.setRange(TextRange({0, 0}, {0, 4}));
    c.model.dispatch("bold");
    c.model.dispatch("fontColor", {{"color", "ff0000"}});
    // The copied selection is "Bold", now bold and red.
    EXPECT_EQ(c.model.dispatch("copy").message, "Copied to clipboard.");
    c.model.setCaret({0, 9});
    // This paste matches the copied text, so it takes the copied formatting: the last run is a
    // bold, red "Bold".
    EXPECT_EQ(c.model.dispatch("paste", {{"text", " Bold\n"}}).message, "Pasted.");
    Json runs = c.model.snapshot()["blocks"][0]["runs"];
    EXPECT_EQ(runs.back()["text"], "Bold");
    EXPECT_EQ(runs.back()["bold"], true);
    EXPECT_EQ(runs.back()["color"], "FF0000");

    c.model.setCaret({0, 6});   // inside " text", which is not bold
    // Text from elsewhere goes in plain at offset 6. The line after its last newline starts a new
    // block and is followed by what lay after the caret, as "twoextBold" shows.
    EXPECT_EQ(c.model.dispatch("paste", {{"text", "one\ntwo"}}).message, "Pasted plain text.");
    const Json snap = c.model.snapshot();
    ASSERT_EQ(snap["blocks"].size(), 2u);
    EXPECT_EQ(textOf(snap, 1), "twoextBold");   // the text after the caret follows the last line
    // The new block takes the plain formatting found at the caret, not the bold of later text.
    EXPECT_EQ(snap["blocks"][1]["runs"][0]["bold"], false);

    Clocked empty;
    // An empty paste, and copy or cut with nothing selected, each return a guidance message.
    EXPECT_EQ(empty.model.dispatch("paste", {{"text", ""}}).message, "Use Ctrl+V to paste text from your clipboard.");
    EXPECT_EQ(empty.model.dispatch("copy").message, "Nothing selected to copy.");
    EXPECT_EQ(empty.model.dispatch("cut").message, "Nothing selected to cut.");
}

TEST(EditorModelTest, AutosaveIsDueAfter20SecondsAndReportsTheRealOutcome)
{
    Clocked c;
    bool succeed = false;
    int calls = 0;
    // The flag decides the outcome, and each call checks that the snapshot it was given is valid.
    c.model.setAutosaveAction([&](const QString&, const Json& snap) {
        ++calls;
        EXPECT_TRUE(validateStructuredDocument(snap).ok);
        return succeed ? ActionOutcome{true, {}} : ActionOutcome{false, "Could not save the draft."};
    });
    EXPECT_EQ(c.model.status(), "Ready");
    c.at(1000);
    c.model.dispatch("type", {{"text", "a"}});
    // The edit at 1000 ms makes a save due at 21000 ms: not at 20999, but at 21000.
    c.at(20999);
    EXPECT_FALSE(c.model.pollAutosave());
    c.at(21000);
    EXPECT_TRUE(c.model.pollAutosave());
    // After a failed save the status shows the action's message, the model stays dirty and there
    // is no saved snapshot.
    EXPECT_EQ(c.model.status(), "Could not save the draft.");
    EXPECT_TRUE(c.model.dirty());
    EXPECT_FALSE(c.model.lastSavedSnapshot().has_value());
    succeed = true;
    // The second edit at 22000 ms makes the next save due at 42000 ms.
    c.at(22000);
    c.model.dispatch("type", {{"text", "b"}});
    c.at(42000);
    EXPECT_TRUE(c.model.pollAutosave());
    EXPECT_EQ(c.model.status(), "Saved");
    EXPECT_FALSE(c.model.dirty());
    // Only the two due polls called the action; the early poll did not.
    EXPECT_EQ(calls, 2);
}

TEST(EditorModelTest, ContentBeyondTheLimitsIsRefusedWithAMessage)
{
    Clocked c;
    // Two pastes of 400000 characters, each ending in a newline, are accepted; a third is refused
    // with a message, and the document stays valid.
    const QString big(400000, QLatin1Char('x'));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(c.model.dispatch("paste", {{"text", big.toStdString() + "\n"}}).handled);
    const auto refused = c.model.dispatch("paste", {{"text", big.toStdString()}});
    EXPECT_FALSE(refused.handled);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_TRUE(validateStructuredDocument(c.model.snapshot()).ok);

    Clocked blocks;
    // The editor starts with one block, so 999 enters make 1000, and the next enter is refused
    // with the count unchanged.
    for (int i = 0; i < 999; ++i)
        blocks.model.dispatch("enter");
    EXPECT_EQ(blocks.model.content().blockCount(), 1000);
    EXPECT_FALSE(blocks.model.dispatch("enter").handled);
    EXPECT_EQ(blocks.model.content().blockCount(), 1000);
}

TEST(EditorModelTest, SubmissionLocksOnlyOnSuccess)
{
    Clocked c;
    bool succeed = false;
    c.model.setSubmitAction([&](const QString&, const Json&) {
        return succeed ? ActionOutcome{true, {}} : ActionOutcome{false, "Your document could not be read."};
    });
    // A failed submit leaves the editor unlocked and shows the message. A successful one locks it,
    // and any submit after that fails.
    EXPECT_FALSE(c.model.submit().ok);
    EXPECT_FALSE(c.model.locked());
    EXPECT_EQ(c.model.status(), "Your document could not be read.");
    succeed = true;
    EXPECT_TRUE(c.model.submit().ok);
    EXPECT_TRUE(c.model.locked());
    EXPECT_EQ(c.model.status(), "Test submitted successfully");
    EXPECT_FALSE(c.model.submit().ok);   // one-time submit
}

TEST(EditorModelTest, RandomEditScriptsAlwaysWriteValidDocuments)
{
    const auto& papers = efficiency::builtInPapers(efficiency::PaperKind::Word);
    // A fixed seed makes every round's script the same on each run.
    QRandomGenerator random(18);
    const std::vector<std::string> commands{
        "bold", "italic", "underline", "strikeThrough", "subscript", "superscript", "increaseFontSize",
        "decreaseFontSize", "alignLeft", "alignCenter", "alignRight", "justify", "increaseIndent",
        "decreaseIndent", "bullets", "numbering", "pageBreak", "copy", "cut", "selectAll"};
    for (int round = 0; round < 12; ++round) {
        const efficiency::Paper& paper = papers[size_t(round) % papers.size()];
        Json script = Json::array();
        // 150 steps 700 ms apart. Block indexes up to 39 and offsets up to 299 often fall outside
        // the document. Pastes carry a CRLF and a control character, or null.
        for (int i = 0; i < 150; ++i) {
            Json step = Json::object();
            step["at"] = i * 700;
            const int block = int(random.bounded(40));
            const int offset = int(random.bounded(300));
            switch (random.bounded(9)) {
            case 0: step["select"] = {block, offset}; break;
            case 1: step["select"] = {block, offset, block + int(random.bounded(3)), int(random.bounded(300))}; break;
            case 2: step["type"] = random.bounded(2) ? "abc डेटा " : "x\ny"; break;
            case 3: step["key"] = std::vector<std::string>{"enter", "backspace", "delete"}[random.bounded(3)]; break;
            case 4: step["paste"] = random.bounded(2) ? Json("pasted\r\ntext\x01") : Json(nullptr); break;
            case 5: step["undo"] = true; break;
            case 6: step["redo"] = true; break;
            case 7:
                step["command"] = "fontSize";
                step["args"] = {{"size", 1 + int(random.bounded(80))}};
                break;
            default: step["command"] = commands[random.bounded(int(commands.size()))]; break;
            }
            script.push_back(step);
        }
        // One snapshot is produced per step; each must validate and survive a round trip
        // unchanged.
        const ScriptResult result = runEditScript(paper.version.workingMatterSnapshot, script, true);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        for (size_t i = 0; i < result.snapshots.size(); ++i) {
            const ValidationResult v = validateStructuredDocument(result.snapshots[i]);
            ASSERT_TRUE(v.ok) << paper.slug.toStdString() << " step " << i + 1 << ": " << v.message.toStdString()
                              << "\n" << script[i].dump();
            EXPECT_EQ(roundTrip(result.snapshots[i])["blocks"], result.snapshots[i]["blocks"]);
        }
    }
}

TEST(EditorModelTest, CellAndFindSelectionsFormatEveryTarget)
{
    using namespace word::test;
    Json doc = document({block("table", {run("a b c d")}, Json{{"rows", Json::array({Json::array({"a", "b"}), Json::array({"c", "d"})})}}),
                         paragraph({run("one two one")})});
    Clocked c;
    ASSERT_TRUE(c.model.open(doc));
    // Selects cells (0,0) and (1,1) of table block 0; cell (0,1), not selected, is left without a
    // format.
    c.model.setCellSelection({0, {{0, 0}, {1, 1}}});
    c.model.dispatch("bold");
    c.model.dispatch("alignCenter");
    Json snap = c.model.snapshot();
    EXPECT_EQ(snap["blocks"][0]["attrs"]["cellFormats"][0][0]["bold"], true);
    EXPECT_EQ(snap["blocks"][0]["attrs"]["cellFormats"][1][1]["align"], "center");
    EXPECT_TRUE(snap["blocks"][0]["attrs"]["cellFormats"][0][1].is_null());

    // Both "one" matches are selected, at 0–3 and 8–11. Italic splits the paragraph into three
    // runs, with " two " left upright in the middle.
    c.model.setFindRanges({TextRange({1, 0}, {1, 3}), TextRange({1, 8}, {1, 11})});
    c.model.dispatch("italic");
    snap = c.model.snapshot();
    ASSERT_EQ(snap["blocks"][1]["runs"].size(), 3u);
    EXPECT_EQ(snap["blocks"][1]["runs"][0]["italic"], true);
    EXPECT_EQ(snap["blocks"][1]["runs"][1]["italic"], false);
    EXPECT_EQ(snap["blocks"][1]["runs"][2]["italic"], true);
    EXPECT_TRUE(validateStructuredDocument(snap).ok);
}
