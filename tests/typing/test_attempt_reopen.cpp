// A saved attempt reopens with exactly the report shown when it was submitted: the details kept
// with it are scored again under the rules kept with them. Older attempts without details still
// open, as their row's figures.

#include "host/databaseservice.h"
#include "storage/resultsdatabase.h"
#include "typing/attemptdetails.h"
#include "typing/reportjson.h"
#include "typing/submitpipeline.h"

#include "support/presets.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace lekhora;
using lekhora::host::Result;
using lekhora::storage::Attempt;
using lekhora::storage::ResultsDatabase;
using namespace lekhora::typing;

namespace {

// Starts an asynchronous database call with a callback that stores its result, then waits until
// that result arrives, so the test's next step sees the finished operation. If the wait ends
// without an answer, the empty optional is returned and the callers' assertions on it fail.
template <class T>
std::optional<Result<T>> answerOf(const std::function<void(ResultsDatabase::Callback<T>)>& start)
{
    std::optional<Result<T>> answer;
    start([&](const Result<T>& r) { answer = r; });
    test::waitUntil([&] { return answer.has_value(); });
    return answer;
}

// One submission setup; unlocked becomes the request's unlockedRules, which the unofficial-reason
// test expects to mark the attempt Rules unlocked.
struct Case {
    const char* preset;
    int inputSystem;  // index among the Preset's input systems
    ReportMode mode;
    int lengthSeconds;  // 0: the Preset's
    bool unlocked;
};

// Builds a request from a catalogue Preset whose typed text is the shown passage with a few
// deliberate mistakes, followed by typedSuffix, which defaults to nothing.
SubmitRequest requestFor(const Case& c, const QString& typedSuffix = {})
{
    const std::optional<Preset> preset = test::findPreset(QString::fromLatin1(c.preset));
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(preset.has_value()) << c.preset;
    SubmitRequest r;
    r.preset = *preset;
    r.inputSystem = preset->inputSystems.at(size_t(c.inputSystem));
    r.passageShown = passageShown(r.preset, r.inputSystem).text;
    // The first words typed with a few mistakes: a letter swapped, a word left out, one added.
    QStringList words = r.passageShown.split(u' ', Qt::SkipEmptyParts).mid(0, 40);
    // Worked trace over words w0..w39: w2 has its first two letters swapped and w4 is removed. The
    // word now at index 6, originally w7, is then inserted again at index 7, so it appears twice
    // in a row.
    if (words.size() > 5) {
        std::swap(words[2][0], words[2][1]);
        words.removeAt(4);
        words.insert(7, words[6]);
    }
    r.typed = words.join(u' ') + typedSuffix;
    r.lengthSeconds = c.lengthSeconds ? c.lengthSeconds : preset->durationSeconds;
    // Fixed figures; the reopen test checks that backspaces come back as 7.
    r.secondsUsed = 95;
    r.wordMethod = preset->wordMethod;
    r.backspaces = 7;
    r.mode = c.mode;
    r.unlockedRules = c.unlocked;
    return r;
}

// Assembles the ReportInput from the request and the score computed at submission; its rendered
// JSON is the reference the reopened attempt must reproduce exactly.
ReportInput shownAtSubmission(const SubmitRequest& r, const Score& score)
{
    ReportInput input;
    input.preset = r.preset;
    input.inputSystem = r.inputSystem;
    input.passageShown = r.passageShown;
    input.typed = r.typed;
    input.score = score;
    input.backspaces = r.backspaces;
    input.mode = r.mode;
    return input;
}

} // namespace

TEST(AttemptReopen, SubmittedSavedAndReopenedGivesTheSameReport)
{
    const Case cases[] = {
        {"exam-cat-ssc-chsl-english", 0, ReportMode::Exam, 0, false},
        {"exam-cat-ssc-chsl-hindi", 0, ReportMode::Exam, 0, false},  // Kruti Dev first
        {"exam-cat-ssc-chsl-hindi", 1, ReportMode::Practice, 300, false},
        {"exam-cat-rajasthan-ldc-english", 0, ReportMode::Exam, 0, false},  // correct-word marks
        {"steno-cat-cbi-steno-english", 0, ReportMode::Exam, 0, false},
    };
    // Declared first, so it is destroyed after service and db.
    test::TempDataFolder folder;
    host::DatabaseService service;
    ResultsDatabase db(service);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const SubmitRequest request = requestFor(c);
        const SubmittedAttempt submitted = submitAttempt(request);
        const std::string shown = reportToJson(makeReport(shownAtSubmission(request, submitted.score))).dump();

        std::optional<qint64> id;
        // saveAttempt answers through two callbacks. answerOf waits only for the completion one,
        // so the row id, delivered to the second, is awaited separately below.
        auto saved = answerOf<void>([&](auto done) {
            db.saveAttempt(submitted.attempt, nullptr, done, [&](const Result<qint64>& r) { id = r.value(); });
        });
        ASSERT_TRUE(saved && saved->ok());
        ASSERT_TRUE(test::waitUntil([&] { return id.has_value(); }));
        auto loaded = answerOf<std::optional<Attempt>>([&](auto done) { db.loadAttempt(*id, nullptr, done); });
        ASSERT_TRUE(loaded && loaded->ok() && loaded->value());
        const Attempt& back = *loaded->value();
        EXPECT_EQ(back.netWpm, submitted.attempt.netWpm);
        EXPECT_EQ(back.mode, reportModeName(c.mode));

        QString why;
        // On failure this returns nothing and fills why, as the last test checks, so the message
        // appears when the assertion fails.
        const std::optional<AttemptDetails> details = attemptDetailsFromText(back.details, &why);
        ASSERT_TRUE(details) << why.toStdString();
        EXPECT_EQ(details->typed, request.typed);
        EXPECT_EQ(details->backspaces, 7);
        // The report is rebuilt from the stored details alone; an equal score and an identical
        // JSON dump show the details carry everything the submission report used.
        const ReportInput reopened = reopenReport(*details);
        EXPECT_EQ(reopened.score, submitted.score);
        EXPECT_EQ(reportToJson(makeReport(reopened)).dump(), shown);
    }
}

