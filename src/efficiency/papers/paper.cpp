/*
 * Converts paper envelopes between JSON and the Paper structures, and lists the member names each
 * level of an envelope holds. readPaperText parses the text and passes the tree to readPaper.
 * readPaper checks the nesting depth, reads the top members through one Reader and the version
 * through a second, then reads each question with readQuestion and each of its rules with
 * readRule. The first failure stops the read, and its message becomes the result's error.
 * paperToJson and ruleToJson go the other way: they write every member in the order the member
 * lists give, and write empty optionals as null.
 */
#include "efficiency/papers/paper.h"

#include "efficiency/papers/durationoptions.h"

#include <cmath>

namespace lekhora::efficiency {

// Any kind other than Word gives "excel", so this is the exact inverse of kindFromName for both
// enum values.
QString kindName(PaperKind kind)
{
    return kind == PaperKind::Word ? QStringLiteral("word") : QStringLiteral("excel");
}

// The match is exact and case-sensitive, so "Word" or " word" gives nothing.
std::optional<PaperKind> kindFromName(const QString& name)
{
    if (name == QLatin1String("word"))
        return PaperKind::Word;
    if (name == QLatin1String("excel"))
        return PaperKind::Excel;
    return std::nullopt;
}

// Each list is a function-local static built on first call, so the returned references stay valid
// for the whole run.
const QStringList& paperMembers()
{
    static const QStringList m{"slug", "title", "language", "version", "questions"};
    return m;
}

const QStringList& versionMembers()
{
    static const QStringList m{"description",    "maximumMarks",         "passingMarks",
                               "durationOptions", "instructionsMarkdown", "workingMatterSnapshot",
                               "modelAnswerSnapshot"};
    return m;
}

const QStringList& questionMembers()
{
    static const QStringList m{"questionNumber", "displayOrder", "instruction", "marks", "section", "rules"};
    return m;
}

const QStringList& ruleMembers()
{
    static const QStringList m{"partLabel",      "expectedOperation", "exactTarget", "expectedValue",
                               "allocatedMarks", "partialMarks",      "additionalCriteria"};
    return m;
}

namespace {

// Reading helpers: each returns false (and names the member) when the member is missing or of the
// wrong type.
struct Reader {
    // The Reader holds only a reference, so the object it reads must outlive it.
    const Json& object;
    // Prefix for error messages, such as "paper" or "<slug> question 2 rule 1".
    QString where;
    // Keeps only the first failure: later calls to fail leave it unchanged, so the message names
    // the earliest bad member.
    QString error;

