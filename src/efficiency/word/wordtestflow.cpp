/*
 * Covers the word test's steps that need no screen. submitWordDocument validates a document, then
 * calls markPaper and wordAttempt, and submissionToJson flattens the outcome. Drafts become text
 * through draftText and come back only through readDraft's checks. remainingSeconds feeds
 * countdownText. AutoSubmitPlan keeps the retry schedule, which start resets and tried advances.
 * splitInstruction cuts an instruction at lettered markers that run in sequence.
 */
#include "efficiency/word/wordtestflow.h"

#include "efficiency/word/documentvalidation.h"

#include <QRegularExpression>

#include <cmath>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::numberOf;

WordSubmission submitWordDocument(const efficiency::Paper& paper, const Json& document, int durationSeconds)
{
    WordSubmission s;
    const ValidationResult valid = validateStructuredDocument(document);
    // On an invalid document, accepted stays false and result and attempt keep their defaults;
    // submissionToJson then writes only accepted and message.
    if (!valid.ok) {
        s.message = QString::fromUtf8(kUnreadableDocument);
        return s;
    }
    s.accepted = true;
    s.result = markPaper(paper, document);
    s.attempt = wordAttempt(paper, s.result, durationSeconds);
    return s;
}

storage::Attempt wordAttempt(const efficiency::Paper& paper, const PaperResult& result, int durationSeconds)
{
    storage::Attempt a;
    a.presetId = QStringLiteral("word-efficiency:") + paper.slug;
    a.presetTitle = paper.title + QStringLiteral(" (Word Efficiency)");
    a.language = paper.language;
    a.inputSystemLabel = QStringLiteral("Efficiency");
    a.durationSeconds = durationSeconds;
    // Percentage rounded half up: 2 of 3 marks gives 66.67 + 0.5, floored to 67. A zero maximum
    // gives 0 instead of a division by zero.
    a.accuracy = result.maximumMarks > 0 ? std::floor(result.total * 100 / result.maximumMarks + 0.5) : 0;
    a.passed = result.passed;
    return a;
}

PaperResult markWithoutValidation(const efficiency::Paper& paper, const Json& document)
{
    // Overrides markPaper's total, pass and percentage with values from the unrounded question
    // marks. For example, 3.333 + 3.333 of 10 gives total 6.666 and percentage floor(66.66 + 0.5)
    // = 67.
    PaperResult r = markPaper(paper, document);
    double sum = 0;
    for (const QuestionResult& q : r.questions)
        sum += q.marks;
    r.total = sum;
    // Without pass marks, only full marks pass.
    r.passed = r.passingMarks ? sum >= *r.passingMarks : sum >= r.maximumMarks;
    r.percentage = r.maximumMarks > 0 ? int(std::floor(sum * 100 / r.maximumMarks + 0.5)) : 0;
    return r;
}

Json submissionToJson(const WordSubmission& s)
{
    Json out = Json::object();
    out["accepted"] = s.accepted;
    out["message"] = s.accepted ? Json(nullptr) : Json(s.message.toStdString());
    if (!s.accepted)
        return out;
    const Json marks = paperResultToJson(s.result);
    // Every member of the result JSON is copied to the top level, next to accepted and message.
    for (auto it = marks.begin(); it != marks.end(); ++it)
        out[it.key()] = it.value();
    Json attempt = Json::object();
    attempt["preset_id"] = s.attempt.presetId.toStdString();
    attempt["preset_title"] = s.attempt.presetTitle.toStdString();
    attempt["language"] = s.attempt.language.toStdString();
    attempt["input_system_label"] = s.attempt.inputSystemLabel.toStdString();
    attempt["duration_seconds"] = s.attempt.durationSeconds;
    // The speed and mistake fields are written as zero, and passed as the integer 1 or 0.
    attempt["gross_wpm"] = 0;
    attempt["net_wpm"] = 0;
    attempt["accuracy"] = s.attempt.accuracy;
    attempt["full_mistakes"] = 0;
    attempt["half_mistakes"] = 0;
    attempt["passed"] = s.attempt.passed ? 1 : 0;
    out["attempt"] = attempt;
    return out;
}

QString draftKey(const QString& slug) { return QString::fromUtf8(kDraftKeyPrefix) + slug; }

QString draftText(const WordDraft& draft)
{
    Json o = Json::object();
    o["document"] = draft.document;
    o["endsAt"] = draft.endsAt;
    // A duration of zero or less is left out, so readDraft later leaves it at 0, meaning not
    // recorded.
    if (draft.durationSeconds > 0)
        o["durationSeconds"] = draft.durationSeconds;
    return QString::fromUtf8(efficiency::toJsonText(o));
}

