/*
 * Turns a TestRecord into a playable typing::Preset. It copies a built-in base Preset from the
 * catalogue, then lays the record's title, passage and id over it, and, outside exam bases, the
 * record's timing and pass figures. The base is picked by the record's mode and board. The passage
 * is held in Unicode and, for Hindi, also in Kruti Dev for input systems that carry their own
 * passage. presetIdForTest and feedPresetId give the same ids that presetFromTest stamps on the
 * Preset.
 */
#include "owntests/presetfromtest.h"

#include "typing/krutidev.h"
#include "typing/presetcatalogue.h"

namespace lekhora::owntests {

namespace {

// Board used when neither the caller nor the record names one. It is also used when the chosen
// board has no exam Preset in the record's language.
const QString kFallbackBoard = QStringLiteral("rajasthan-ldc");

// Treats an empty string like an absent one, so a board slug of "" behaves exactly like no board.
std::optional<QString> nonEmpty(const std::optional<QString>& text)
{
    if (text && !text->isEmpty())
        return text;
    return std::nullopt;
}

// A passage made only of spaces, tabs and newlines counts as blank.
bool hasNonBlank(const QString& text)
{
    for (const QChar c : text)
        if (!c.isSpace())
            return true;
    return false;
}

struct PassageForms {
    QString unicode;
    QString krutiDev;
};

// English passages get an empty Kruti Dev form. A Kruti Dev Hindi passage is converted to Unicode
// and also kept as its own Kruti Dev form.
PassageForms passageForms(const TestRecord& r)
{
    if (r.language != kHindi)
        return {r.passage, QString()};
    if (r.encoding == kEncodingKrutiDev)
        return {typing::krutiDevToUnicode(r.passage), r.passage};
    const typing::TextResult converted = typing::unicodeToKrutiDev(r.passage);
    // A sign Kruti Dev cannot draw: the lines holding one stay as they are.
    return {r.passage, converted.ok() ? converted.text : typing::unicodeLinesToKrutiDev(r.passage)};
}

} // namespace

QString feedPresetId(const QString& testId, const std::optional<QString>& boardSlug)
{
    // Example: test "42" with board "ssc" gives "remote-42--ssc"; without a board it gives
    // "remote-42".
    QString id = QStringLiteral("remote-") + testId;
    if (const std::optional<QString> board = nonEmpty(boardSlug))
        id += QStringLiteral("--") + *board;
    return id;
}

QString presetIdForTest(const TestRecord& record, const std::optional<QString>& boardSlug)
{
    // mid(4) drops the first four characters, so "own:abc" becomes "own-abc".
    if (record.isOwnTest())
        return QStringLiteral("own-") + record.id.mid(4);
    return feedPresetId(record.id, boardSlug);
}

std::optional<typing::Preset> presetFromTest(const typing::PresetCatalogue& catalogue, const TestRecord& record,
                                             const std::optional<QString>& boardSlug)
{
    // Only built-in Presets are bases: the own-test and feed forms are never consulted, so a base
    // can never be another own or feed test.
    auto builtIn = [&catalogue](const QString& key) { return catalogue.findBuiltIn(key); };
    // The length limit is checked on the stored passage, before any encoding conversion.
    if (!hasNonBlank(record.passage) || record.passage.size() > kMaxPassageCharacters)
        return std::nullopt;

    const QString language = record.language == kHindi ? QStringLiteral("hindi") : QStringLiteral("english");
    const std::optional<QString> givenBoard = nonEmpty(boardSlug);
    const std::optional<QString> ownBoard = nonEmpty(record.board);

    std::optional<typing::Preset> base;
    bool examLike = false;
    if (record.mode == kModeSteno) {
        // With no board the key has an empty slot, e.g. "steno-cat--hindi", and then falls to the
        // general stenography Preset when that key is absent.
        base = builtIn(QStringLiteral("steno-cat-") + record.board.value_or(QString()) + QLatin1Char('-') + language);
        if (!base)
            base = builtIn(language + QStringLiteral("-stenography"));
    } else if (record.mode == kModeExam || (record.mode == kModePractice && givenBoard)) {
        examLike = true;
        // Precedence is the caller's board, then the record's own board, then the fallback board.
        const QString slug = givenBoard ? *givenBoard : ownBoard ? *ownBoard : kFallbackBoard;
        base = builtIn(typing::boardPresetId(slug, language));
        if (!base)
            base = builtIn(typing::boardPresetId(kFallbackBoard, language));
    } else {
        base = builtIn(QStringLiteral("rssb-ldc-") + language);
    }
    if (!base)
        return std::nullopt;

    typing::Preset p = std::move(*base);
    // An exam base keeps all its own timing and scoring; only the other bases take the record's
    // figures.
    if (!examLike) {
        p.durationSeconds = record.durationSeconds;
        // The record's reader keeps only known names, so the fallback is never reached.
        p.backspaceMode = typing::parseBackspaceMode(record.backspace).value_or(typing::BackspaceMode::Full);
        // A required speed also becomes the scoring profile's pass speed, so both checks use the
        // same number.
        if (record.wpm) {
            p.speedRequirement = *record.wpm;
            p.scoringProfile.passNetWpm = *record.wpm;
        }
        if (record.accuracy) {
            p.accuracyRequirement = *record.accuracy;
            p.scoringProfile.passAccuracy = *record.accuracy;
        }
    }

    // Only the caller's board enters the id; the record's own board never does.
    p.id = p.slug = presetIdForTest(record, givenBoard);
    p.title = record.title;
    p.subtitle = record.isOwnTest() ? QStringLiteral("Your own test") : QStringLiteral("From Vidhara");
    const PassageForms forms = passageForms(record);
    p.passage = forms.unicode;
    p.marksMethod.reset();
    p.speedMarksMethod.reset();
    // Only input systems that already carry a passage override receive the Kruti Dev form; all
    // others type the Unicode passage.
    for (typing::InputSystem& system : p.inputSystems)
        if (system.passageOverride)
            system.passageOverride = forms.krutiDev;
    return p;
}

} // namespace lekhora::owntests
