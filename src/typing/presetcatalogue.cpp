/*
 * Keeps the catalogue of built-in test definitions and turns a key into one of them. Builders are
 * registered per PresetGroup and run lazily. Any registration or removal marks the catalogue
 * dirty, and the next call to builtInPresets or problems reruns every builder in a fixed group
 * order, collecting both the Presets and the error lines. Lookups first scan that list by id or
 * slug, then ask the registered finders in their enum order. The file also defines the two typing
 * builders: board Presets derived from each board's settings in English and Hindi, and general
 * Presets read from a bundled JSON resource.
 */
#include "typing/presetcatalogue.h"

#include "host/diagnosticlog.h"
#include "typing/cataloguejson.h"
#include "typing/cataloguemarks.h"
#include "typing/cataloguepassages.h"
#include "typing/inputsystems.h"
#include "typing/language.h"

#include <QFile>

#include <cmath>
#include <map>

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

// Kruti Dev passages of the Hindi tests: the Kruti Dev sample cut to this many words, unless the
// test's passage is longer.
constexpr int kStandardKrutiDevWords = 400;

bool isHindi(const QString& language)
{
    return isHindiLanguage(language);
}

// Rounds halves upward for negatives too, so 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
int roundHalfUp(double x)
{
    return int(std::floor(x + 0.5));
}

// English tests get the English input systems. Hindi tests get the Hindi ones, built from the
// Kruti Dev sample passed through repeatWords with krutiDevWords.
std::vector<InputSystem> inputSystemsFor(const QString& language, int krutiDevWords)
{
    if (!isHindi(language))
        return englishInputSystems();
    return hindiInputSystems(repeatWords(cataloguePassages().krutiDevSample, krutiDevWords));
}

QString sampleFor(const QString& language)
{
    return isHindi(language) ? cataloguePassages().hindiSample : cataloguePassages().englishSample;
}

// Moves a built Preset into out. A failed build instead adds its error to problems and also writes
// it to the diagnostic log.
void keepOrReport(PresetBuild build, std::vector<Preset>& out, QStringList& problems)
{
    if (build.preset) {
        out.push_back(std::move(*build.preset));
        return;
    }
    problems << build.error;
    host::logDiagnostic(QStringLiteral("Preset not built"), build.error);
}

} // namespace

// A new catalogue starts dirty with only the two typing builders, so the first read builds them;
// the stenography groups appear only after registerGroup.
PresetCatalogue::PresetCatalogue()
{
    builders_[PresetGroup::GeneralTyping] = generalTypingPresets;
    builders_[PresetGroup::BoardTyping] = boardTypingPresets;
}

// Only marks the cache stale; the builder runs on the next read, not here. A second registration
// for the same group replaces the first.
void PresetCatalogue::registerGroup(PresetGroup group, PresetGroupBuilder build)
{
    builders_[group] = std::move(build);
    dirty_ = true;
}

// Finders are called on each lookup rather than cached, so nothing is marked dirty here.
void PresetCatalogue::registerLookup(PresetLookupForm form, PresetFinder find)
{
    finders_[form] = std::move(find);
}

// The two typing groups go back to their built-in builders instead of being erased, so they stay
// in the catalogue; any other group is removed entirely.
void PresetCatalogue::unregisterGroup(PresetGroup group)
{
    if (group == PresetGroup::GeneralTyping)
        builders_[group] = generalTypingPresets;
    else if (group == PresetGroup::BoardTyping)
        builders_[group] = boardTypingPresets;
    else
        builders_.erase(group);
    dirty_ = true;
}

void PresetCatalogue::unregisterLookup(PresetLookupForm form)
{
    finders_.erase(form);
}

// Rebuilds from scratch. building_ stays set while builders run, so a builder that itself calls
// builtInPresets or find gets the list as built so far instead of starting a nested rebuild. A
// group with no builder, or with an empty std::function, is skipped.
void PresetCatalogue::rebuild() const
{
    building_ = true;
    presets_.clear();
    problems_.clear();
    // This list, not the map, fixes the lookup order: when two Presets share an id or slug,
    // findBuiltIn returns the one from the earlier group.
    for (PresetGroup g : {PresetGroup::GeneralTyping, PresetGroup::GeneralStenography, PresetGroup::BoardTyping,
                          PresetGroup::BoardStenography}) {
        const auto it = builders_.find(g);
        if (it == builders_.end() || !it->second)
            continue;
        for (Preset& p : it->second(problems_))
            presets_.push_back(std::move(p));
    }
    dirty_ = false;
    building_ = false;
}

