#pragma once

// Marking of a word-processor paper: every rule is scored on the candidate's document and on its
// word-merged view; rules the untouched working matter already satisfies are set aside; questions
// are marked by parts or all-or-nothing; the total, pass and percentage follow.

#include "efficiency/papers/paper.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace lekhora::word {

using efficiency::Json;

class MarkedDocument;

// A document with its word-merged view, prepared once and reused for every rule.
class MarkingSubject {
public:
    explicit MarkingSubject(const Json& document);   // borrows the document
    ~MarkingSubject();
    MarkingSubject(const MarkingSubject&) = delete;
    MarkingSubject& operator=(const MarkingSubject&) = delete;
    const MarkedDocument& document() const { return *document_; }
    const MarkedDocument* mergedView() const { return merged_.get(); }   // null for absurdly nested input

private:
    std::unique_ptr<MarkedDocument> document_;
    std::unique_ptr<MarkedDocument> merged_;
};

// Score of one rule on one document (not its merged view); `model` may be null.
double ruleScoreOn(const efficiency::Rule& rule, const MarkedDocument& document, const MarkedDocument* model);
// The larger of the scores on the document and on its merged view.
double ruleScore(const efficiency::Rule& rule, const MarkingSubject& subject, const MarkedDocument* model);

struct PartResult {
    QString label;
    double awarded = 0;
    double maximum = 0;
};

struct QuestionResult {
    int number = 0;
    double marks = 0;   // awarded, two decimals
    double max = 0;     // the question's marks
    bool byParts = false;
    std::vector<PartResult> parts;
};

struct PaperResult {
    std::vector<QuestionResult> questions;
    double total = 0;
    double maximumMarks = 0;
    std::optional<double> passingMarks;
    bool passed = false;
    int percentage = 0;
};

// Shared inputs of every question of a paper: the original (working matter converted; absent when
// it cannot be converted) and the model answer.
class PaperMarkingContext {
public:
    explicit PaperMarkingContext(const efficiency::Paper& paper);
    ~PaperMarkingContext();
    const MarkingSubject* original() const { return original_.get(); }
    const MarkedDocument* model() const { return model_.get(); }

private:
    Json originalJson_;
    std::unique_ptr<MarkingSubject> original_;
    std::unique_ptr<MarkedDocument> model_;
};

QuestionResult markQuestion(const efficiency::Question& question, const MarkingSubject& candidate,
                            const PaperMarkingContext& context);
PaperResult markPaper(const efficiency::Paper& paper, const Json& candidateDocument);

// The number of part markers ("a)" … "h)", either case, at the start or after white space or "(").
int partMarkerCount(const QString& instruction);

// Round to two decimals, halves up (marks are never negative).
double roundMarks(double value);

// The result as JSON: per question number, marks, max and parts, then total, passed, percentage.
Json paperResultToJson(const PaperResult& result);

} // namespace lekhora::word
