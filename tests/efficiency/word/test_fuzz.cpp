// Hostile and randomly damaged documents: validation and marking must always answer, never crash,
// never hang, and keep their answers within bounds.

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/wordmarking.h"

#include "wordfixtures.h"

#include <gtest/gtest.h>

#include <QSet>

#include <random>

using namespace lekhora;
using namespace lekhora::word;
using efficiency::Json;

namespace {

// Holds the fixed validation messages, built once on first call and kept for the rest of the run.
const QSet<QString>& knownMessages()
{
    static const QSet<QString> messages{
        "Invalid structured document snapshot.", "Invalid or duplicate structured document block ID.",
        "Invalid structured document block.", "Invalid structured document run.", "Structured document is too large.",
        "Invalid structured document mark.", "Invalid double-strikethrough mark.", "Invalid kerning flag.",
        "Invalid character scale.", "Invalid character spacing.", "Invalid character position.",
        "Invalid kerning minimum size.", "Invalid structured underline style.", "Invalid structured document font.",
        "Invalid structured document font size.", "Invalid structured document color.",
        "Invalid link or field metadata.", "Unsafe hyperlink protocol.", "Invalid bookmark.", "Invalid document field.",
        "Embedded image count or total size exceeds the safe limit.", "Invalid table structure.",
        "Invalid table layout.", "Invalid table cell formatting.", "Invalid table settings.", "Unsafe embedded image.",
        "Invalid embedded image metadata.", "Invalid local image asset.", "Embedded image is too large.",
        "Invalid list style.", "Invalid list level.", "Invalid break type.", "Invalid special indent mode.",
        "Invalid drop cap lines.", "Invalid drop cap distance.", "Invalid page layout.", "Invalid page margins.",
        "Invalid page columns.", "Invalid page gutter.", "Invalid page gutter position.", "Invalid page color.",
        "Invalid watermark size.", "Invalid watermark color.", "Invalid watermark transparency.",
        "Invalid watermark layout.", "Invalid editor operation history."};
    return messages;
}

// Accepts a fixed message, or one shaped like "Invalid <x> attribute(s)." or "Invalid page layout
// ...", since those carry the name of a type or key.
bool isKnownMessage(const QString& m)
{
    // The attribute messages carry the block type or key: "Invalid <x> attributes." / "Invalid <x> attribute."
    // and "Invalid page layout <member>.".
    return knownMessages().contains(m) || (m.startsWith("Invalid ") && m.endsWith(" attribute."))
           || (m.startsWith("Invalid ") && m.endsWith(" attributes.")) || m.startsWith("Invalid page layout ");
}

// Builds `depth` empty arrays nested inside one another by parsing depth '[' followed by depth
// ']'; depth 2 gives [[]].
Json deepArray(int depth)
{
    std::string text(size_t(depth), '[');
    text += std::string(size_t(depth), ']');
    return *efficiency::parseJson(QByteArray::fromStdString(text));
}

// Validation may reject the document, but only with a known message. Marking must still return a
// total between 0 and the paper's maximum and exactly one result per question.
void checkBoth(const Json& doc, const efficiency::Paper& paper, const char* what)
{
    const ValidationResult v = validateStructuredDocument(doc);
    if (!v.ok) {
        EXPECT_TRUE(isKnownMessage(v.message)) << what << ": " << v.message.toStdString();
    }
    const PaperResult r = markPaper(paper, doc);
    EXPECT_GE(r.total, 0) << what;
    EXPECT_LE(r.total, paper.version.maximumMarks) << what;
    ASSERT_EQ(r.questions.size(), paper.questions.size());
}

// Replaces a random value somewhere inside `doc` by one of a set of awkward values.
void mutate(Json& doc, std::mt19937& rng)
{
    // Walks the tree with an explicit stack and keeps a pointer to every value, the root included.
    // Nothing is changed until the walk ends, so the pointers stay valid.
    std::vector<Json*> nodes;
    std::vector<Json*> stack{&doc};
    while (!stack.empty()) {
        Json* v = stack.back();
        stack.pop_back();
        nodes.push_back(v);
        if (v->is_structured())
            for (Json& child : *v)
                stack.push_back(&child);
    }
    // Every value is equally likely to be picked, including the whole document.
    Json* target = nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng)];
    const Json awkward[] = {nullptr, true, false, 0, -1, 1e308, -1e308, 0.5, "", "0pt", std::string(300, 'x'),
                            "javascript:alert(1)", "\u0915\u094d", Json::array(), Json::object(),
                            Json::parse(R"({"text":7})"), deepArray(40), Json::array({nullptr, "a", 3})};
    // Action 0 deletes a random key from a non-empty object and action 1 appends an awkward value
    // to an array. Any other draw, or an action that does not fit the target, replaces the target
    // with an awkward value.
    const int action = std::uniform_int_distribution<int>(0, 2)(rng);
    if (action == 0 && target->is_object() && !target->empty()) {
        auto it = target->begin();
        std::advance(it, std::uniform_int_distribution<size_t>(0, target->size() - 1)(rng));
        target->erase(it.key());
    } else if (action == 1 && target->is_array()) {
        target->push_back(awkward[std::uniform_int_distribution<size_t>(0, std::size(awkward) - 1)(rng)]);
    } else {
        *target = awkward[std::uniform_int_distribution<size_t>(0, std::size(awkward) - 1)(rng)];
    }
}

} // namespace