// Only submitAttempt is exercised here, with no database. The first case, an exam at the Preset's
// own length with rules locked, expects an empty reason; each other case changes one setting.
TEST(AttemptReopen, UnofficialAttemptsAreMarkedWithTheReason)
{
    const struct {
        Case c;
        const char* reason;
    } cases[] = {
        {{"exam-cat-ssc-chsl-english", 0, ReportMode::Exam, 0, false}, ""},
        {{"exam-cat-ssc-chsl-english", 0, ReportMode::Practice, 0, false}, "Practice"},
        {{"exam-cat-ssc-chsl-english", 0, ReportMode::Exam, 0, true}, "Rules unlocked"},
        {{"exam-cat-ssc-chsl-english", 0, ReportMode::Exam, 120, false}, "Shorter than the board's test"},
    };
    for (const auto& t : cases) {
        const SubmittedAttempt s = submitAttempt(requestFor(t.c));
        EXPECT_EQ(s.attempt.unofficialReason, QString::fromLatin1(t.reason));
    }
}

TEST(AttemptReopen, OlderRowsAndDamagedDetailsOpenWithoutError)
{
    test::TempDataFolder folder;
    host::DatabaseService service;
    ResultsDatabase db(service);
    // A row with only a few fields set and details left empty, as for an attempt saved without
    // details.
    Attempt old;
    old.presetId = QStringLiteral("exam-cat-ssc-chsl-english");
    old.presetTitle = QStringLiteral("SSC CHSL — English Typing");
    old.language = QStringLiteral("English");
    old.netWpm = 31;
    std::optional<qint64> id;
    auto saved = answerOf<void>([&](auto done) {
        db.saveAttempt(old, nullptr, done, [&](const Result<qint64>& r) { id = r.value(); });
    });
    ASSERT_TRUE(saved && saved->ok() && test::waitUntil([&] { return id.has_value(); }));
    auto loaded = answerOf<std::optional<Attempt>>([&](auto done) { db.loadAttempt(*id, nullptr, done); });
    ASSERT_TRUE(loaded && loaded->ok() && loaded->value());
    EXPECT_TRUE(loaded->value()->details.isEmpty());
    EXPECT_EQ(loaded->value()->netWpm, 31);
    // An id past the only row loads without error but yields no row, so a missing attempt is not a
    // failure.
    auto missing = answerOf<std::optional<Attempt>>([&](auto done) { db.loadAttempt(*id + 50, nullptr, done); });
    ASSERT_TRUE(missing && missing->ok());
    EXPECT_FALSE(missing->value().has_value());

    // Each text must be rejected with a non-empty reason: empty, not JSON, a JSON array, format 2,
    // format 1 without its fields, and one with a deeply nested typed value.
    for (const char* text : {"", "not json", "[]", "{\"format\": 2}", "{\"format\": 1}",
                             "{\"format\":1,\"preset\":{},\"inputSystem\":{},\"typed\":[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]}"}) {
        QString why;
        EXPECT_FALSE(attemptDetailsFromText(QString::fromLatin1(text), &why)) << text;
        EXPECT_FALSE(why.isEmpty()) << text;
    }
}

TEST(AttemptReopen, ClearingRemovesTheDetailsToo)
{
    test::TempDataFolder folder;
    host::DatabaseService service;
    ResultsDatabase db(service);
    const SubmittedAttempt s = submitAttempt(requestFor({"exam-cat-ssc-chsl-english", 0, ReportMode::Exam, 0, false}));
    auto saved = answerOf<void>([&](auto done) { db.saveAttempt(s.attempt, nullptr, done); });
    ASSERT_TRUE(saved && saved->ok());
    // At most 10 rows are asked for; exactly one with non-empty details is expected before
    // clearing and none after.
    auto detailed = answerOf<QList<Attempt>>([&](auto done) { db.listAttemptsWithDetails(10, nullptr, done); });
    ASSERT_TRUE(detailed && detailed->ok());
    ASSERT_EQ(detailed->value().size(), 1);
    EXPECT_FALSE(detailed->value().first().details.isEmpty());
    auto cleared = answerOf<void>([&](auto done) { db.clearAttempts(nullptr, done); });
    ASSERT_TRUE(cleared && cleared->ok());
    auto after = answerOf<QList<Attempt>>([&](auto done) { db.listAttemptsWithDetails(10, nullptr, done); });
    ASSERT_TRUE(after && after->ok());
    EXPECT_TRUE(after->value().isEmpty());
}
