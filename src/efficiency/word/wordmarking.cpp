/*
 * Marks a candidate's word-processor document against a paper's rules. Each rule is scored on the
 * candidate's document and, if it falls short, also on a merged view of that document. Rules that
 * the paper's converted working matter already satisfies are set aside. markQuestion turns the
 * rule outcomes into marks, either all-or-nothing or by labelled parts. markPaper sums the
 * questions and derives the pass flag and the percentage, and paperResultToJson serialises the
 * result.
 */
#include "efficiency/word/wordmarking.h"

#include "efficiency/word/criteria.h"
#include "efficiency/word/markeddocument.h"
#include "efficiency/word/mergedview.h"
#include "efficiency/word/propertymatch.h"
#include "efficiency/word/workingmatter.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace lekhora::word {

using efficiency::jsonString;
using efficiency::Paper;
using efficiency::Question;
using efficiency::Rule;

namespace {

constexpr int kSaneDepth = 64;
// A score within 0.005 of the allocated marks counts as reaching them, which absorbs
// floating-point sums.
constexpr double kTolerance = 0.005;

// Legacy path: the value at a path equals the expected value strictly, reading run paths the way
// the old marker did; `block` replaces the path's block number when given.
bool legacyValueHolds(const MarkedDocument& doc, const BlockPath* bp, const QString& path, const Json& expected)
{
    // A direct strict match is tried first. The fallbacks apply only to a block path whose rest
    // has three parts beginning with "runs". For "text", the whole block's text is compared, so
    // text split across runs can still match. A null expected value never reaches the fallbacks.
    const PathValue direct = doc.read(path);
    if (direct.matched() && strictEqual(direct.value(), &expected))
        return true;
    if (!bp || expected.is_null() || bp->rest.size() != 3 || bp->rest[0] != QLatin1String("runs"))
        return false;
    const QString& member = bp->rest[2];
    if (member == QLatin1String("text")) {
        if (!doc.block(bp->block))
            return false;
        const Json text(doc.blockText(bp->block).toStdString());
        return strictEqual(&text, &expected);
    }
    const PathValue v = readForComparison(doc, path);
    return v.matched() && !v.value()->is_null() && strictEqual(v.value(), &expected);
}

bool legacyPathHolds(const MarkedDocument& doc, const MarkedDocument* model, const QString& path, const Json& expected)
{
    // On failure, the rule is retried on the candidate block with the same position among filled
    // blocks as in the model. Example: the model fills {1, 4, 7} and the path names block 4, so
    // position 1 maps to block 5 when the candidate fills {2, 5, 9}.
    const auto bp = parseBlockPath(path);
    if (legacyValueHolds(doc, bp ? &*bp : nullptr, path, expected))
        return true;
    if (!bp || !model || !model->isFilled(bp->block))
        return false;
    const std::vector<int>& modelFilled = model->filledBlocks();
    const auto ordinal = std::find(modelFilled.begin(), modelFilled.end(), int(bp->block)) - modelFilled.begin();
    const std::vector<int>& filled = doc.filledBlocks();
    if (ordinal >= qsizetype(filled.size()))
        return false;
    BlockPath moved = *bp;
    moved.block = filled[size_t(ordinal)];
    return legacyValueHolds(doc, &moved, joinBlockPath(moved.block, moved.rest), expected);
}

double legacyScore(const Rule& rule, const MarkedDocument& doc, const MarkedDocument* model)
{
    // Full marks need a non-null expected value, a holding exact target, and, when present, every
    // additional criterion to be an object with a string target that holds. A missing
    // expectedValue is compared as null.
    bool met = !rule.expectedValue.is_null() && legacyPathHolds(doc, model, rule.exactTarget, rule.expectedValue);
    if (met && rule.additionalCriteria.is_array())
        for (const Json& c : rule.additionalCriteria) {
            const auto target = c.is_object() ? c.find("target") : c.end();
            const auto expected = c.is_object() ? c.find("expectedValue") : c.end();
            static const Json nullValue;
            if (!c.is_object() || target == c.end() || !target->is_string()
                || !legacyPathHolds(doc, model, jsonString(*target), expected == c.end() ? nullValue : *expected)) {
                met = false;
                break;
            }
        }
    if (met)
        return rule.allocatedMarks;
    // If the rule is not met, partial marks (or 0) are given when the document's "operations"
    // array lists the rule's expected operation.
    const auto ops = doc.json().is_object() ? doc.json().find("operations") : doc.json().end();
    if (doc.json().is_object() && ops != doc.json().end() && ops->is_array())
        for (const Json& op : *ops)
            if (op.is_string() && jsonString(op) == rule.expectedOperation)
                return rule.partialMarks.value_or(0);
    return 0;
}

bool reaches(double score, const Rule& rule) { return score >= rule.allocatedMarks - kTolerance; }

} // namespace