TEST(Fuzz, RandomlyDamagedModelAnswers)
{
    // A fixed seed makes every run damage the documents in the same way, so a failure can be
    // reproduced.
    std::mt19937 rng(20260112);
    ASSERT_FALSE(efficiency::builtInPapers(efficiency::PaperKind::Word).empty());
    for (const efficiency::Paper& paper : efficiency::builtInPapers(efficiency::PaperKind::Word)) {
        // Each round starts from a fresh copy of the model answer and applies 1 to 6 mutations
        // before checking.
        for (int round = 0; round < 120; ++round) {
            Json doc = paper.version.modelAnswerSnapshot;
            const int mutations = std::uniform_int_distribution<int>(1, 6)(rng);
            for (int i = 0; i < mutations; ++i)
                mutate(doc, rng);
            checkBoth(doc, paper, paper.slug.toUtf8().constData());
        }
    }
}

TEST(Fuzz, HostileShapes)
{
    const efficiency::Paper& paper = efficiency::builtInPapers(efficiency::PaperKind::Word).front();
    const Json valid = paper.version.modelAnswerSnapshot;

    // Very deep nesting is placed as a block, as a run's text, as an attribute value and as the
    // whole document, and each must still be answered.
    Json deepBlocks = valid;
    deepBlocks["blocks"].push_back(deepArray(200000));
    checkBoth(deepBlocks, paper, "deep block");

    Json deepRun = valid;
    deepRun["blocks"][0]["runs"][0]["text"] = deepArray(200000);
    checkBoth(deepRun, paper, "deep run text");

    Json deepAttrs = valid;
    deepAttrs["blocks"][1]["attrs"]["marginLeft"] = deepArray(200000);
    checkBoth(deepAttrs, paper, "deep attribute");

    checkBoth(deepArray(300000), paper, "deep document");

    // A text of five million characters must be rejected with the run message, and must not be
    // walked into marking unchecked.
    Json hugeText = valid;
    hugeText["blocks"][2]["runs"][0]["text"] = std::string(5'000'000, 'a');
    checkBoth(hugeText, paper, "huge text");
    EXPECT_EQ(validateStructuredDocument(hugeText).message, "Invalid structured document run.");

    // Every top-level member holds the wrong JSON type.
    Json wrongTypes = Json::object();
    wrongTypes["schemaVersion"] = "2";
    wrongTypes["blocks"] = "lots";
    wrongTypes["pageLayout"] = 5;
    wrongTypes["operations"] = nullptr;
    wrongTypes["savedAt"] = Json::array();
    checkBoth(wrongTypes, paper, "wrong types");
}

TEST(Fuzz, ThousandBlocksOfFiveThousandRuns)
{
    const efficiency::Paper& paper = efficiency::builtInPapers(efficiency::PaperKind::Word).front();
    // Real runs would need gigabytes; null runs make the same number of elements to walk.
    Json doc = paper.version.modelAnswerSnapshot;
    // 5000 runs per block: the first is a real run and the rest are null.
    Json runs = Json::array();
    for (int i = 0; i < 5000; ++i)
        runs.push_back(nullptr);
    runs[0] = test::run("Digital");
    Json blocks = Json::array();
    for (int i = 0; i < 1000; ++i) {
        Json b = test::paragraph({});
        b["id"] = std::string("b") + std::to_string(i);
        b["runs"] = runs;
        blocks.push_back(std::move(b));
    }
    doc["blocks"] = std::move(blocks);
    doc["pageLayout"] = test::pageLayout();
    // The null runs make validation fail at the run check, and marking gives 0.
    EXPECT_EQ(validateStructuredDocument(doc).message, "Invalid structured document run.");
    const PaperResult r = markPaper(paper, doc);
    EXPECT_EQ(r.total, 0);

    // A thousand blocks of real runs, as large as a valid document gets: marked in full.
    Json many = paper.version.modelAnswerSnapshot;
    // Four runs of "word " per block over a thousand blocks still make a valid document, which is
    // then marked in full.
    Json realRuns = Json::array();
    for (int i = 0; i < 4; ++i)
        realRuns.push_back(test::run("word "));
    Json realBlocks = Json::array();
    for (int i = 0; i < 1000; ++i) {
        Json b = test::paragraph({});
        b["id"] = std::string("b") + std::to_string(i);
        b["runs"] = realRuns;
        realBlocks.push_back(std::move(b));
    }
    many["blocks"] = std::move(realBlocks);
    EXPECT_TRUE(validateStructuredDocument(many).ok) << validateStructuredDocument(many).message.toStdString();
    checkBoth(many, paper, "a thousand blocks");
}
