/*
 * Builds the stenography test Presets and registers them with the catalogue in two groups. The
 * general Presets are read from a JSON resource, with defaults for missing fields. The board
 * Presets come two per built-in board, English then Hindi, derived from the board record. Both
 * kinds share the language's catalogue passage and input systems, full backspace, the character
 * word method and a scoring profile from speed and accuracy. Each Preset is finished through
 * completePreset, and one that fails is logged and left out.
 */
#include "steno/stenopresets.h"

#include "host/diagnosticlog.h"
#include "typing/cataloguejson.h"
#include "typing/cataloguepassages.h"
#include "typing/inputsystems.h"
#include "typing/krutidev.h"
#include "typing/language.h"
#include "typing/presetcatalogue.h"
#include "typing/scoringprofile.h"

#include <QFile>

namespace lekhora::steno {

using nlohmann::ordered_json;

namespace {

using typing::canonicalLanguage;
using typing::kEnglish;
using typing::kHindi;

bool isHindi(const QString& language)
{
    return typing::isHindiLanguage(language);
}

QString passageFor(const QString& language)
{
    const typing::CataloguePassages& p = typing::cataloguePassages();
    return isHindi(language) ? p.hindiStenography : p.englishStenography;
}

// A Preset that completePreset cannot finish is skipped with its error logged, so one bad entry
// does not remove the rest of its group.
void keepOrLog(typing::PresetBuild build, std::vector<typing::Preset>& out)
{
    if (build.preset) {
        out.push_back(std::move(*build.preset));
        return;
    }
    host::logDiagnostic(QStringLiteral("Preset not built"), build.error);
}

} // namespace

QString stenoPresetId(const QString& boardSlug, const QString& language)
{
    // The language is lower-cased, so slug "x" with "English" gives "steno-cat-x-english".
    return QStringLiteral("steno-cat-") + boardSlug + QLatin1Char('-') + language.toLower();
}

std::vector<typing::InputSystem> stenographyInputSystems(const QString& language)
{
    if (!isHindi(language))
        return typing::englishInputSystems();
    // Hindi input systems are built from the Kruti Dev form of the Hindi passage; a failed
    // conversion is logged, and the result's text is still passed on.
    const typing::TextResult krutiDev = typing::unicodeToKrutiDev(passageFor(kHindi));
    if (!krutiDev.ok())
        host::logDiagnostic(QStringLiteral("Hindi stenography passage has no Kruti Dev form"), krutiDev.error);
    return typing::hindiInputSystems(krutiDev.text);
}

typing::PresetBuild buildStenoBoardPreset(const StenoBoard& board, const QString& language)
{
    // The id, title, passage and input systems all follow this canonical form of the language.
    const QString lang = canonicalLanguage(language);
    const int speed = dictationSpeed(board, lang);

    typing::Preset p;
    p.id = p.slug = stenoPresetId(board.slug, lang);
    p.title = board.name + (isHindi(lang) ? QStringLiteral(" — Hindi Stenography") : QStringLiteral(" — English Stenography"));
    p.subtitle = board.fullName + QStringLiteral(" (")
                 + (board.patternSourced ? QStringLiteral("researched exam pattern")
                                         : QStringLiteral("estimated baseline — verify official pattern"))
                 + QLatin1Char(')');
    p.category = typing::TestCategory::Stenography;
    p.language = typing::languageOf(lang);
    // Whole minutes become seconds, e.g. 10 minutes gives 600.
    p.durationSeconds = board.durationMinutes * 60;
    p.passage = passageFor(lang);
    p.inputSystems = stenographyInputSystems(lang);
    p.speedRequirement = speed;
    p.accuracyRequirement = board.accuracy;
    p.backspaceMode = typing::BackspaceMode::Full;
    p.wordMethod = typing::WordMethod::Characters;

    // The board's penalties and relaxation are passed on as optionals, so absent ones stay absent
    // for buildScoringProfile.
    typing::BoardScoringSettings settings;
    settings.accuracy = board.accuracy;
    settings.fullErrorPenalty = board.fullErrorPenalty;
    settings.halfErrorPenalty = board.halfErrorPenalty;
    settings.errorRelaxationPercent = board.errorRelaxationPercent;
    p.scoringProfile = typing::buildScoringProfile(speed, settings);
    return typing::completePreset(std::move(p));
}

std::vector<typing::Preset> generalStenographyPresets()
{
    std::vector<typing::Preset> out;
    QFile file(QStringLiteral(":/steno/generalpresets.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        host::logDiagnostic(QStringLiteral("Failed to load general stenography presets"), file.errorString());
        return out;
    }
    const ordered_json doc = typing::parseCatalogueJson(file.readAll());
    if (!doc.is_object() || !doc.contains("generalStenographyPresets")
        || !doc["generalStenographyPresets"].is_array())
        return out;
    for (const ordered_json& item : doc["generalStenographyPresets"]) {
        typing::CatalogueJsonReader r(item);
        typing::Preset p;
        p.id = r.text("id");
        // An entry without an id is skipped without a log entry, unlike a Preset that fails to
        // complete.
        if (p.id.isEmpty())
            continue;
        // The slug falls back to the id when absent.
        p.slug = r.text("slug", p.id);
        p.title = r.text("title");
        p.subtitle = r.text("subtitle");
        p.category = typing::TestCategory::Stenography;
        const QString lang = canonicalLanguage(r.text("language"));
        p.language = typing::languageOf(lang);
        // A missing duration defaults to 600 seconds; below, a missing speed becomes 70 WPM for
        // Hindi or 80 otherwise, and a missing accuracy becomes 90%.
        p.durationSeconds = int(r.number("durationSeconds").value_or(600));
        p.passage = passageFor(lang);
        p.inputSystems = stenographyInputSystems(lang);
        p.speedRequirement = r.number("speedRequirement").value_or(isHindi(lang) ? 70 : 80);
        p.accuracyRequirement = r.number("accuracyRequirement").value_or(90);
        p.backspaceMode = typing::BackspaceMode::Full;
        p.wordMethod = typing::WordMethod::Characters;
        typing::BoardScoringSettings settings;
        settings.accuracy = p.accuracyRequirement;  // the accuracy shown is the one the verdict checks
        p.scoringProfile = typing::buildScoringProfile(p.speedRequirement, settings);
        keepOrLog(typing::completePreset(std::move(p)), out);
    }
    return out;
}

std::vector<typing::Preset> boardStenographyPresets()
{
    std::vector<typing::Preset> out;
    // Two Presets per board, so the vector reserves that many.
    out.reserve(stenoBoards().size() * 2);
    for (const StenoBoard& board : stenoBoards()) {
        keepOrLog(buildStenoBoardPreset(board, kEnglish), out);
        keepOrLog(buildStenoBoardPreset(board, kHindi), out);
    }
    return out;
}

void registerStenographyPresets(typing::PresetCatalogue& catalogue)
{
    // The groups are given builder functions rather than lists, so the Presets are built when the
    // catalogue calls them; the problem list argument goes unused.
    catalogue.registerGroup(typing::PresetGroup::GeneralStenography,
                            [](QStringList&) { return generalStenographyPresets(); });
    catalogue.registerGroup(typing::PresetGroup::BoardStenography,
                            [](QStringList&) { return boardStenographyPresets(); });
}

} // namespace lekhora::steno