MarkingSubject::MarkingSubject(const Json& document) : document_(std::make_unique<MarkedDocument>(document))
{
    // Merging copies the document; a structure nested beyond any real document is marked as it is.
    if (efficiency::nestingDepth(document, kSaneDepth) <= kSaneDepth)
        merged_ = std::make_unique<MarkedDocument>(wordMergedView(document));
}

MarkingSubject::~MarkingSubject() = default;

double ruleScoreOn(const Rule& rule, const MarkedDocument& document, const MarkedDocument* model)
{
    // For v2 rules, every criterion must hold. An empty or non-array criteria list scores 0, and
    // there are no partial marks.
    if (rule.expectedOperation != QLatin1String("model-answer-match-v2"))
        return legacyScore(rule, document, model);
    if (!rule.additionalCriteria.is_array() || rule.additionalCriteria.empty())
        return 0;
    for (const Json& c : rule.additionalCriteria)
        if (!criterionHolds(c, document))
            return 0;
    return rule.allocatedMarks;
}

double ruleScore(const Rule& rule, const MarkingSubject& subject, const MarkedDocument* model)
{
    // The merged view is consulted only when the plain document falls short, and the better of the
    // two scores is kept.
    double score = ruleScoreOn(rule, subject.document(), model);
    if (subject.mergedView() && !reaches(score, rule))
        score = std::max(score, ruleScoreOn(rule, *subject.mergedView(), model));
    return score;
}

PaperMarkingContext::PaperMarkingContext(const Paper& paper)
{
    // If conversion fails, there is no original and no rule is set aside. The model exists only
    // for an object snapshot.
    ConversionResult converted = workingMatterToDocument(paper.version.workingMatterSnapshot);
    if (converted.document) {
        originalJson_ = std::move(*converted.document);
        original_ = std::make_unique<MarkingSubject>(originalJson_);
    }
    if (paper.version.modelAnswerSnapshot.is_object())
        model_ = std::make_unique<MarkedDocument>(paper.version.modelAnswerSnapshot);
}

PaperMarkingContext::~PaperMarkingContext() = default;

int partMarkerCount(const QString& instruction)
{
    // Counts a) to h) markers at the start or after whitespace or '('. For example, "a) Bold (b)
    // Centre" gives 2, while "data)" gives none.
    static const QRegularExpression marker(QStringLiteral("(?:^|(?<=[\\s(]))[a-hA-H]\\)"));
    int count = 0;
    for (auto it = marker.globalMatch(instruction); it.hasNext(); it.next())
        ++count;
    return count;
}

// Rounds half up to two decimals, for example 1.666 → floor(167.1) / 100 = 1.67.
double roundMarks(double value) { return std::floor(value * 100 + 0.5) / 100; }

