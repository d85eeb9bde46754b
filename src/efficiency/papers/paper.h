#pragma once

// The efficiency paper envelope, shared by word-processor and spreadsheet papers: slug, title,
// language, the version (instructions, marks, the two snapshots) and the questions with their
// marking rules. The snapshots and the rule criteria stay JSON: their forms belong to the paper's
// kind (the word side reads documents, the sheet side reads sheet snapshots).

#include "efficiency/papers/jsontext.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::efficiency {

enum class PaperKind { Word, Excel };

// "word" or "excel": the kind's name in the content feed's keys, in routes and on the command line.
QString kindName(PaperKind kind);
std::optional<PaperKind> kindFromName(const QString& name);

struct Rule {
    std::optional<QString> partLabel;
    QString expectedOperation;
    QString exactTarget;
    Json expectedValue;            // null when absent
    double allocatedMarks = 0;
    std::optional<double> partialMarks;
    Json additionalCriteria = Json::array();
};

struct Question {
    int questionNumber = 0;
    int displayOrder = 0;
    QString instruction;
    double marks = 0;
    std::optional<QString> section;
    std::vector<Rule> rules;
};

struct PaperVersion {
    QString description;
    double maximumMarks = 0;
    std::optional<double> passingMarks;
    std::vector<int> durationOptions;   // always paperDurationOptions() once read
    QString instructionsMarkdown;
    Json workingMatterSnapshot;
    Json modelAnswerSnapshot;
};

struct Paper {
    PaperKind kind = PaperKind::Word;
    QString slug;
    QString title;
    QString language;   // "English" or "Hindi"
    PaperVersion version;
    std::vector<Question> questions;
};

struct PaperReadResult {
    std::optional<Paper> paper;
    QString error;      // set when `paper` is empty
};

// Reads a paper envelope. Members must be present with their types; the stored duration list is
// replaced by the fixed options at load. Never throws.
PaperReadResult readPaper(const Json& value, PaperKind kind);
PaperReadResult readPaperText(const QByteArray& text, PaperKind kind);

// The envelope back as JSON, members in their stored order.
Json paperToJson(const Paper& paper);
Json ruleToJson(const Rule& rule);

// Member names of the envelope, for checks that want the exact member set.
const QStringList& paperMembers();
const QStringList& versionMembers();
const QStringList& questionMembers();
const QStringList& ruleMembers();

} // namespace lekhora::efficiency
