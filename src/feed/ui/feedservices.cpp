/*
 * Joins the content feed to the application in two steps. provideFeedServices creates and hands to
 * the services the ContentFeedService (loaded from cache), the HTTP client, the FeedClient, the
 * board lists and the steno::FeedAudio entry point that forwards to the client.
 * extendFrameWithFeed then adds the banners and the update button, and starts the client once the
 * frame is shown. extendFrameWithFeed finds nothing unless provideFeedServices ran first.
 */
#include "feed/ui/feedservices.h"

#include "host/diagnosticlog.h"
#include "host/urlopener.h"
#include "host/version.h"
#include "feed/contentfeedservice.h"
#include "feed/feedserviceaddress.h"
#include "shell/services.h"
#include "shell/ui/appframe.h"
#include "feed/ui/feedboardlists.h"
#include "feed/ui/feedclient.h"
#include "feed/ui/noticebanner.h"
#include "feed/ui/qthttpclient.h"
#include "feed/ui/updatebanner.h"
#include "steno/feedaudio.h"
#include "typing/presetcatalogue.h"
#include "storage/resultsdatabase.h"

#include <QCoreApplication>
#include <QPointer>

namespace lekhora::feed::ui {

void provideFeedServices(Services& services, HttpClient* http, const std::optional<QUrl>& serviceAddress)
{
    auto* feed = services.own(std::make_unique<ContentFeedService>(services.preferences));
    // The cache is loaded before any list reads the feed, so board pages start with the cached
    // tests.
    feed->loadCache();
    // The preset lookup is installed only if the preset catalogue was registered before this call.
    if (auto* presets = services.get<typing::PresetCatalogue>())
        feed->installPresetLookup(*presets);
    services.feed = feed;

    // A caller-supplied client is used as is and is not owned here.
    if (!http)
        http = services.own(std::make_unique<QtHttpClient>());
    auto* client =
        services.own(std::make_unique<FeedClient>(*http, *feed, serviceAddress.value_or(feedServiceAddress())));
    provideBoardFeedLists(services);

    // The dictation screen asks for a feed test's audio through this.
    storage::ResultsDatabase* results = services.results;
    // The FeedAudio function may be called after the client is gone, so it holds a QPointer.
    const QPointer<FeedClient> source(client);
    services.own(std::make_unique<steno::FeedAudio>(steno::FeedAudio{
        [source, results](const QString& presetId, QObject* context, std::function<void(steno::FeedAudioResult)> done) {
            // Without a client or a results database the caller gets Offline. The answer is queued
            // on the context, or else on the application object, so `done` still runs later rather
            // than inside this call.
            if (!source || !results) {
                QMetaObject::invokeMethod(
                    context ? context : QCoreApplication::instance(), [done] {
                        if (done)
                            done(steno::FeedAudioResult::Offline);
                    },
                    Qt::QueuedConnection);
                return;
            }
            source->downloadAudio(presetId, *results, context, std::move(done));
        }}));
}

void extendFrameWithFeed(AppFrame& frame, Services& services)
{
    auto* feed = services.get<ContentFeedService>();
    if (!feed)
        return;
    frame.addBanner(new NoticeBanner(*feed));
    auto* banner = new UpdateBanner(*feed);
    frame.addBanner(banner);
    auto* headerButton = new UpdateHeaderButton(*feed);
    frame.addHeaderButton(headerButton);
    // The banner and the header button both lead to the same download attempt.
    QObject::connect(banner, &UpdateBanner::updateRequested, &frame, [&services] { openUpdateDownload(services); });
    QObject::connect(headerButton, &QPushButton::clicked, &frame, [&services] { openUpdateDownload(services); });

    if (auto* client = services.get<FeedClient>()) {
        auto start = [client] { client->start(host::version(), systemIdentification()); };
        // If the frame is already showing, its started signal may have fired already, so the
        // client starts at once. A single-shot connection starts it at most once, and
        // FeedClient::start also ignores repeats.
        if (frame.isVisible())
            start();  // the frame has appeared already
        else
            QObject::connect(&frame, &AppFrame::started, client, start, Qt::SingleShotConnection);
    }
}

bool openUpdateDownload(Services& services)
{
    auto* feed = services.get<ContentFeedService>();
    // False when there is no feed, no current offer or no URL opener.
    if (!feed || !feed->updateOffer() || !services.urlOpener)
        return false;
    const QString address = feed->updateOffer()->downloadUrl;
    if (services.urlOpener->open(address))
        return true;
    // A failed open is only logged; no other way of opening is tried.
    host::logDiagnostic(QStringLiteral("Update download not opened"), address);
    return false;
}

} // namespace lekhora::feed::ui
