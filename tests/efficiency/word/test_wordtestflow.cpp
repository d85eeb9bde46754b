// The timed test's engine parts: submission, the draft, the countdown, automatic submission and
// the question bar's lettered parts; and the editor commands of lekhora-cli.

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/editorcontent.h"
#include "efficiency/word/wordtestflow.h"
#include "efficiency/word/workingmatter.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace lekhora;
using namespace lekhora::word;
using efficiency::Json;

namespace {

const efficiency::Paper& paper(const char* slug)
{
    const efficiency::Paper* p = efficiency::findPaper(efficiency::PaperKind::Word, QString::fromLatin1(slug));
    EXPECT_NE(p, nullptr);
    return *p;
}

QString writeTemp(QTemporaryDir& dir, const char* name, const QByteArray& text)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

} // namespace

TEST(WordTestFlow, SubmissionMarksAndMakesTheAttempt)
{
    const efficiency::Paper& p = paper("efficiency-test-2");
    // Submitting the model answer with 900 seconds scores the paper's maximum. The attempt's
    // preset id is "word-efficiency:" followed by the slug, and its title is the paper title with
    // " (Word Efficiency)" appended.
    const WordSubmission full = submitWordDocument(p, p.version.modelAnswerSnapshot, 900);
    ASSERT_TRUE(full.accepted);
    EXPECT_DOUBLE_EQ(full.result.total, p.version.maximumMarks);
    EXPECT_EQ(full.attempt.presetId, "word-efficiency:efficiency-test-2");
    EXPECT_EQ(full.attempt.presetTitle, p.title + " (Word Efficiency)");
    EXPECT_EQ(full.attempt.inputSystemLabel, "Efficiency");
    EXPECT_EQ(full.attempt.durationSeconds, 900);
    EXPECT_EQ(full.attempt.accuracy, 100);
    EXPECT_TRUE(full.attempt.passed);

    Json broken = p.version.modelAnswerSnapshot;
    // One unknown attribute key makes validation fail. The submitter then returns its own fixed
    // retry message rather than the validator's text.
    broken["blocks"][0]["attrs"]["unknownKey"] = 1;
    const WordSubmission refused = submitWordDocument(p, broken, 600);
    EXPECT_FALSE(refused.accepted);
    EXPECT_EQ(refused.message, "Your document could not be read for grading. Please try submitting again.");
}

TEST(WordTestFlow, OnlyAReadableUnexpiredValidDraftCanBeResumed)
{
    const efficiency::Paper& p = paper("efficiency-test-1");
    const Json doc = *workingMatterToDocument(p.version.workingMatterSnapshot).document;
    // The draft is built as {document, endsAt, durationSeconds}, as the reads below confirm.
    // Reading it at 50000 falls before its endsAt of 100000.
    WordDraft draft{doc, 100000, 900};
    const auto read = readDraft(draftText(draft), 50000);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->endsAt, 100000);
    EXPECT_EQ(read->durationSeconds, 900);
    EXPECT_EQ(read->document, doc);

    Json schema1 = doc;
    schema1["schemaVersion"] = "1";
    // Each stored text must give no draft. Only "expired" is read at 100000, which equals its
    // endsAt, so a draft is already unusable at its deadline. A schema-1 document and text one
    // character over kMaxDraftText are refused as well.
    const std::vector<std::pair<const char*, std::optional<QString>>> unusable{
        {"missing", std::nullopt},
        {"unreadable", QStringLiteral("{not json")},
        {"not an object", QStringLiteral("[1,2]")},
        {"expired", draftText(draft)},
        {"another schema", draftText({schema1, 100000, 900})},
        {"no deadline", QStringLiteral(R"({"document":{}})")},
        {"too large", QString(kMaxDraftText + 1, QLatin1Char(' '))},
    };
    for (const auto& [name, stored] : unusable)
        EXPECT_FALSE(readDraft(stored, std::string(name) == "expired" ? 100000 : 50000).has_value()) << name;
}