QuestionResult markQuestion(const Question& question, const MarkingSubject& candidate, const PaperMarkingContext& context)
{
    QuestionResult result;
    result.number = question.questionNumber;
    result.max = question.marks;
    if (question.rules.empty())
        return result;

    struct Scored {
        const Rule* rule;
        bool setAside;   // already satisfied by the original
        bool met;
    };
    std::vector<Scored> scored;
    for (const Rule& rule : question.rules) {
        const bool setAside = context.original() && reaches(ruleScore(rule, *context.original(), context.model()), rule);
        const bool met = !setAside && reaches(ruleScore(rule, candidate, context.model()), rule);
        scored.push_back({&rule, setAside, met});
    }

    // std::map orders the labels, so parts come out in ascending label order. Rules without a
    // label are left out of part marking.
    std::map<QString, std::vector<const Scored*>> labels;   // alphabetical
    for (const Scored& s : scored)
        if (s.rule->partLabel)
            labels[*s.rule->partLabel].push_back(&s);

    // Part marking needs at least two distinct labels and no more labels than part markers in the
    // instruction. Otherwise the question is marked all-or-nothing.
    if (labels.size() >= 2 && int(labels.size()) <= partMarkerCount(question.instruction)) {
        result.byParts = true;
        double applicableWeight = 0;
        double earnedWeight = 0;
        for (const auto& [label, rules] : labels) {
            // A part's weight counts all of its rules, including set-aside ones. A part is
            // applicable if any rule is not set aside, and awarded if every applicable rule is
            // met.
            double weight = 0;
            bool applicable = false;
            bool earned = true;
            for (const Scored* s : rules) {
                weight += s->rule->allocatedMarks;
                if (!s->setAside) {
                    applicable = true;
                    earned = earned && s->met;
                }
            }
            const bool awarded = applicable && earned;
            if (applicable)
                applicableWeight += weight;
            if (awarded)
                earnedWeight += weight;
            result.parts.push_back({label, awarded ? weight : 0, weight});
        }
        // Example: part a (weight 2) is awarded, part b (weight 3) is not, and part c is wholly
        // set aside. For a 10-mark question this gives 2 × 10 / 5 = 4. Part entries keep unscaled
        // weights.
        result.marks = applicableWeight > 0 ? roundMarks(earnedWeight * question.marks / applicableWeight) : 0;
        return result;
    }

    bool anyApplicable = false;
    bool allMet = true;
    for (const Scored& s : scored)
        if (!s.setAside) {
            anyApplicable = true;
            allMet = allMet && s.met;
        }
    // A question whose rules are all set aside scores 0.
    result.marks = anyApplicable && allMet ? question.marks : 0;
    return result;
}

PaperResult markPaper(const Paper& paper, const Json& candidateDocument)
{
    const PaperMarkingContext context(paper);
    const MarkingSubject candidate(candidateDocument);
    PaperResult result;
    result.maximumMarks = paper.version.maximumMarks;
    result.passingMarks = paper.version.passingMarks;
    double sum = 0;
    for (const Question& q : paper.questions) {
        result.questions.push_back(markQuestion(q, candidate, context));
        sum += result.questions.back().marks;
    }
    result.total = roundMarks(sum);
    // Without passing marks, a pass needs the rounded total to equal the maximum exactly.
    result.passed = result.passingMarks ? result.total >= *result.passingMarks : result.total == result.maximumMarks;
    // Rounded half up, for example 37.5 of 50 gives 75. A zero maximum gives 0.
    result.percentage = result.maximumMarks > 0 ? int(std::floor(result.total * 100 / result.maximumMarks + 0.5)) : 0;
    return result;
}

Json paperResultToJson(const PaperResult& result)
{
    Json questions = Json::array();
    for (const QuestionResult& q : result.questions) {
        Json jq = Json::object();
        jq["number"] = q.number;
        jq["marks"] = q.marks;
        jq["max"] = q.max;
        if (q.byParts) {
            Json parts = Json::array();
            for (const PartResult& p : q.parts) {
                Json jp = Json::object();
                jp["label"] = p.label.toStdString();
                jp["awarded"] = p.awarded;
                jp["maximum"] = p.maximum;
                parts.push_back(std::move(jp));
            }
            jq["parts"] = std::move(parts);
        }
        questions.push_back(std::move(jq));
    }
    Json out = Json::object();
    out["questions"] = std::move(questions);
    out["total"] = result.total;
    out["maximumMarks"] = result.maximumMarks;
    out["passingMarks"] = result.passingMarks ? Json(*result.passingMarks) : Json(nullptr);
    out["passed"] = result.passed;
    out["percentage"] = result.percentage;
    return out;
}

} // namespace lekhora::word
