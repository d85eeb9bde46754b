#pragma once

// Stand-in stenography Presets for the base-Preset cases: the general English (80 WPM) and Hindi
// (70 WPM) stenography tests and one board test, registered as the stenography catalogue does.

#include "typing/inputsystems.h"
#include "typing/presetcatalogue.h"

#include <gtest/gtest.h>

namespace lekhora::test {

inline typing::Preset stenoStandIn(const QString& id, const QString& language, double wpm, int seconds)
{
    typing::Preset p;
    p.id = p.slug = id;
    p.title = id;
    p.category = typing::TestCategory::Stenography;
    p.language = typing::languageOf(language);
    p.durationSeconds = seconds;
    p.passage = QStringLiteral("the committee met");
    p.inputSystems = language == QLatin1String("Hindi") ? typing::hindiInputSystems(QStringLiteral("lfefr"))
                                                        : typing::englishInputSystems();
    p.speedRequirement = wpm;
    p.accuracyRequirement = 95;
    p.scoringProfile = typing::buildScoringProfile(wpm);
    return *typing::completePreset(p).preset;
}

// A fixture with its own Preset catalogue: the typing Presets and the stand-ins above.
class WithStenoPresets : public ::testing::Test {
protected:
    WithStenoPresets()
    {
        presets.registerGroup(typing::PresetGroup::GeneralStenography, [](QStringList&) {
            return std::vector<typing::Preset>{stenoStandIn("english-stenography", "English", 80, 600),
                                               stenoStandIn("hindi-stenography", "Hindi", 70, 600)};
        });
        presets.registerGroup(typing::PresetGroup::BoardStenography, [](QStringList&) {
            return std::vector<typing::Preset>{stenoStandIn("steno-cat-cbi-steno-english", "English", 100, 2400)};
        });
    }

    typing::PresetCatalogue presets;
};

} // namespace lekhora::test
