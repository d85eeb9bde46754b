/*
 * Holds the normalised feed for the run and mirrors each accepted body into the key-value cache
 * under kFeedCacheKey, so that loadCache at start reads the last good document back through the
 * same normaliseFeed path. acceptDocument parses, normalises, replaces the feed, writes the cache
 * and emits changed, in that order. installPresetLookup hands the catalogue a callback that reads
 * tests() at lookup time, and the destructor withdraws it.
 */
#include "feed/contentfeedservice.h"

#include "feed/feedpresets.h"
#include "feed/rulekeys.h"
#include "storage/jsonvalue.h"
#include "storage/keyvaluestore.h"
#include "typing/presetcatalogue.h"

#include <QPointer>

namespace lekhora::feed {

ContentFeedService::ContentFeedService(storage::KeyValueStore* cache, QObject* parent)
    : shell::ContentFeed(parent), cache_(cache)
{
}

ContentFeedService::~ContentFeedService()
{
    // Unregistering the Feed form stops the catalogue from calling a lookup tied to this object;
    // the QPointer in the callback also yields no tests once the service is gone.
    if (presets_)
        presets_->unregisterLookup(typing::PresetLookupForm::Feed);
}

void ContentFeedService::loadCache()
{
    if (!cache_)
        return;
    const std::optional<QString> cached = cache_->getItem(kFeedCacheKey);
    if (!cached)
        return;
    // The cached text goes through the byte overload, so the size and nesting limits apply as for
    // a fresh body; an entry that no longer normalises is ignored and the feed stays as it was.
    if (std::optional<NormalisedFeed> feed = normaliseFeed(cached->toUtf8())) {
        feed_ = std::move(*feed);
        Q_EMIT changed();
    }
}

bool ContentFeedService::acceptDocument(const QByteArray& body)
{
    const std::optional<nlohmann::ordered_json> document = parseFeedJson(body);
    if (!document)
        return false;
    std::optional<NormalisedFeed> feed = normaliseFeed(*document);
    if (!feed)
        return false;
    feed_ = std::move(*feed);
    // The cache gets the parsed document re-dumped, not the raw body, and only after normalising
    // succeeded, so a rejected body never replaces the last good copy.
    if (cache_)
        cache_->setItem(kFeedCacheKey, QString::fromStdString(storage::dumpJson(*document)));
    Q_EMIT changed();
    return true;
}

QStringList ContentFeedService::ruleKeysFor(const QString& path, const QUrlQuery& query) const
{
    return feed::ruleKeysFor(path, query);
}

void ContentFeedService::setUpdateOffer(const UpdateOffer& offer)
{
    offer_ = offer;
    Q_EMIT updateOfferChanged();
}

void ContentFeedService::installPresetLookup(typing::PresetCatalogue& catalogue)
{
    presets_ = &catalogue;
    registerFeedPresetLookup(catalogue, [self = QPointer<ContentFeedService>(this)] {
        // tests() returns a reference, but the lambda returns by value, so each lookup receives
        // its own copy of the list.
        return self ? self->tests() : std::vector<owntests::TestRecord>{};
    });
}

} // namespace lekhora::feed
