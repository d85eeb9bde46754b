// The editing surface's commands (header and footer editing, format painter, ruler indents) mixed
// at random with typing and the ribbon's commands never produce a document that fails validation,
// and what they write reads back to the same snapshot.

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editscript.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace lekhora;
using namespace lekhora::word;
using efficiency::Json;

TEST(SurfaceCommands, RandomScriptsWithHeadersPainterAndRulerAlwaysWriteValidDocuments)
{
    const auto& papers = efficiency::builtInPapers(efficiency::PaperKind::Word);
    // A fixed seed makes the 8 × 160 random steps the same on every run, so a failing step can be
    // replayed.
    QRandomGenerator random(1818);
    for (int round = 0; round < 8; ++round) {
        // round × 3 cycles through the built-in Word papers, wrapping with the modulo when there
        // are fewer than 24.
        const efficiency::Paper& paper = papers[size_t(round * 3) % papers.size()];
        Json script = Json::array();
        for (int i = 0; i < 160; ++i) {
            Json step = Json::object();
            step["at"] = i * 300;
            // Block and offset are drawn without regard to the paper's length, so selections may
            // point past the end of the document.
            const int block = int(random.bounded(30));
            const int offset = int(random.bounded(200));
            switch (random.bounded(12)) {
            case 0: step["select"] = {block, offset}; break;
            // The end block is either the start block or the next one, and its offset is drawn
            // independently, so the end may come before the start.
            case 1: step["select"] = {block, offset, block + int(random.bounded(2)), int(random.bounded(200))}; break;
            case 2: step["type"] = random.bounded(2) ? "[Type here] x" : "a\tb\nc"; break;
            case 3: step["key"] = std::vector<std::string>{"enter", "backspace", "delete"}[random.bounded(3)]; break;
            // A null paste value is sent alongside real text.
            case 4: step["paste"] = random.bounded(2) ? Json("one\ntwo\tthree") : Json(nullptr); break;
            case 5:
                step["command"] = "editHeaderFooter";
                step["args"] = {{"area", random.bounded(2) ? "header" : "footer"}};
                break;
            case 6: step["command"] = random.bounded(3) ? "headerFooterTab" : "closeHeaderFooter";
                step["args"] = {{"back", random.bounded(2) == 1}};
                break;
            case 7:
                step["command"] = "rulerIndent";
                // marginLeft ranges over −100 to 299 px, so negative left indents are exercised;
                // std::to_string writes the inch amount with six decimals, such as "1.500000in".
                step["args"] = {{"marginLeft", std::to_string(int(random.bounded(400)) - 100) + "px"},
                                {"marginRight", std::to_string(int(random.bounded(200))) + "px"},
                                {"specialIndentMode", random.bounded(2) ? Json("hanging") : Json("firstLine")},
                                {"specialIndentAmount", std::to_string(random.bounded(30) / 10.0) + "in"}};
                break;
            case 8:
                step["command"] = std::vector<std::string>{"formatPainter", "applyFormatPainter",
                                                           "cancelFormatPainter"}[random.bounded(3)];
                step["args"] = {{"sticky", random.bounded(2) == 1}};
                break;
            case 9: step["undo"] = true; break;
            case 10: step["command"] = "bold"; break;
            // bounded(12) yields 0 to 11, so only 11 reaches this branch.
            default: step["command"] = "selectAll"; break;
            }
            script.push_back(step);
        }
        // With the third argument true a snapshot is kept after each step, and the loop below
        // pairs snapshot i with script step i.
        const ScriptResult result = runEditScript(paper.version.workingMatterSnapshot, script, true);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        for (size_t i = 0; i < result.snapshots.size(); ++i) {
            const Json& snapshot = result.snapshots[i];
            const ValidationResult v = validateStructuredDocument(snapshot);
            ASSERT_TRUE(v.ok) << paper.slug.toStdString() << " step " << i + 1 << ": " << v.message.toStdString()
                              << "\n" << script[i].dump();
            // Each snapshot must load and write back with the same blocks, so whatever a command
            // writes survives a round trip.
            const LoadResult loaded = loadDocument(snapshot);
            ASSERT_TRUE(loaded.content.has_value());
            EXPECT_EQ(writeSnapshot(*loaded.content, "x")["blocks"], snapshot["blocks"])
                << paper.slug.toStdString() << " step " << i + 1 << "\n" << script[i].dump();
        }
    }
}
