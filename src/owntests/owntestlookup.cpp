/*
 * Lets the Preset catalogue find own tests. A key of the form own-… becomes the stored id own:…,
 * and the record found under that id is converted with presetFromTest.
 */
#include "owntests/owntestlookup.h"

#include "owntests/owntestsstore.h"
#include "owntests/presetfromtest.h"
#include "typing/presetcatalogue.h"

#include <QRegularExpression>

namespace lekhora::owntests {

std::optional<typing::Preset> findOwnTestPreset(const typing::PresetCatalogue& catalogue, const QString& key,
                                                storage::KeyValueStore& store)
{
    static const QRegularExpression form(QStringLiteral("^own-([A-Za-z0-9-]+)$"));
    const QRegularExpressionMatch match = form.match(key);
    if (!match.hasMatch())
        return std::nullopt;
    // Example: key "own-k9x2abcd" looks up the test with id "own:k9x2abcd".
    const std::optional<TestRecord> test = findOwnTest(store, QStringLiteral("own:") + match.captured(1));
    if (!test)
        return std::nullopt;
    return presetFromTest(catalogue, *test);
}

void registerOwnTestLookup(typing::PresetCatalogue& catalogue, std::function<storage::KeyValueStore*()> store)
{
    // The lambda holds the catalogue by reference, so the catalogue must outlive its registered
    // lookups; the store is fetched anew on each lookup.
    catalogue.registerLookup(typing::PresetLookupForm::OwnTest,
                             [&catalogue, store = std::move(store)](const QString& key) -> std::optional<typing::Preset> {
                                 storage::KeyValueStore* s = store ? store() : nullptr;
                                 return s ? findOwnTestPreset(catalogue, key, *s) : std::nullopt;
                             });
}

} // namespace lekhora::owntests
