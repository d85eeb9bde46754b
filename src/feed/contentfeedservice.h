#pragma once

// The content feed the application runs with: the normalised feed held in memory for the whole
// run (read by the gate, the home screen and every list), the cached copy in the preference store
// ("lekhora-app-control") that makes the last feed apply at an offline start, and the update offer.
//
// The feed starts as the cached one (or empty) and is replaced when a fresh document arrives;
// `changed` then tells the screens to look again. The network side lives in the interface layer
// (FeedClient); this class only decides what a received body means.

#include "shell/contentfeed.h"
#include "feed/feeddocument.h"
#include "feed/updatecheck.h"

#include <QByteArray>

#include <optional>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::typing {
class PresetCatalogue;
}

namespace lekhora::feed {

inline const QString kFeedCacheKey = QStringLiteral("lekhora-app-control");

class ContentFeedService : public shell::ContentFeed {
    Q_OBJECT
public:
    // `cache` may be null (no caching); it must outlive this object.
    explicit ContentFeedService(storage::KeyValueStore* cache = nullptr, QObject* parent = nullptr);
    ~ContentFeedService() override;

    // Reads the cached document; when it parses and normalises it becomes the feed.
    void loadCache();
    // A body received from the service: when it is a feed, it replaces the current one, is
    // written to the cache (a failed write is ignored) and `changed` is emitted. False otherwise,
    // and nothing changes.
    bool acceptDocument(const QByteArray& body);

    const NormalisedFeed& feed() const { return feed_; }
    const QString& notice() const { return feed_.notice; }
    const std::vector<owntests::TestRecord>& tests() const { return feed_.tests; }

    bool isVisible(const QString& ruleKey) const override { return feed_.isVisible(ruleKey); }
    QStringList ruleKeysFor(const QString& path, const QUrlQuery& query) const override;

    const std::optional<UpdateOffer>& updateOffer() const { return offer_; }
    void setUpdateOffer(const UpdateOffer& offer);

    // Makes "remote-…" Preset ids of `catalogue` find this feed's tests (until this object is
    // destroyed; the catalogue must outlive it).
    void installPresetLookup(typing::PresetCatalogue& catalogue);

Q_SIGNALS:
    void updateOfferChanged();

private:
    storage::KeyValueStore* cache_ = nullptr;
    NormalisedFeed feed_;
    std::optional<UpdateOffer> offer_;
    typing::PresetCatalogue* presets_ = nullptr;
};

} // namespace lekhora::feed
