#pragma once

// Feed tests as Presets. A feed Preset id is "remote-" + the 36-character test id (hexadecimal
// digits and hyphens, any case), optionally followed by "--" + the board slug of the page it was
// opened from; the board decides the base Preset of exam and practice tests.

#include "owntests/testrecord.h"
#include "typing/preset.h"
#include "typing/presetcatalogue.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace lekhora::feed {

struct FeedPresetKey {
    QString testId;                  // the 36 characters after "remote-"
    std::optional<QString> board;    // after "--", when present
};

// The parts of a feed Preset id; nothing for any other id.
std::optional<FeedPresetKey> parseFeedPresetId(const QString& presetId);

// Whether a feed test id has the form feed Preset ids can name (36 hexadecimal digits or hyphens).
bool isFeedTestId(const QString& testId);

// The feed test with that id (hexadecimal digits compared in any case), or nothing.
const owntests::TestRecord* findFeedTest(const std::vector<owntests::TestRecord>& tests, const QString& testId);

// The Preset a feed Preset id names among `tests` (over the built-in Presets of `catalogue`), or
// nothing.
std::optional<typing::Preset> findFeedPreset(const typing::PresetCatalogue& catalogue, const QString& presetId,
                                             const std::vector<owntests::TestRecord>& tests);

// Installs the feed form into `catalogue`; `tests` gives the current feed tests at lookup time.
// Called once by the catalogue owner's start-up code (or again to replace the source).
void registerFeedPresetLookup(typing::PresetCatalogue& catalogue, std::function<std::vector<owntests::TestRecord>()> tests);

} // namespace lekhora::feed