// During a rebuild this returns presets_ as it stands. The reference stays valid only until the
// next rebuild clears the vector.
const std::vector<Preset>& PresetCatalogue::builtInPresets() const
{
    if (dirty_ && !building_)
        rebuild();
    return presets_;
}

// The call to builtInPresets rebuilds first, so the lines returned match the current
// registrations.
QStringList PresetCatalogue::problems() const
{
    builtInPresets();
    return problems_;
}

std::optional<Preset> PresetCatalogue::findBuiltIn(const QString& key) const
{
    // An empty key never matches, not even a Preset whose id or slug is empty.
    if (key.isEmpty())
        return std::nullopt;
    for (const Preset& p : builtInPresets())
        if (p.id == key || p.slug == key)
            return p;
    return std::nullopt;
}

std::optional<Preset> PresetCatalogue::find(const QString& key) const
{
    // Built-in Presets shadow the dynamic forms: a key found in both returns the built-in one.
    if (std::optional<Preset> p = findBuiltIn(key))
        return p;
    if (key.isEmpty())
        return std::nullopt;
    // Copies, so that a finder may itself look up a base Preset.
    const std::map<PresetLookupForm, PresetFinder> finders = finders_;
    // The map iterates in enum order, so own tests are tried before the feed. A form registered
    // with an empty function is passed over.
    for (const auto& [form, find] : finders) {
        if (!find)
            continue;
        if (std::optional<Preset> p = find(key))
            return p;
    }
    return std::nullopt;
}

QString boardPresetId(const QString& boardSlug, const QString& language)
{
    // For example, slug "abc" with language "Hindi" gives "exam-cat-abc-hindi"; only the language
    // is lower-cased.
    return QStringLiteral("exam-cat-") + boardSlug + QLatin1Char('-') + language.toLower();
}

PresetBuild buildBoardPreset(const Board& board, const QString& language)
{
    // The language is canonicalised once, so the id, the sample, the input systems and the Hindi
    // choices all agree.
    const QString lang = canonicalLanguage(language);
    const bool hindi = isHindi(lang);
    const int minutes = boardDurationMinutes(board, lang);

    Preset p;
    p.id = p.slug = boardPresetId(board.slug, lang);
    p.title = board.name + (hindi ? QStringLiteral(" — Hindi Typing") : QStringLiteral(" — English Typing"));
    p.subtitle = board.fullName + QStringLiteral(" (")
                 + (board.patternSourced ? QStringLiteral("researched exam pattern")
                                         : QStringLiteral("estimated baseline — verify official pattern"))
                 + QLatin1Char(')');
    p.category = TestCategory::Typing;
    p.language = languageOf(lang);
    p.durationSeconds = minutes * 60;

    // A ten-minute test carries 500 English or 400 Hindi words; other lengths in proportion.
    const int words = board.passageWordCount
                          ? *board.passageWordCount
                          : std::max(50, roundHalfUp(minutes / 10.0 * (hindi ? 400 : 500)));
    // For example, a 15-minute Hindi board without passageWordCount gets 15 / 10 × 400 = 600
    // words. A 1-minute English board gets 50, and any shorter result is raised to 50.
    p.passage = repeatWords(sampleFor(lang), words);
    // The Kruti Dev passage length follows the board's explicit word count when there is one, and
    // the fixed standard length otherwise; it never depends on the duration.
    p.inputSystems = inputSystemsFor(lang, board.passageWordCount ? *board.passageWordCount
                                                                  : kStandardKrutiDevWords);

    const int speed = boardSpeed(board, lang);
    p.speedRequirement = speed;
    p.accuracyRequirement = board.accuracy;
    p.backspaceMode = board.backspaceMode;
    p.highlightMode = board.highlightMode;
    p.wordMethod = board.wordMethod.value_or(WordMethod::Characters);
    p.autoScroll = board.autoScroll;
    // The scoring profile gets the same speed as speedRequirement, so the shown speed and the
    // verdict's pass speed match.
    p.scoringProfile = buildScoringProfile(speed, boardScoringSettings(board));

    const std::optional<QString>& marks = hindi ? board.marksMethodHindi : board.marksMethodEnglish;
    // An absent method name leaves the field unset. A name that the catalogue doesn't know fails
    // the whole build with a message naming the method and the Preset id.
    if (marks) {
        p.marksMethod = catalogueCorrectWordMarks(*marks);
        if (!p.marksMethod)
            return {std::nullopt, QStringLiteral("Unknown marks method ") + *marks + QStringLiteral(" for ") + p.id};
    }
    const std::optional<QString>& bands = hindi ? board.speedMarksMethodHindi : board.speedMarksMethodEnglish;
    if (bands) {
        p.speedMarksMethod = catalogueSpeedBandMarks(*bands);
        if (!p.speedMarksMethod)
            return {std::nullopt, QStringLiteral("Unknown marks method ") + *bands + QStringLiteral(" for ") + p.id};
    }
    // completePreset has the last word: it may still fail the build.
    return completePreset(std::move(p));
}

