/*
 * Finishes and checks test Presets, splits passages into words, and writes Presets and input
 * systems as ordered JSON. completePreset derives the grading flags, script, encoding and fonts
 * from other fields. When a correct-word marks method is set, it also checks the duration and word
 * counts against that method. The word helpers here are the ones the passage bank and passage
 * choice use to count and cut passages.
 */
#include "typing/preset.h"

#include "typing/jsonnumber.h"

#include <QRegularExpression>

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

// Each string is written as UTF-8 via toStdString, in list order.
ordered_json textList(const QStringList& list)
{
    ordered_json out = ordered_json::array();
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

bool marksMethodFits(const Preset& p)
{
    // Called only when marksMethod is set.
    const CorrectWordMarksMethod& m = *p.marksMethod;
    // Every length must match exactly. With a 400-word limit, a 399-word passage fails, and so
    // does any Kruti Dev override of another length.
    if (p.durationSeconds != m.requiredDurationSeconds)
        return false;
    if (passageWordCount(p.passage) != m.passageWordLimit)
        return false;
    for (const InputSystem& s : p.inputSystems)
        if (s.passageOverride && passageWordCount(*s.passageOverride) != m.passageWordLimit)
            return false;
    return true;
}

} // namespace

PresetBuild completePreset(Preset preset)
{
    // Overwrites whatever the profile held: true for English, false for any other language.
    preset.scoringProfile.capitalizationErrors = preset.language == Language::English;
    // Only stenography forces the four Hindi classes on; other categories keep the flags they were
    // given.
    if (preset.category == TestCategory::Stenography) {
        preset.scoringProfile.matraErrors = true;
        preset.scoringProfile.halantErrors = true;
        preset.scoringProfile.genderErrors = true;
        preset.scoringProfile.vachanErrors = true;
    }
    // With no input systems, script, encoding and fonts stay as they were set on the Preset.
    if (!preset.inputSystems.empty()) {
        const InputSystem& first = preset.inputSystems.front();
        preset.script = first.script;
        preset.inputEncoding = first.inputEncoding;
        preset.fontStack = first.fontStack;
    }
    // The check runs after the fields above are set, so it sees the finished preset.
    if (preset.marksMethod && !marksMethodFits(preset))
        return {std::nullopt,
                QStringLiteral("Invalid ") + preset.id + QStringLiteral(" marks-method preset configuration.")};
    return {std::move(preset), {}};
}

QStringList passageWords(const QString& text)
{
    // The pattern is static so it compiles only once. SkipEmptyParts drops the empty pieces that
    // leading or trailing white space would leave, so "  a b " counts as 2 words.
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return text.split(whiteSpace, Qt::SkipEmptyParts);
}

int passageWordCount(const QString& text)
{
    return int(passageWords(text).size());
}

QString repeatWords(const QString& text, int count)
{
    const QStringList words = passageWords(text);
    if (words.isEmpty() || count <= 0)
        return {};
    QStringList out;
    out.reserve(count);
    // Cycles through the words: "a b c" with a count of 5 gives "a b c a b".
    for (int i = 0; i < count; ++i)
        out << words[i % words.size()];
    return out.join(QLatin1Char(' '));
}

ordered_json inputSystemToJson(const InputSystem& s)
{
    ordered_json out;
    out["id"] = s.id.toStdString();
    out["label"] = s.label.toStdString();
    out["language"] = s.language.toStdString();
    out["script"] = s.script.toStdString();
    out["inputEncoding"] = s.inputEncoding.toStdString();
    out["fontStack"] = textList(s.fontStack);
    // Unset optionals are left out of the object instead of being written as null.
    if (s.requiredFontAsset)
        out["requiredFontAsset"] = s.requiredFontAsset->toStdString();
    if (s.passageOverride)
        out["passageOverride"] = s.passageOverride->toStdString();
    return out;
}

ordered_json presetToJson(const Preset& p)
{
    ordered_json out;
    out["id"] = p.id.toStdString();
    out["slug"] = p.slug.toStdString();
    out["title"] = p.title.toStdString();
    out["subtitle"] = p.subtitle.toStdString();
    out["category"] = categoryName(p.category).toStdString();
    out["language"] = languageName(p.language).toStdString();
    out["durationSeconds"] = p.durationSeconds;
    out["passage"] = p.passage.toStdString();
    // The word count is derived from the passage, not stored on the Preset.
    out["passageWords"] = passageWordCount(p.passage);
    ordered_json systems = ordered_json::array();
    for (const InputSystem& s : p.inputSystems)
        systems.push_back(inputSystemToJson(s));
    out["inputSystems"] = std::move(systems);
    out["speedRequirement"] = jsonNumber(p.speedRequirement);
    out["accuracyRequirement"] = jsonNumber(p.accuracyRequirement);
    out["backspaceMode"] = backspaceModeName(p.backspaceMode).toStdString();
    out["wordMethod"] = wordMethodName(p.wordMethod).toStdString();
    if (p.highlightMode)
        out["highlightMode"] = highlightModeName(*p.highlightMode).toStdString();
    if (p.autoScroll)
        out["autoScroll"] = *p.autoScroll;
    out["scoringProfile"] = scoringProfileToJson(p.scoringProfile);
    if (p.marksMethod)
        out["marksMethod"] = correctWordMarksMethodToJson(*p.marksMethod);
    if (p.speedMarksMethod)
        out["speedMarksMethod"] = speedBandMarksMethodToJson(*p.speedMarksMethod);
    out["script"] = p.script.toStdString();
    out["inputEncoding"] = p.inputEncoding.toStdString();
    out["fontStack"] = textList(p.fontStack);
    return out;
}

ordered_json presetSummaryToJson(const Preset& p)
{
    ordered_json out;
    out["id"] = p.id.toStdString();
    out["slug"] = p.slug.toStdString();
    out["title"] = p.title.toStdString();
    out["category"] = categoryName(p.category).toStdString();
    out["language"] = languageName(p.language).toStdString();
    out["durationSeconds"] = p.durationSeconds;
    out["passageWords"] = passageWordCount(p.passage);
    out["speedRequirement"] = jsonNumber(p.speedRequirement);
    out["accuracyRequirement"] = jsonNumber(p.accuracyRequirement);
    out["backspaceMode"] = backspaceModeName(p.backspaceMode).toStdString();
    out["wordMethod"] = wordMethodName(p.wordMethod).toStdString();
    // Unlike the full form, the summary always carries the highlightMode key, with null when it is
    // unset.
    out["highlightMode"] = p.highlightMode ? ordered_json(highlightModeName(*p.highlightMode).toStdString()) : ordered_json();
    return out;
}

} // namespace lekhora::typing
