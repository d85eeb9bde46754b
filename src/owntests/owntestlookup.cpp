#include "owntests/owntestlookup.h"

#include "owntests/owntestsstore.h"
#include "owntests/presetfromtest.h"
#include "typing/presetcatalogue.h"

#include <QRegularExpression>

namespace lekhora::owntests {

std::optional<typing::Preset> findOwnTestPreset(const QString& key, storage::KeyValueStore& store)
{
    static const QRegularExpression form(QStringLiteral("^own-([A-Za-z0-9-]+)$"));
    const QRegularExpressionMatch match = form.match(key);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<TestRecord> test = findOwnTest(store, QStringLiteral("own:") + match.captured(1));
    if (!test)
        return std::nullopt;
    return presetFromTest(*test);
}

void registerOwnTestLookup(std::function<storage::KeyValueStore*()> store)
{
    typing::registerPresetLookup(typing::PresetLookupForm::OwnTest,
                                 [store = std::move(store)](const QString& key) -> std::optional<typing::Preset> {
                                     storage::KeyValueStore* s = store ? store() : nullptr;
                                     return s ? findOwnTestPreset(key, *s) : std::nullopt;
                                 });
}

} // namespace lekhora::owntests
