#pragma once

// The timed word-processor test without its screens: submitting a document (validate, mark, total,
// the attempt record), the saved draft, the countdown, the automatic submission's tries and the
// question bar's splitting of an instruction into its lettered parts.

#include "efficiency/papers/instructionmarkup.h"
#include "efficiency/papers/paper.h"
#include "efficiency/word/wordmarking.h"
#include "storage/attempt.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lekhora::word {

using efficiency::Json;

inline const char* const kTestNotFound = "Test not found.";
inline const char* const kUnreadableDocument = "Your document could not be read for grading. Please try submitting again.";

struct WordSubmission {
    bool accepted = false;
    QString message;             // why not accepted
    PaperResult result;
    storage::Attempt attempt;    // the record to save (created_at set by the store)
};

// Validates the document, marks every question of the paper and makes the attempt record
// ("word-efficiency:" + slug, duration as given, accuracy the total's percentage of the maximum).
WordSubmission submitWordDocument(const efficiency::Paper& paper, const Json& document, int durationSeconds);
// The attempt record of a marked paper.
storage::Attempt wordAttempt(const efficiency::Paper& paper, const PaperResult& result, int durationSeconds);
// Marks a document as the block-editor page does: no validation, the total the plain sum of the
// awarded marks (not rounded); passed by the pass marks, or with full marks when there are none.
PaperResult markWithoutValidation(const efficiency::Paper& paper, const Json& document);
Json submissionToJson(const WordSubmission& submission);

// --- the saved draft ------------------------------------------------------------------------------

inline const char* const kDraftKeyPrefix = "word2013-draft:";
inline constexpr qsizetype kMaxDraftText = 6 * 1024 * 1024;

struct WordDraft {
    Json document;            // schema "2", the last autosave
    qint64 endsAt = 0;        // the deadline, milliseconds since the epoch
    int durationSeconds = 0;  // the length of the test that was started (0: not recorded)
};

QString draftKey(const QString& slug);
QString draftText(const WordDraft& draft);
// A draft that can be resumed: readable, not too large, a valid schema "2" document, and a
// deadline later than now. Anything else is no draft.
std::optional<WordDraft> readDraft(const std::optional<QString>& stored, qint64 nowMs);

// --- countdown -----------------------------------------------------------------------------------

// max(0, round((deadline − now) ÷ 1000)).
int remainingSeconds(qint64 deadlineMs, qint64 nowMs);
// "09:58"; with an hour or more "1:05:09".
QString countdownText(int seconds);
inline constexpr int kAutoSubmitAtSeconds = 2;

// --- automatic submission --------------------------------------------------------------------------

// When time is up the editor waits 1200 ms, then tries to submit up to 6 times 2500 ms apart,
// stopping at the first success or when the document is locked by a submission.
class AutoSubmitPlan {
public:
    static constexpr qint64 kFirstDelayMs = 1200;
    static constexpr qint64 kRetryDelayMs = 2500;
    static constexpr int kTries = 6;

    void start(qint64 nowMs);
    bool active() const { return nextAt_.has_value(); }
    std::optional<qint64> nextTryAt() const { return nextAt_; }
    bool due(qint64 nowMs) const { return nextAt_ && nowMs >= *nextAt_; }
    // Reports a try; returns true when every try has now failed.
    bool tried(bool success, qint64 nowMs);
    void stop() { nextAt_.reset(); }
    int tries() const { return tries_; }
    bool exhausted() const { return exhausted_; }

private:
    std::optional<qint64> nextAt_;
    int tries_ = 0;
    bool exhausted_ = false;
};

inline const char* const kTimeUpNotSubmitted =
    "Time is up, but your test could not be submitted automatically. Your document is kept on this computer: "
    "press Submit to try again.";

// --- question bar ----------------------------------------------------------------------------------

struct InstructionParts {
    bool split = false;
    QString intro;
    QStringList parts;   // texts of a), b), … in order
    QStringList letters; // "a", "b", … as written
};
InstructionParts splitInstruction(const QString& instruction);

} // namespace lekhora::word

namespace lekhora::word {

using efficiency::instructionHtml;

} // namespace lekhora::word