std::optional<WordDraft> readDraft(const std::optional<QString>& stored, qint64 nowMs)
{
    // The size is measured in QString units before any parsing, so oversized text is never parsed.
    if (!stored || stored->size() > kMaxDraftText)
        return std::nullopt;
    const auto parsed = efficiency::parseJson(stored->toUtf8());
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const auto document = parsed->find("document");
    const auto endsAt = parsed->find("endsAt");
    if (document == parsed->end() || endsAt == parsed->end())
        return std::nullopt;
    const auto deadline = numberOf(*endsAt);
    // The deadline must be a finite number strictly later than now; a draft whose endsAt equals
    // now is discarded.
    if (!deadline || !std::isfinite(*deadline) || *deadline <= double(nowMs))
        return std::nullopt;
    // A missing schemaVersion reads as "" and is rejected, as is the number 2; only the string "2"
    // passes.
    if (!document->is_object() || jsonString(document->value("schemaVersion", Json(""))) != QLatin1String("2")
        || !validateStructuredDocument(*document).ok)
        return std::nullopt;
    WordDraft draft;
    draft.document = *document;
    draft.endsAt = qint64(*deadline);
    const auto duration = parsed->find("durationSeconds");
    if (duration != parsed->end())
        if (const auto d = numberOf(*duration); d && *d > 0 && *d <= 24 * 3600)
            draft.durationSeconds = int(*d);
    return draft;
}

int remainingSeconds(qint64 deadlineMs, qint64 nowMs)
{
    // 1499 ms left gives 1.499, rounded to 1; 1500 ms gives 2; a past deadline gives 0.
    const double seconds = double(deadlineMs - nowMs) / 1000.0;
    return seconds <= 0 ? 0 : int(std::floor(seconds + 0.5));
}

QString countdownText(int seconds)
{
    // A negative input is shown as 00:00. Minutes and seconds are padded to two digits but hours
    // are not: 3909 s gives h=1, m=5, s=9, so "1:05:09".
    seconds = qMax(0, seconds);
    const int h = seconds / 3600;
    const int m = (seconds % 3600) / 60;
    const int s = seconds % 60;
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    if (h > 0)
        return QString::number(h) + QLatin1Char(':') + two(m) + QLatin1Char(':') + two(s);
    return two(m) + QLatin1Char(':') + two(s);
}

void AutoSubmitPlan::start(qint64 nowMs)
{
    // Resets the count and the exhausted flag so a plan can be started again; the first try is due
    // kFirstDelayMs after now.
    tries_ = 0;
    exhausted_ = false;
    nextAt_ = nowMs + kFirstDelayMs;
}

bool AutoSubmitPlan::tried(bool success, qint64 nowMs)
{
    // Every reported try counts, the successful one included. Success clears the schedule without
    // setting exhausted.
    ++tries_;
    if (success) {
        nextAt_.reset();
        return false;
    }
    // After the kTries-th failure the schedule is cleared and true is returned, so the caller can
    // show its failure message.
    if (tries_ >= kTries) {
        nextAt_.reset();
        exhausted_ = true;
        return true;
    }
    // The next retry is timed from when the failure is reported, not from when the try was due.
    nextAt_ = nowMs + kRetryDelayMs;
    return false;
}

InstructionParts splitInstruction(const QString& instruction)
{
    InstructionParts out;
    // simplified() collapses white space. The replacement then drops a space before punctuation
    // that is followed by space or the end, e.g. "a) Bold ." becomes "a) Bold.".
    QString text = instruction.simplified();
    static const QRegularExpression spaceBeforeMark(QStringLiteral(" ([.,;:])(?=\\s|$)"));
    text.replace(spaceBeforeMark, QStringLiteral("\\1"));
    text = text.trimmed();

    // A letter and ")", optionally preceded by "(", at the start or after white space or . ; : ,.
    // The trailing white space is consumed, so each part's text starts after it.
    static const QRegularExpression marker(QStringLiteral("(?:^|(?<=[\\s.;:,]))\\(?([A-Za-z])\\)\\s*"));
    struct Taken {
        qsizetype start;
        qsizetype textStart;
        QString letter;
    };
    std::vector<Taken> taken;
    QChar expected = QLatin1Char('a');
    auto it = marker.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString letter = m.captured(1);
        // Only letters in sequence from "a" are taken, in either case and kept as written. In "a)
        // x b) y d) z", "d)" is skipped while "c" is expected, so "d) z" stays inside part b.
        if (letter.at(0).toLower() != expected)
            continue;
        taken.push_back({m.capturedStart(0), m.capturedEnd(0), letter});
        expected = QChar(expected.unicode() + 1);
    }
    // With fewer than two markers, split stays false and intro and parts stay empty.
    if (taken.size() < 2)
        return out;
    QStringList parts;
    for (size_t i = 0; i < taken.size(); ++i) {
        const qsizetype end = i + 1 < taken.size() ? taken[i + 1].start : text.size();
        const QString part = text.mid(taken[i].textStart, end - taken[i].textStart).trimmed();
        // An empty part, as in "a) b) text", abandons the split and returns with split false.
        if (part.isEmpty())
            return out;
        parts += part;
        out.letters += taken[i].letter;
    }
    out.split = true;
    // The intro is the text before the first marker. "Format: a) bold b) italic" gives intro
    // "Format:" and parts "bold" and "italic".
    out.intro = text.left(taken.front().start).trimmed();
    out.parts = parts;
    return out;
}

} // namespace lekhora::word

