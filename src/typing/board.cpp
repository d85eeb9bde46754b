/*
 * Loads the exam boards from the built-in boards JSON resource, checks each board entry and
 * answers per-language speed, length and scoring settings. parseBoards walks the "boards" array
 * through boardFromJson. It drops any entry with a missing required field, an unknown choice name,
 * a scoring-settings error or a repeated slug, and it collects one problem text for each dropped
 * entry. boards() keeps the result in a function-local static, so the resource is read at the
 * first call, and every pointer from boardBySlug stays valid afterwards.
 */
#include "typing/board.h"

#include "host/diagnosticlog.h"
#include "shell/palette.h"
#include "typing/cataloguejson.h"

#include <QFile>
#include <QSet>

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

// Case-insensitive, so "Hindi" and "HINDI" both select the Hindi figures; any other language gets
// the English ones.
bool isHindi(const QString& language)
{
    return language.compare(QLatin1String("hindi"), Qt::CaseInsensitive) == 0;
}

// Returns nothing, with `problem` set, when the entry cannot be used; the message names the slug,
// which is empty when the slug itself is missing.
std::optional<Board> boardFromJson(const ordered_json& j, QString& problem)
{
    CatalogueJsonReader r(j);
    Board b;
    b.slug = r.text("slug");
    b.name = r.text("name");
    b.badge = r.text("badge");
    b.fullName = r.text("fullName");
    const std::optional<double> en = r.number("speedEnglish");
    const std::optional<double> hi = r.number("speedHindi");
    const std::optional<double> minutes = r.number("durationMinutes");
    // Slug, name, both speeds and a positive length are required, and other fields have defaults.
    // The int casts cut numbers toward zero, so 32.9 words per minute becomes 32.
    if (b.slug.isEmpty() || b.name.isEmpty() || !en || !hi || !minutes || *minutes <= 0) {
        problem = QStringLiteral("board without slug, name, speeds or length: ") + b.slug;
        return std::nullopt;
    }
    b.speedEnglish = int(*en);
    b.speedHindi = int(*hi);
    b.durationMinutes = int(*minutes);
    // A Hindi length is kept only when it is positive; otherwise boardDurationMinutes uses the
    // shared length.
    if (auto m = r.number("durationMinutesHindi"); m && *m > 0)
        b.durationMinutesHindi = int(*m);
    b.accuracy = int(r.number("accuracy").value_or(0));
    // The choices are checked here, where the content is read: an unknown name drops the board.
    QString choiceError;
    const std::optional<BackspaceMode> backspace =
        parseBackspaceMode(r.text("backspaceMode", QStringLiteral("full")), &choiceError);
    if (!backspace) {
        problem = b.slug + QStringLiteral(": ") + choiceError;
        return std::nullopt;
    }
    b.backspaceMode = *backspace;
    if (const std::optional<QString> name = r.optionalText("highlightMode")) {
        b.highlightMode = parseHighlightMode(*name, &choiceError);
        if (!b.highlightMode) {
            problem = b.slug + QStringLiteral(": ") + choiceError;
            return std::nullopt;
        }
    }
    if (const std::optional<QString> name = r.optionalText("wordMethod")) {
        b.wordMethod = parseWordMethod(*name, &choiceError);
        if (!b.wordMethod) {
            problem = b.slug + QStringLiteral(": ") + choiceError;
            return std::nullopt;
        }
    }
    b.autoScroll = r.flag("autoScroll");
    if (auto n = r.number("passageWordCount"); n && *n > 0)
        b.passageWordCount = int(*n);
    b.marksMethodEnglish = r.optionalText("marksMethodEnglish");
    b.marksMethodHindi = r.optionalText("marksMethodHindi");
    b.speedMarksMethodEnglish = r.optionalText("speedMarksMethodEnglish");
    b.speedMarksMethodHindi = r.optionalText("speedMarksMethodHindi");

    QString scoringError;
    // Penalties and accuracy rules are read from the same JSON object, and any error text from
    // boardScoringSettingsFromJson drops the board, whatever settings came back.
    const BoardScoringSettings s = boardScoringSettingsFromJson(j, &scoringError);
    if (!scoringError.isEmpty()) {
        problem = b.slug + QStringLiteral(": ") + scoringError;
        return std::nullopt;
    }
    b.fullErrorPenalty = s.fullErrorPenalty;
    b.halfErrorPenalty = s.halfErrorPenalty;
    b.errorRelaxationPercent = s.errorRelaxationPercent;
    b.errorGraceCount = s.errorGraceCount;
    b.minorSpellingIsFullMistake = s.minorSpellingIsFullMistake;
    b.capMistakeUnitsPerWord = s.capMistakeUnitsPerWord;
    b.accuracyFromSpeedRatio = s.accuracyFromSpeedRatio;
    b.accuracyMethod = s.accuracyMethod;
    b.accuracyNote = s.accuracyNote;
    b.minimumStrokesFromPassSpeed = s.minimumStrokesFromPassSpeed;

    b.patternSourced = r.flag("patternSourced").value_or(false);
    b.patternNotes = r.textList("patternNotes");
    b.patternNotesHindi = r.textList("patternNotesHindi");
    // Colours default to the palette's indigo shades when the entry gives none.
    b.tone = r.text("tone", QString::fromLatin1(shell::palette::kIndigo600));
    b.toneDark = r.text("toneDark", QString::fromLatin1(shell::palette::kIndigo800));
    return b;
}

