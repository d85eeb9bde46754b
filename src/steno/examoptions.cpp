/*
 * Turns a steno board's exam rules into settings for one dictation, and keeps the student's
 * choices for each board in the key-value store. Choices start from the board's defaults, and any
 * booleans stored under the board's slug override them flag by flag. Writing keeps the entries of
 * other known boards and replaces this board's entry. dictationExamOptions turns the choices into
 * seconds for DictationSession::setExamOptions, and examRuleLines describes the same choices to
 * the student. boardOfStenoPresetId maps a steno preset id back to its board.
 */
#include "steno/examoptions.h"

#include "steno/stenopresets.h"
#include "storage/jsonvalue.h"
#include "typing/language.h"

namespace lekhora::steno {

using nlohmann::ordered_json;

namespace {

// At most this many boards are kept (there are 23); anything beyond is dropped when written.
constexpr std::size_t kMaxStoredBoards = 64;

bool isHindi(const QString& language)
{
    // Compared without regard to case; any other language takes the English time.
    return language.compare(QLatin1String("hindi"), Qt::CaseInsensitive) == 0;
}

QString minutesText(int minutes)
{
    // Singular only for exactly 1, so 0 reads "0 minutes".
    return QString::number(minutes) + (minutes == 1 ? QStringLiteral(" minute") : QStringLiteral(" minutes"));
}

} // namespace

std::optional<int> boardTranscriptionMinutes(const StenoBoard& board, const QString& language)
{
    return isHindi(language) ? board.transcriptionMinutesHindi : board.transcriptionMinutesEnglish;
}

ExamChoices defaultExamChoices(const StenoBoard& board)
{
    ExamChoices c;
    c.boardTime = true;
    c.playOnce = board.playOnce;
    // Reading time is on by default only when the board has one.
    c.readingTime = board.readingMinutes > 0;
    return c;
}

ExamChoices readExamChoices(storage::KeyValueStore& store, const StenoBoard& board)
{
    ExamChoices choices = defaultExamChoices(board);
    const std::optional<ordered_json> value = storage::readJsonValue(store, kExamOptionsKey);
    // A stored value that is missing or not an object leaves the board's defaults.
    if (!value || !value->is_object())
        return choices;
    const auto it = value->find(board.slug.toStdString());
    if (it == value->end() || !it->is_object())
        return choices;
    // Each flag for which jsonBool gives no value keeps its default.
    choices.boardTime = storage::jsonBool(*it, "boardTime").value_or(choices.boardTime);
    choices.playOnce = storage::jsonBool(*it, "playOnce").value_or(choices.playOnce);
    choices.readingTime = storage::jsonBool(*it, "readingTime").value_or(choices.readingTime);
    return choices;
}

bool writeExamChoices(storage::KeyValueStore& store, const StenoBoard& board, const ExamChoices& choices)
{
    std::optional<ordered_json> value = storage::readJsonValue(store, kExamOptionsKey);
    ordered_json out = ordered_json::object();
    if (value && value->is_object()) {
        // Only known boards are kept, so the value cannot grow without bound.
        for (auto it = value->begin(); it != value->end(); ++it)
            if (it.key() != board.slug.toStdString() && it->is_object() && out.size() < kMaxStoredBoards
                && stenoBoard(QString::fromStdString(it.key())))
                out[it.key()] = *it;
    }
    ordered_json entry = ordered_json::object();
    entry["boardTime"] = choices.boardTime;
    entry["playOnce"] = choices.playOnce;
    entry["readingTime"] = choices.readingTime;
    // This board's entry is added after the others are copied, so the count limit never drops it.
    out[board.slug.toStdString()] = std::move(entry);
    return storage::writeJsonValue(store, kExamOptionsKey, out);
}

DictationExamOptions dictationExamOptions(const StenoBoard& board, const QString& language, const ExamChoices& choices)
{
    DictationExamOptions o;
    // With the board time chosen but unknown for this language, transcriptionSeconds is left
    // untouched. A known 40 minutes gives 2400 seconds.
    if (choices.boardTime)
        if (const std::optional<int> minutes = boardTranscriptionMinutes(board, language))
            o.transcriptionSeconds = *minutes * 60;
    o.playOnce = choices.playOnce;
    if (choices.readingTime)
        o.readingSeconds = (board.readingMinutes > 0 ? board.readingMinutes : kDefaultReadingMinutes) * 60;
    return o;
}

const StenoBoard* boardOfStenoPresetId(const QString& presetId)
{
    static const QString prefix = QStringLiteral("steno-cat-");
    if (!presetId.startsWith(prefix))
        return nullptr;
    // The suffix is '-' followed by the lowercased language name.
    for (const QString& language : {typing::kEnglish, typing::kHindi}) {
        const QString suffix = QLatin1Char('-') + language.toLower();
        if (presetId.endsWith(suffix)) {
            // The slug is what lies between the prefix and the suffix. The board must exist and
            // must rebuild exactly this id through stenoPresetId, so ids that builder would not
            // produce return null.
            const StenoBoard* board = stenoBoard(presetId.mid(prefix.size(), presetId.size() - prefix.size() - suffix.size()));
            if (board && stenoPresetId(board->slug, language) == presetId)
                return board;
        }
    }
    return nullptr;
}

QStringList examRuleLines(const StenoBoard& board, const QString& language, const ExamChoices& choices)
{
    QStringList lines;
    const std::optional<int> minutes = boardTranscriptionMinutes(board, language);
    // Three cases: the board's time when it is known and chosen; the practice time with the
    // board's time in brackets when it is known but not chosen; otherwise the practice time with a
    // note.
    if (minutes && choices.boardTime)
        lines << QStringLiteral("Transcription time: ") + minutesText(*minutes) + QStringLiteral(" in ") + language
                     + QStringLiteral(", as the board allows.");
    else if (minutes)
        lines << QStringLiteral("Transcription time: ") + minutesText(board.durationMinutes)
                     + QStringLiteral(" of practice (the board allows ") + minutesText(*minutes) + QStringLiteral(").");
    else
        lines << QStringLiteral("Transcription time: ") + minutesText(board.durationMinutes)
                     + QStringLiteral(" (the board's own time is not known).");
    lines << (choices.playOnce ? QStringLiteral("The dictation is played once: no replay and no pause.")
                               : QStringLiteral("The dictation can be paused and replayed."));
    // The reading minutes fall back to the default exactly as in dictationExamOptions, so the line
    // matches the seconds given to the session.
    if (choices.readingTime)
        lines << QStringLiteral("Reading time: ")
                     + minutesText(board.readingMinutes > 0 ? board.readingMinutes : kDefaultReadingMinutes)
                     + QStringLiteral(" to read your shorthand notes before the transcription starts.");
    else
        lines << QStringLiteral("No reading time: the transcription follows the dictation.");
    return lines;
}

} // namespace lekhora::steno