TEST(WordTestFlow, CountdownAndAutomaticSubmission)
{
    // The deadline and the current time are given in milliseconds and the result is in whole
    // seconds: 10000 ms ahead gives 10. A time already past the deadline gives 0, not a negative
    // number.
    EXPECT_EQ(remainingSeconds(10000, 0), 10);
    EXPECT_EQ(remainingSeconds(10000, 10600), 0);
    EXPECT_EQ(remainingSeconds(1000 * 450, 0), 450);
    // Under an hour the text is zero-padded minutes and seconds, so 598 gives "09:58". From an
    // hour up an hours field is added: 3909 is 1 h 5 min 9 s, giving "1:05:09".
    EXPECT_EQ(countdownText(598), "09:58");
    EXPECT_EQ(countdownText(3909), "1:05:09");
    EXPECT_EQ(countdownText(0), "00:00");

    // After start(0) the plan first falls due at 1200. Each failed try schedules the next one 2500
    // later. The kTries-th failure returns true and leaves the plan exhausted and inactive, while
    // a success on the first try leaves it inactive but not exhausted.
    AutoSubmitPlan plan;
    plan.start(0);
    EXPECT_FALSE(plan.due(1199));
    EXPECT_TRUE(plan.due(1200));
    qint64 now = 1200;
    for (int i = 1; i < AutoSubmitPlan::kTries; ++i) {
        EXPECT_FALSE(plan.tried(false, now));
        EXPECT_EQ(*plan.nextTryAt(), now + 2500);
        now += 2500;
    }
    EXPECT_TRUE(plan.tried(false, now));
    EXPECT_TRUE(plan.exhausted());
    EXPECT_FALSE(plan.active());

    plan.start(0);
    EXPECT_FALSE(plan.tried(true, 1200));
    EXPECT_FALSE(plan.active());
    EXPECT_FALSE(plan.exhausted());
}

TEST(WordTestFlow, InstructionsSplitIntoLetteredParts)
{
    // Spaces before ":" and "." are dropped, the "a)" and "b)" markers are removed, and each part
    // keeps its own closing punctuation.
    const InstructionParts two = splitInstruction("Format the title : a) make it bold; b) centre it .");
    ASSERT_TRUE(two.split);
    EXPECT_EQ(two.intro, "Format the title:");
    EXPECT_EQ(two.parts, QStringList({"make it bold;", "centre it."}));
    EXPECT_FALSE(splitInstruction("Do this: a) one b) ").split);          // an empty part
    EXPECT_FALSE(splitInstruction("Do this: a) one c) two").split);      // markers not in order
    // Parenthesised capital markers also split, even with no introduction before them.
    EXPECT_TRUE(splitInstruction("(A) one (B) two").split);
}

TEST(WordEditorCli, RoundTripEditAndSubmit)
{
    QTemporaryDir dir;
    const efficiency::Paper& p = paper("efficiency-test-3");
    const QString model = writeTemp(dir, "model.json", efficiency::toJsonText(p.version.modelAnswerSnapshot));
    // Running doc-roundtrip over its own output gives the same bytes, so conversion is stable
    // after one pass.
    const test::CliRun once = test::runCli({"doc-roundtrip", model});
    ASSERT_EQ(once.exitCode, 0) << once.err.toStdString();
    const QString first = writeTemp(dir, "first.json", once.out);
    const test::CliRun twice = test::runCli({"doc-roundtrip", first});
    EXPECT_EQ(twice.out, once.out);

    // Of the six steps, only copy, paste and the unknown command produce messages. The selections
    // and bold add none, which is why exactly three messages are expected.
    const QString script = writeTemp(dir, "script.json", R"([{"select":[0,0,0,5]},{"command":"bold"},
        {"copy":true},{"select":[0,0]},{"paste":null},{"command":"noSuchThing"}])");
    const test::CliRun edit = test::runCli({"doc-edit", model, "--script", script});
    ASSERT_EQ(edit.exitCode, 0) << edit.err.toStdString();
    const Json edited = *efficiency::parseJson(edit.out);
    EXPECT_EQ(edited["messages"], Json({"Copied to clipboard.", "Pasted.", "Unknown command: noSuchThing"}));
    EXPECT_TRUE(edited["snapshot"]["operations"].size() >= 1);

    // Submitting the round-tripped model answer still scores the maximum. The attempt is written
    // with snake_case keys.
    const test::CliRun submit = test::runCli({"submit-word", p.slug, first, "--duration", "900"});
    ASSERT_EQ(submit.exitCode, 0) << submit.err.toStdString();
    const Json out = *efficiency::parseJson(submit.out);
    EXPECT_EQ(out["total"], p.version.maximumMarks);
    EXPECT_EQ(out["attempt"]["duration_seconds"], 900);
    EXPECT_EQ(out["attempt"]["preset_id"], "word-efficiency:efficiency-test-3");

    // A snapshot holding only a schema version is refused with exit code 1, and so is an unknown
    // slug. doc-edit without --script exits with 2.
    const QString bad = writeTemp(dir, "bad.json", R"({"schemaVersion":"2"})");
    const test::CliRun refused = test::runCli({"submit-word", p.slug, bad});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(test::runCli({"submit-word", "no-such-paper", bad}).exitCode, 1);
    EXPECT_EQ(test::runCli({"doc-edit", model}).exitCode, 2);
}
