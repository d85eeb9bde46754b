/*
 * Maps "remote-" Preset ids onto feed tests: parseFeedPresetId splits the id, findFeedTest picks
 * the test ignoring case, and findFeedPreset builds the Preset through presetFromTest.
 * registerFeedPresetLookup installs that chain as the catalogue's Feed form, fetching the test
 * list from its callback on every lookup.
 */
#include "feed/feedpresets.h"

#include "owntests/presetfromtest.h"
#include "typing/presetcatalogue.h"

#include <QRegularExpression>

namespace lekhora::feed {

std::optional<FeedPresetKey> parseFeedPresetId(const QString& presetId)
{
    // The 36-character block only checks the character set, not where hyphens fall; a trailing
    // "--" with nothing after it leaves text before the end, so the whole id fails to match.
    static const QRegularExpression form(QStringLiteral("^remote-([0-9A-Fa-f-]{36})(?:--([A-Za-z0-9-]+))?$"));
    const QRegularExpressionMatch m = form.match(presetId);
    if (!m.hasMatch())
        return std::nullopt;
    FeedPresetKey key;
    key.testId = m.captured(1);
    // Without a board suffix `board` stays empty, and presetFromTest receives no board.
    if (m.hasCaptured(2) && !m.captured(2).isEmpty())
        key.board = m.captured(2);
    return key;
}

bool isFeedTestId(const QString& testId)
{
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f-]{36}$"));
    return form.match(testId).hasMatch();
}

const owntests::TestRecord* findFeedTest(const std::vector<owntests::TestRecord>& tests, const QString& testId)
{
    for (const owntests::TestRecord& t : tests)
        if (t.id.compare(testId, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

std::optional<typing::Preset> findFeedPreset(const typing::PresetCatalogue& catalogue, const QString& presetId,
                                             const std::vector<owntests::TestRecord>& tests)
{
    const std::optional<FeedPresetKey> key = parseFeedPresetId(presetId);
    if (!key)
        return std::nullopt;
    const owntests::TestRecord* test = findFeedTest(tests, key->testId);
    if (!test)
        return std::nullopt;
    std::optional<typing::Preset> preset = owntests::presetFromTest(catalogue, *test, key->board);
    if (preset)
        preset->id = preset->slug = presetId;  // the id exactly as it was asked for
    return preset;
}

void registerFeedPresetLookup(typing::PresetCatalogue& catalogue, std::function<std::vector<owntests::TestRecord>()> tests)
{
    catalogue.registerLookup(typing::PresetLookupForm::Feed,
                             [&catalogue, tests = std::move(tests)](const QString& key) -> std::optional<typing::Preset> {
                                 // The form check runs before tests(), so ids of other forms never
                                 // fetch the list; an empty std::function gives nothing rather
                                 // than throwing.
                                 if (!tests || !parseFeedPresetId(key))
                                     return std::nullopt;
                                 return findFeedPreset(catalogue, key, tests());
                             });
}

} // namespace lekhora::feed
