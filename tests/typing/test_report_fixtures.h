/*
 * Turns the saved JSON attempts into scored report inputs. loadReportFixture reads a file and
 * takes the test definition from the catalogue by id, or for a "stenography" object builds one
 * with fixtureStenographyPreset. It then picks the input system, prepares the passage and scores
 * the typed text with submitAttempt; fixtureReport passes that input to makeReport. describe and
 * sectionNames flatten figures and sections into strings, so a whole panel compares in one check.
 */
#pragma once

// Saved attempts for the result report tests: a test definition from the catalogue (or a
// stenography one made for the fixture), its passage, the typed text, the time, backspaces and
// mode, under tests/typing/data/report/.

#include "support/testsupport.h"

#include "typing/hinditext.h"
#include "typing/inputsystems.h"
#include "typing/presetcatalogue.h"
#include "typing/report.h"
#include "typing/scoringprofile.h"
#include "typing/submitpipeline.h"
#include "support/presets.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace lekhora::typing::test {

// A missing key gives an empty QString, because the default passed to value is an empty
// std::string.
inline QString jsonText(const nlohmann::ordered_json& json, const char* key)
{
    return QString::fromStdString(json.value(key, std::string()));
}

// A finished stenography test definition as the stenography catalogue makes them.
inline Preset fixtureStenographyPreset(const nlohmann::ordered_json& json, const QString& passage)
{
    // The fixture's id serves as both the id and the slug.
    Preset p;
    p.id = p.slug = jsonText(json, "id");
    p.title = jsonText(json, "title");
    p.category = TestCategory::Stenography;
    p.language = languageOf(jsonText(json, "language"));
    p.durationSeconds = json.value("durationSeconds", 600);
    p.passage = passage;
    // Hindi definitions offer the Hindi input systems; any other language gets the English ones.
    p.inputSystems = p.language == Language::Hindi ? hindiInputSystems(QString()) : englishInputSystems();
    p.speedRequirement = json.value("speedRequirement", 0.0);
    p.accuracyRequirement = json.value("accuracyRequirement", 0.0);
    // Only the accuracy and, when the fixture gives it, the error relaxation percent are set.
    // Every other board setting keeps its default.
    BoardScoringSettings board;
    board.accuracy = p.accuracyRequirement;
    if (json.contains("errorRelaxationPercent"))
        board.errorRelaxationPercent = json["errorRelaxationPercent"].get<double>();
    p.scoringProfile = buildScoringProfile(p.speedRequirement, board);
    // The optional from completePreset is dereferenced, so a fixture must describe a definition
    // that completePreset can finish.
    return *completePreset(p).preset;
}

// The report input of a saved attempt, scored as the typing screens score it.
inline ReportInput loadReportFixture(const QString& name, std::optional<ReportMode> mode = std::nullopt)
{
    // The path is resolved from the source tree, not from the build directory.
    const QByteArray bytes = lekhora::test::readSourceFile(QStringLiteral("tests/typing/data/report/") + name + ".json");
    // EXPECT rather than ASSERT, because this function returns a value. An empty file is reported
    // here before parse is reached.
    EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    const auto json = nlohmann::ordered_json::parse(bytes.toStdString());
    const QString passage = jsonText(json, "passage");
    ReportInput input;
    if (json.contains("stenography")) {
        input.preset = fixtureStenographyPreset(json["stenography"], passage);
    } else {
        // For a catalogue test, the fixture's passage replaces the catalogue's, so the scoring
        // runs on exactly the saved text.
        const auto preset = lekhora::test::findPreset(jsonText(json, "preset"));
        EXPECT_TRUE(preset.has_value()) << jsonText(json, "preset").toStdString();
        input.preset = *preset;
        input.preset.passage = passage;
    }
    const QString systemId = jsonText(json, "inputSystem");
    // The first input system is the fallback when "inputSystem" is missing or names a system the
    // test does not offer. A later id match overrides it.
    input.inputSystem = input.preset.inputSystems.front();
    for (const InputSystem& s : input.preset.inputSystems)
        if (s.id == systemId)
            input.inputSystem = s;
    input.passageShown = preparePassage(input.inputSystem, passage).text;
    input.typed = jsonText(json, "typed");
    input.backspaces = json.value("backspaces", 0);
    // A mode passed by the caller overrides the mode written in the fixture.
    input.mode = mode.value_or(reportModeFromName(jsonText(json, "mode")));
    // The time defaults to 1 second when the fixture gives none. The same value fills both time
    // arguments of submitAttempt.
    const int seconds = json.value("seconds", 1);
    input.score = submitAttempt({input.preset, input.inputSystem, input.passageShown, input.typed, seconds, seconds,
                                 input.preset.wordMethod})
                      .score;
    return input;
}

inline ReportModel fixtureReport(const QString& name, std::optional<ReportMode> mode = std::nullopt)
{
    return makeReport(loadReportFixture(name, mode));
}

// "label: value" for each figure, to compare whole panels at a glance.
inline std::vector<std::string> describe(const std::vector<Figure>& figures)
{
    std::vector<std::string> out;
    for (const Figure& f : figures)
        out.push_back(QString(f.label + QStringLiteral(": ") + f.value).toStdString());
    return out;
}

inline std::vector<std::string> sectionNames(const ReportModel& m)
{
    std::vector<std::string> out;
    for (ReportSection s : m.sections)
        out.push_back(reportSectionName(s).toStdString());
    return out;
}

} // namespace lekhora::typing::test