    // Gives null only when the member is absent; a member stored as JSON null returns a pointer to
    // that null.
    const Json* member(const char* name)
    {
        const auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    // Always returns false, so callers can write `ok = r.fail(...)` or return it directly.
    bool fail(const char* name)
    {
        if (error.isEmpty())
            error = where + QStringLiteral(": missing or invalid member \"") + QLatin1String(name) + QLatin1Char('"');
        return false;
    }
    bool string(const char* name, QString& out)
    {
        const Json* v = member(name);
        if (!v || !v->is_string())
            return fail(name);
        out = jsonString(*v);
        return true;
    }
    // Accepts integer or floating JSON numbers through numberOf, then rejects NaN and infinities.
    bool number(const char* name, double& out)
    {
        const Json* v = member(name);
        const auto n = v ? numberOf(*v) : std::nullopt;
        if (!n || !std::isfinite(*n))
            return fail(name);
        out = *n;
        return true;
    }
    // An absent or null member gives an empty optional; anything else must be a finite number. For
    // example, "passingMarks": "40" fails.
    bool optionalNumber(const char* name, std::optional<double>& out)
    {
        const Json* v = member(name);
        if (!v || v->is_null()) {
            out.reset();
            return true;
        }
        double d = 0;
        if (!number(name, d))
            return false;
        out = d;
        return true;
    }
    bool optionalString(const char* name, std::optional<QString>& out)
    {
        const Json* v = member(name);
        if (!v || v->is_null()) {
            out.reset();
            return true;
        }
        if (!v->is_string())
            return fail(name);
        out = jsonString(*v);
        return true;
    }
    // Only whole numbers within ±1e9 pass, which keeps int(d) inside int's range. For example, 3.0
    // gives 3, while 3.5 and 2e9 fail.
    bool integer(const char* name, int& out)
    {
        double d = 0;
        if (!number(name, d) || d != std::floor(d) || std::abs(d) > 1e9)
            return fail(name);
        out = int(d);
        return true;
    }
};

// Reads one rule into `rule`. On failure only `error` is written, and the rule may be partly
// filled.
bool readRule(const Json& value, const QString& where, Rule& rule, QString& error)
{
    if (!value.is_object()) {
        error = where + QStringLiteral(": not an object");
        return false;
    }
    Reader r{value, where, {}};
    // && short-circuits, so the first bad member in this order is the one the error names.
    bool ok = r.optionalString("partLabel", rule.partLabel) && r.string("expectedOperation", rule.expectedOperation)
              && r.optionalNumber("partialMarks", rule.partialMarks) && r.number("allocatedMarks", rule.allocatedMarks);
    if (ok) {
        // exactTarget is informational on the criteria path; tolerate null.
        const Json* target = r.member("exactTarget");
        // An absent or null exactTarget becomes an empty string, and ruleToJson later writes it
        // back as "" rather than null.
        if (target && !target->is_string() && !target->is_null())
            ok = r.fail("exactTarget");
        else
            rule.exactTarget = target ? jsonString(*target) : QString();
    }
    if (ok) {
        const Json* expected = r.member("expectedValue");
        // expectedValue may hold any JSON type and is copied unchecked; an absent member becomes
        // null.
        rule.expectedValue = expected ? *expected : Json(nullptr);
        const Json* criteria = r.member("additionalCriteria");
        if (criteria && !criteria->is_array() && !criteria->is_null())
            ok = r.fail("additionalCriteria");
        else
            rule.additionalCriteria = criteria && criteria->is_array() ? *criteria : Json::array();
    }
    if (!ok)
        error = r.error;
    return ok;
}

// Reads one question and its rules. An empty rules array is accepted, giving a question with no
// rules.
bool readQuestion(const Json& value, const QString& where, Question& q, QString& error)
{
    if (!value.is_object()) {
        error = where + QStringLiteral(": not an object");
        return false;
    }
    Reader r{value, where, {}};
    bool ok = r.integer("questionNumber", q.questionNumber) && r.string("instruction", q.instruction)
              && r.number("marks", q.marks) && r.optionalString("section", q.section);
    if (ok) {
        const Json* order = r.member("displayOrder");
        if (order && !order->is_null())
            ok = r.integer("displayOrder", q.displayOrder);
        else
            q.displayOrder = q.questionNumber;
    }
    const Json* rules = ok ? r.member("rules") : nullptr;
    if (ok && (!rules || !rules->is_array()))
        ok = r.fail("rules");
    if (!ok) {
        error = r.error;
        return false;
    }
    int i = 0;
    for (const Json& rv : *rules) {
        Rule rule;
        // Rules are labelled from 1 ("… rule 1"). readRule writes its message straight into the
        // caller's error.
        if (!readRule(rv, where + QStringLiteral(" rule ") + QString::number(i + 1), rule, error))
            return false;
        q.rules.push_back(std::move(rule));
        ++i;
    }
    return true;
}

} // namespace

// Reads the envelope in this order: top-level strings, then the version, then the questions.
// Nothing is set in the result's paper until every part has been read.
PaperReadResult readPaper(const Json& value, PaperKind kind)
{
    PaperReadResult result;
    if (!value.is_object()) {
        result.error = QStringLiteral("paper: not an object");
        return result;
    }
    // Papers are copied member by member; no real paper nests anywhere near this deep.
    constexpr int kMaxPaperDepth = 256;
    // nestingDepth returns limit + 1 once the limit is passed, so a depth of 256 is accepted and
    // 257 is rejected.
    if (nestingDepth(value, kMaxPaperDepth) > kMaxPaperDepth) {
        result.error = QStringLiteral("paper: nested too deeply");
        return result;
    }
    Paper paper;
    paper.kind = kind;
    Reader r{value, QStringLiteral("paper"), {}};
    // The slug is read first so that version and question errors can be prefixed with it.
    if (!r.string("slug", paper.slug) || !r.string("title", paper.title) || !r.string("language", paper.language)) {
        result.error = r.error;
        return result;
    }
    const Json* version = r.member("version");
    if (!version || !version->is_object()) {
        // fail is called here only to build the message for a missing or non-object version.
        r.fail("version");
        result.error = r.error;
        return result;
    }
    // A slug "t1" yields messages such as "t1 version: missing or invalid member "maximumMarks"".
    Reader v{*version, paper.slug + QStringLiteral(" version"), {}};
    PaperVersion& pv = paper.version;
    bool ok = v.number("maximumMarks", pv.maximumMarks) && v.optionalNumber("passingMarks", pv.passingMarks)
              && v.string("instructionsMarkdown", pv.instructionsMarkdown);
    if (ok) {
        const Json* description = v.member("description");
        if (description && !description->is_string() && !description->is_null())
            ok = v.fail("description");
        else
            pv.description = description ? jsonString(*description) : QString();
    }
    if (ok) {
        // Whatever the paper stores, every paper offers the same test lengths.
        pv.durationOptions = paperDurationOptions();
        const Json* wm = v.member("workingMatterSnapshot");
        const Json* ma = v.member("modelAnswerSnapshot");
        // workingMatterSnapshot must be an object. modelAnswerSnapshot may be an object, or absent
        // or null, and in those two cases it is stored as null.
        if (!wm || !wm->is_object())
            ok = v.fail("workingMatterSnapshot");
        else if (ma && !ma->is_object() && !ma->is_null())
            ok = v.fail("modelAnswerSnapshot");
        else {
            pv.workingMatterSnapshot = *wm;
            pv.modelAnswerSnapshot = ma ? *ma : Json(nullptr);
        }
    }
    if (!ok) {
        result.error = v.error;
        return result;
    }
    const Json* questions = r.member("questions");
    if (!questions || !questions->is_array()) {
        r.fail("questions");
        result.error = r.error;
        return result;
    }
    int i = 0;
    for (const Json& qv : *questions) {
        Question q;
        // On a bad question the result keeps an empty paper, and the questions read so far are
        // dropped.
        if (!readQuestion(qv, paper.slug + QStringLiteral(" question ") + QString::number(i + 1), q, result.error))
            return result;
        paper.questions.push_back(std::move(q));
        ++i;
    }
    result.paper = std::move(paper);
    return result;
}

// A parse failure gives one fixed message with no position, for any kind.
PaperReadResult readPaperText(const QByteArray& text, PaperKind kind)
{
    const auto json = parseJson(text);
    if (!json)
        return {std::nullopt, QStringLiteral("paper: not valid JSON")};
    return readPaper(*json, kind);
}

// Writes all seven rule members every time, with an empty partLabel or partialMarks as null and
// exactTarget always as a string.
Json ruleToJson(const Rule& rule)
{
    Json out = Json::object();
    out["partLabel"] = rule.partLabel ? Json(rule.partLabel->toStdString()) : Json(nullptr);
    out["expectedOperation"] = rule.expectedOperation.toStdString();
    out["exactTarget"] = rule.exactTarget.toStdString();
    out["expectedValue"] = rule.expectedValue;
    out["allocatedMarks"] = rule.allocatedMarks;
    out["partialMarks"] = rule.partialMarks ? Json(*rule.partialMarks) : Json(nullptr);
    out["additionalCriteria"] = rule.additionalCriteria;
    return out;
}

// A description read as null or absent is written back as "". The paper's kind is not written,
// because readPaper takes it from its caller.
Json paperToJson(const Paper& paper)
{
    Json version = Json::object();
    version["description"] = paper.version.description.toStdString();
    version["maximumMarks"] = paper.version.maximumMarks;
    version["passingMarks"] = paper.version.passingMarks ? Json(*paper.version.passingMarks) : Json(nullptr);
    version["durationOptions"] = paper.version.durationOptions;
    version["instructionsMarkdown"] = paper.version.instructionsMarkdown.toStdString();
    version["workingMatterSnapshot"] = paper.version.workingMatterSnapshot;
    version["modelAnswerSnapshot"] = paper.version.modelAnswerSnapshot;

    Json questions = Json::array();
    for (const Question& q : paper.questions) {
        Json jq = Json::object();
        jq["questionNumber"] = q.questionNumber;
        jq["displayOrder"] = q.displayOrder;
        jq["instruction"] = q.instruction.toStdString();
        jq["marks"] = q.marks;
        jq["section"] = q.section ? Json(q.section->toStdString()) : Json(nullptr);
        Json rules = Json::array();
        for (const Rule& rule : q.rules)
            rules.push_back(ruleToJson(rule));
        jq["rules"] = std::move(rules);
        questions.push_back(std::move(jq));
    }

    Json out = Json::object();
    out["slug"] = paper.slug.toStdString();
    out["title"] = paper.title.toStdString();
    out["language"] = paper.language.toStdString();
    out["version"] = std::move(version);
    out["questions"] = std::move(questions);
    return out;
}

} // namespace lekhora::efficiency