std::vector<Preset> boardTypingPresets(QStringList& problems)
{
    std::vector<Preset> out;
    // Two Presets per board, English then Hindi, in the order boards() yields. A failure in one
    // language doesn't stop the other.
    for (const Board& board : boards()) {
        keepOrReport(buildBoardPreset(board, kEnglish), out, problems);
        keepOrReport(buildBoardPreset(board, kHindi), out, problems);
    }
    return out;
}

std::vector<Preset> generalTypingPresets(QStringList& problems)
{
    std::vector<Preset> out;
    QFile file(QStringLiteral(":/boards/generalpresets.json"));
    // An unopenable resource is logged and yields no Presets. A document without a generalPresets
    // array yields none silently, with no problem lines.
    if (!file.open(QIODevice::ReadOnly)) {
        host::logDiagnostic(QStringLiteral("Failed to load general presets"), file.errorString());
        return out;
    }
    const ordered_json doc = parseCatalogueJson(file.readAll());
    if (!doc.is_object() || !doc.contains("generalPresets") || !doc["generalPresets"].is_array())
        return out;
    for (const ordered_json& item : doc["generalPresets"]) {
        CatalogueJsonReader r(item);
        Preset p;
        p.id = r.text("id");
        // A missing slug falls back to the id.
        p.slug = r.text("slug", p.id);
        p.title = r.text("title");
        p.subtitle = r.text("subtitle");
        p.category = TestCategory::Typing;
        const QString lang = canonicalLanguage(r.text("language"));
        p.language = languageOf(lang);
        // Defaults when a field is absent: 600 seconds, 500 English or 400 Hindi words, speed 35
        // and accuracy 90.
        p.durationSeconds = int(r.number("durationSeconds").value_or(600));
        const int words = int(r.number("passageWordCount").value_or(isHindi(lang) ? 400 : 500));
        p.passage = repeatWords(sampleFor(lang), words);
        p.inputSystems = inputSystemsFor(lang, kStandardKrutiDevWords);
        p.speedRequirement = r.number("speedRequirement").value_or(35);
        p.accuracyRequirement = r.number("accuracyRequirement").value_or(90);
        QString choiceError;
        const std::optional<BackspaceMode> backspace =
            parseBackspaceMode(r.text("backspaceMode", QStringLiteral("full")), &choiceError);
        // The word method is parsed only after the backspace mode succeeds, so choiceError
        // describes only the first bad field.
        const std::optional<WordMethod> wordMethod =
            backspace ? parseWordMethod(r.text("wordMethod", QStringLiteral("characters")), &choiceError) : std::nullopt;
        if (!backspace || !wordMethod) {
            // An invalid choice becomes a problem line prefixed with the Preset id, and the item
            // is skipped.
            keepOrReport({std::nullopt, p.id + QStringLiteral(": ") + choiceError}, out, problems);
            continue;
        }
        p.backspaceMode = *backspace;
        p.wordMethod = *wordMethod;
        // Every setting other than accuracy keeps its default.
        BoardScoringSettings settings;
        settings.accuracy = p.accuracyRequirement;  // the accuracy shown is the one the verdict checks
        p.scoringProfile = buildScoringProfile(p.speedRequirement, settings);
        if (const std::optional<QString> marks = r.optionalText("marksMethod")) {
            p.marksMethod = catalogueCorrectWordMarks(*marks);
            if (!p.marksMethod) {
                keepOrReport({std::nullopt, QStringLiteral("Unknown marks method ") + *marks + QStringLiteral(" for ") + p.id}, out,
                             problems);
                continue;
            }
        }
        // An item with an empty id is dropped without a problem line. This comes after the choice
        // and marks checks, so those can still report it.
        if (p.id.isEmpty())
            continue;
        keepOrReport(completePreset(std::move(p)), out, problems);
    }
    return out;
}

} // namespace lekhora::typing
