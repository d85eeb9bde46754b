/*
 * Builds the built-in stenography board list. The JSON resource is read once, and each entry is
 * checked and turned into a StenoBoard. Entries with missing fields or repeated slugs are dropped
 * and their reasons logged. Each kept board gets a card colour pair by its position, and the
 * lookups by slug and by language read that cached list.
 */
#include "steno/stenoboard.h"

#include "host/diagnosticlog.h"
#include "shell/palette.h"
#include "typing/cataloguejson.h"

#include <QFile>
#include <QSet>

#include <array>

namespace lekhora::steno {

using nlohmann::ordered_json;

namespace {

namespace palette = shell::palette;

struct TonePair {
    const char* tone;
    const char* dark;
};

// Twelve pairs, each a base shade and its darker shade; the array size sets how often board
// colours repeat.
constexpr std::array<TonePair, 12> kTones{{
    {palette::kRose600, palette::kRose800},       {palette::kOrange600, palette::kOrange800},
    {palette::kAmber600, palette::kAmber800},     {palette::kLime600, palette::kLime800},
    {palette::kEmerald600, palette::kEmerald800}, {palette::kTeal600, palette::kTeal800},
    {palette::kCyan600, palette::kCyan800},       {palette::kBlue600, palette::kBlue800},
    {palette::kIndigo600, palette::kIndigo800},   {palette::kViolet600, palette::kViolet800},
    {palette::kFuchsia600, palette::kFuchsia800}, {palette::kPink600, palette::kPink800},
}};

const TonePair& tonePair(int position)
{
    const int n = int(kTones.size());
    // The double modulo keeps any position in range: -1 gives ((-1 % 12) + 12) % 12 = 11, and 13
    // gives 1.
    return kTones[std::size_t(((position % n) + n) % n)];
}

std::optional<StenoBoard> boardFromJson(const ordered_json& j, QString& problem)
{
    typing::CatalogueJsonReader r(j);
    StenoBoard b;
    b.slug = r.text("slug");
    b.name = r.text("name");
    b.badge = r.text("badge");
    b.fullName = r.text("fullName");
    const std::optional<double> en = r.number("dictationSpeedEnglish");
    const std::optional<double> hi = r.number("dictationSpeedHindi");
    const std::optional<double> minutes = r.number("durationMinutes");
    // Speeds and time must be present and positive; the int casts below truncate toward zero, e.g.
    // 80.9 becomes 80.
    if (b.slug.isEmpty() || b.name.isEmpty() || !en || !hi || *en <= 0 || *hi <= 0 || !minutes || *minutes <= 0) {
        problem = QStringLiteral("stenography board without slug, name, speeds or time: ") + b.slug;
        return std::nullopt;
    }
    b.dictationSpeedEnglish = int(*en);
    b.dictationSpeedHindi = int(*hi);
    b.durationMinutes = int(*minutes);
    // Accuracy is optional and defaults to 0.
    b.accuracy = int(r.number("accuracy").value_or(0));
    b.patternSourced = r.flag("patternSourced").value_or(false);
    b.patternNotes = r.textList("patternNotes");
    // A negative penalty or relaxation counts as absent rather than as zero.
    const auto nonNegative = [&r](const char* name) -> std::optional<double> {
        const std::optional<double> v = r.number(name);
        return v && *v >= 0 ? v : std::nullopt;
    };
    b.errorRelaxationPercent = nonNegative("errorRelaxationPercent");
    b.fullErrorPenalty = nonNegative("fullErrorPenalty");
    b.halfErrorPenalty = nonNegative("halfErrorPenalty");
    const ordered_json* rules = r.member("examRules");
    // Without an examRules object, the board keeps no transcription times, a reading time of 0 and
    // play once off.
    if (rules && rules->is_object()) {
        typing::CatalogueJsonReader e(*rules);
        const auto minutes = [&e](const char* name) -> std::optional<int> {
            const std::optional<double> v = e.number(name);
            // Minutes outside 1 to 600 count as unknown; readingMinutes then falls back to 0.
            return v && *v >= 1 && *v <= 600 ? std::optional<int>(int(*v)) : std::nullopt;
        };
        b.transcriptionMinutesEnglish = minutes("transcriptionMinutesEnglish");
        b.transcriptionMinutesHindi = minutes("transcriptionMinutesHindi");
        b.readingMinutes = minutes("readingMinutes").value_or(0);
        b.playOnce = e.flag("playOnce").value_or(false);
    }
    return b;
}

std::vector<StenoBoard> loadBuiltInBoards()
{
    QFile file(QStringLiteral(":/steno/boards.json"));
    // A missing resource gives an empty board list, and stenoBoards caches that result for the
    // whole run.
    if (!file.open(QIODevice::ReadOnly)) {
        host::logDiagnostic(QStringLiteral("Failed to load stenography boards"), file.errorString());
        return {};
    }
    QString error;
    std::vector<StenoBoard> list = parseStenoBoards(file.readAll(), &error);
    // Problems with single boards are logged, while the valid boards are still returned.
    if (!error.isEmpty())
        host::logDiagnostic(QStringLiteral("Stenography boards data problem"), error);
    return list;
}

} // namespace

QString stenoBoardTone(int position)
{
    return QString::fromLatin1(tonePair(position).tone);
}

QString stenoBoardToneDark(int position)
{
    return QString::fromLatin1(tonePair(position).dark);
}

int dictationSpeed(const StenoBoard& board, const QString& language)
{
    // Anything but "hindi" in some case, an empty string included, gives the English speed.
    return language.compare(QLatin1String("hindi"), Qt::CaseInsensitive) == 0 ? board.dictationSpeedHindi
                                                                                : board.dictationSpeedEnglish;
}

std::vector<StenoBoard> parseStenoBoards(const QByteArray& json, QString* error)
{
    std::vector<StenoBoard> out;
    QStringList problems;
    const ordered_json doc = typing::parseCatalogueJson(json);
    // A document without a stenographyBoards array gives no boards and that reason in error.
    if (!doc.is_object() || !doc.contains("stenographyBoards") || !doc["stenographyBoards"].is_array()) {
        if (error)
            *error = QStringLiteral("no stenographyBoards list");
        return out;
    }
    QSet<QString> seen;
    for (const ordered_json& item : doc["stenographyBoards"]) {
        QString problem;
        std::optional<StenoBoard> b = boardFromJson(item, problem);
        if (!b) {
            problems << problem;
            continue;
        }
        // The first board with a slug is kept; later ones with the same slug are dropped and
        // reported.
        if (seen.contains(b->slug)) {
            problems << QStringLiteral("repeated stenography board: ") + b->slug;
            continue;
        }
        seen.insert(b->slug);
        // Position counts kept boards only, so a dropped entry leaves no gap in the colour
        // sequence.
        const int position = int(out.size());
        b->tone = stenoBoardTone(position);
        b->toneDark = stenoBoardToneDark(position);
        out.push_back(std::move(*b));
    }
    if (error)
        *error = problems.join(QStringLiteral("; "));
    return out;
}

const std::vector<StenoBoard>& stenoBoards()
{
    // A function-local static is built on the first call, with initialization guarded by the
    // language, and the reference stays valid for the program's lifetime.
    static const std::vector<StenoBoard> list = loadBuiltInBoards();
    return list;
}

const StenoBoard* stenoBoard(const QString& slug)
{
    // Linear search over the cached list; the pointer refers into that static list, so it never
    // dangles.
    for (const StenoBoard& b : stenoBoards())
        if (b.slug == slug)
            return &b;
    return nullptr;
}

} // namespace lekhora::steno
