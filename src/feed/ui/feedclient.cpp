/*
 * Connects to the feed web service through HttpClient. On start it sends one control-feed request,
 * whose body ContentFeedService may accept, and one version-document request, whose update offer
 * is stored in the feed. On demand it provides dictation audio for a feed Preset id: it checks the
 * results database first. If the audio is not stored there, it fetches an address document, then
 * the audio it points to, and saves the audio there. Start-up outcomes go out as signals; audio
 * outcomes go to the caller's `done` as Missing, Ready or Offline.
 */
#include "feed/ui/feedclient.h"

#include "host/diagnosticlog.h"
#include "feed/contentfeedservice.h"
#include "feed/feedaudio.h"
#include "feed/feedpresets.h"
#include "feed/feedserviceaddress.h"
#include "feed/ui/httpclient.h"
#include "host/mediatype.h"
#include "storage/resultsdatabase.h"

#include <QPointer>

namespace lekhora::feed::ui {

namespace {

// Audio files are large; allow a slow line time, but give up when it stalls.
constexpr int kAudioTimeoutMs = 10 * 60 * 1000;
// The audio download may take up to ten minutes overall, but it is given up after 30 seconds with
// no data.
constexpr int kAudioIdleTimeoutMs = 30 * 1000;

} // namespace

FeedClient::FeedClient(HttpClient& http, ContentFeedService& feed, const QUrl& serviceAddress, QObject* parent)
    : QObject(parent), http_(http), feed_(feed), service_(serviceAddress)
{
}

void FeedClient::start(const QString& currentVersion, const QString& systemIdentification)
{
    // An offline client never sets started_, but the service address cannot change after
    // construction, so later calls also return here.
    if (started_ || !isOnline())
        return;
    started_ = true;
    requestControl();
    requestLatest(currentVersion, systemIdentification);
}

void FeedClient::requestControl()
{
    HttpRequest request;
    request.url = serviceRequestUrl(service_, kControlPath);
    request.timeoutMs = timeoutMs_;
    request.maxBytes = kMaxFeedBytes;
    http_.get(request, this, [this](const HttpResponse& response) {
        // The document is offered to the feed only after a successful response. False is emitted
        // both for a network failure and for a refused document.
        const bool accepted = response.isSuccess() && feed_.acceptDocument(response.body);
        Q_EMIT feedRequestFinished(accepted);
    });
}

void FeedClient::requestLatest(const QString& currentVersion, const QString& systemIdentification)
{
    HttpRequest request;
    request.url = serviceRequestUrl(service_, kLatestPath);
    request.timeoutMs = timeoutMs_;
    // The version document has its own, separate size limit, apart from the feed's.
    request.maxBytes = kMaxVersionDocumentBytes;
    http_.get(request, this, [this, currentVersion, systemIdentification](const HttpResponse& response) {
        std::optional<UpdateOffer> offer;
        if (response.isSuccess())
            offer = updateOfferFromDocument(response.body, currentVersion, systemIdentification);
        // The stored offer is only ever set here, never cleared, so a failed check keeps whatever
        // offer the feed already had.
        if (offer)
            feed_.setUpdateOffer(*offer);
        Q_EMIT updateCheckFinished(offer.has_value());
    });
}

void FeedClient::downloadAudio(const QString& presetId, storage::ResultsDatabase& results, QObject* context,
                               std::function<void(steno::FeedAudioResult)> done)
{
    // A null context means the caller never asked for guarding, so the answer always runs. With a
    // context, the answer is dropped once that object is destroyed.
    const bool hasContext = context != nullptr;
    const QPointer<QObject> guard(context);
    auto answer = [hasContext, guard, done](steno::FeedAudioResult status) {
        if ((hasContext && !guard) || !done)
            return;
        done(status);
    };

    const std::optional<FeedPresetKey> key = parseFeedPresetId(presetId);
    const owntests::TestRecord* test = key ? findFeedTest(feed_.tests(), key->testId) : nullptr;
    if (!test || !test->hasAudio) {
        // The answer is queued even here, so `done` never runs before downloadAudio returns, as on
        // the asynchronous paths. Missing covers an unparsable id, a test not in the current feed,
        // and a test without audio.
        QMetaObject::invokeMethod(this, [answer] { answer(steno::FeedAudioResult::Missing); }, Qt::QueuedConnection);
        return;
    }
    // The id is copied because `test` points into the feed's tests, which the callback cannot rely
    // on.
    const QString testId = test->id;
    // The stored recording is checked before the network, so audio saved earlier is Ready even
    // when offline.
    results.hasRecording(presetId, this,
                         [this, presetId, testId, &results, answer](const host::Result<bool>& stored) {
                             // A failed lookup is treated like a missing recording and falls
                             // through to fetching.
                             if (stored.ok() && stored.value()) {
                                 answer(steno::FeedAudioResult::Ready);
                                 return;
                             }
                             if (!isOnline()) {
                                 answer(steno::FeedAudioResult::Offline);
                                 return;
                             }
                             fetchAudio(presetId, testId, results, [answer](steno::FeedAudioResult status) { answer(status); });
                         });
}

void FeedClient::fetchAudio(const QString& presetId, const QString& testId, storage::ResultsDatabase& results,
                            std::function<void(steno::FeedAudioResult)> done)
{
    HttpRequest addressRequest;
    // The address document is requested per test id, so different board Preset ids for one test
    // share the same source.
    addressRequest.url = serviceRequestUrl(service_, kStenoAudioPath + testId);
    addressRequest.timeoutMs = timeoutMs_;
    addressRequest.maxBytes = kMaxAudioAddressDocumentBytes;
    // The document's own URL goes with it to audioAddressFromDocument, which reads the audio
    // address against it.
    http_.get(addressRequest, this, [this, presetId, &results, done, documentUrl = addressRequest.url](
                                        const HttpResponse& response) {
        const std::optional<QUrl> audioUrl =
            response.isSuccess() ? audioAddressFromDocument(response.body, documentUrl) : std::nullopt;
        // A refused address document is reported the same way as a network failure.
        if (!audioUrl) {
            done(steno::FeedAudioResult::Offline);
            return;
        }
        HttpRequest audioRequest;
        audioRequest.url = *audioUrl;
        audioRequest.timeoutMs = kAudioTimeoutMs;
        audioRequest.idleTimeoutMs = kAudioIdleTimeoutMs;
        audioRequest.maxBytes = kMaxFeedAudioBytes;
        http_.get(audioRequest, this, [this, presetId, &results, done](const HttpResponse& audio) {
            const QString mediaType = host::mediaTypeOf(audio.contentType);
            // A successful response is still refused when it is empty or its media type is not
            // audio.
            if (!audio.isSuccess() || audio.body.isEmpty() || !host::isAudioMediaType(mediaType)) {
                // Only the wrong-type case is logged; network failures and empty bodies stay
                // silent.
                if (audio.isSuccess())
                    host::logDiagnostic(QStringLiteral("Feed audio refused (not audio)"), mediaType);
                done(steno::FeedAudioResult::Offline);
                return;
            }
            // The audio is saved under the Preset id, which is the key the hasRecording check
            // above looks up next time. A failed save reports Offline.
            results.saveRecording(presetId, audio.body, mediaType, this, [done](const host::Result<void>& saved) {
                done(saved.ok() ? steno::FeedAudioResult::Ready : steno::FeedAudioResult::Offline);
            });
        });
    });
}

} // namespace lekhora::feed::ui