std::vector<Board> loadBuiltInBoards()
{
    // When the resource cannot be opened, the failure is logged and the list of boards is empty.
    QFile file(QStringLiteral(":/boards/boards.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        host::logDiagnostic(QStringLiteral("Failed to load exam boards"), file.errorString());
        return {};
    }
    QString error;
    std::vector<Board> list = parseBoards(file.readAll(), &error);
    // parseBoards returns the valid boards even when there are problems, so bad entries are logged
    // and skipped without emptying the list.
    if (!error.isEmpty())
        host::logDiagnostic(QStringLiteral("Exam boards data problem"), error);
    return list;
}

} // namespace

int boardSpeed(const Board& board, const QString& language)
{
    return isHindi(language) ? board.speedHindi : board.speedEnglish;
}

// Example: a board with durationMinutes 10 and durationMinutesHindi 15 gives 15 for "hindi" and 10
// for "English".
int boardDurationMinutes(const Board& board, const QString& language)
{
    if (isHindi(language) && board.durationMinutesHindi)
        return *board.durationMinutesHindi;
    return board.durationMinutes;
}

BoardScoringSettings boardScoringSettings(const Board& board)
{
    BoardScoringSettings s;
    // Copies back the fields that boardFromJson took from BoardScoringSettings, plus accuracy,
    // which boardFromJson reads by itself.
    s.accuracy = board.accuracy;
    s.fullErrorPenalty = board.fullErrorPenalty;
    s.halfErrorPenalty = board.halfErrorPenalty;
    s.errorRelaxationPercent = board.errorRelaxationPercent;
    s.errorGraceCount = board.errorGraceCount;
    s.minorSpellingIsFullMistake = board.minorSpellingIsFullMistake;
    s.capMistakeUnitsPerWord = board.capMistakeUnitsPerWord;
    s.accuracyFromSpeedRatio = board.accuracyFromSpeedRatio;
    s.accuracyMethod = board.accuracyMethod;
    s.accuracyNote = board.accuracyNote;
    s.minimumStrokesFromPassSpeed = board.minimumStrokesFromPassSpeed;
    return s;
}

// `error` ends as the problems joined with "; ", or empty when every entry was kept; it is "not a
// boards document" when the top level is not an object with a "boards" array.
std::vector<Board> parseBoards(const QByteArray& json, QString* error)
{
    std::vector<Board> out;
    QStringList problems;
    const ordered_json doc = parseCatalogueJson(json);
    const ordered_json* list = nullptr;
    if (doc.is_object()) {
        auto it = doc.find("boards");
        if (it != doc.end() && it->is_array())
            list = &*it;
    }
    if (!list) {
        if (error)
            *error = QStringLiteral("not a boards document");
        return out;
    }
    QSet<QString> seen;
    for (const ordered_json& item : *list) {
        QString problem;
        std::optional<Board> b = boardFromJson(item, problem);
        // The first board with a given slug wins, and later ones are dropped with their own
        // problem, so boardBySlug can only find one.
        if (b && seen.contains(b->slug)) {
            problem = QStringLiteral("repeated board slug: ") + b->slug;
            b.reset();
        }
        if (!b) {
            problems << problem;
            continue;
        }
        seen.insert(b->slug);
        out.push_back(std::move(*b));
    }
    if (error)
        *error = problems.join(QStringLiteral("; "));
    return out;
}

const std::vector<Board>& boards()
{
    // Built on the first call and kept for the program's life; C++ runs a function-local static's
    // initialisation only once, even across threads.
    static const std::vector<Board> list = loadBuiltInBoards();
    return list;
}

const Board* boardBySlug(const QString& slug)
{
    // A linear search that returns nullptr for an unknown slug and otherwise a pointer into the
    // static list.
    for (const Board& b : boards())
        if (b.slug == slug)
            return &b;
    return nullptr;
}

} // namespace lekhora::typing
