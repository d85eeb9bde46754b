#pragma once

// The application's side of the maker's web service: the control feed and the update check, both
// requested once when the application window starts, and the dictation audio of feed tests,
// fetched when the dictation screen asks for it. Everything fails silently: the feed stays as it
// was, no update is offered, the audio is reported "offline". Without a configured service
// address nothing is requested at all.

#include "steno/feedaudio.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace lekhora::storage {
class ResultsDatabase;
}

namespace lekhora::feed {
class ContentFeedService;
}

namespace lekhora::feed::ui {

class HttpClient;

class FeedClient : public QObject {
    Q_OBJECT
public:
    // `serviceAddress` empty: offline.
    FeedClient(HttpClient& http, ContentFeedService& feed, const QUrl& serviceAddress, QObject* parent = nullptr);

    bool isOnline() const { return !service_.isEmpty(); }
    const QUrl& serviceAddress() const { return service_; }

    // The limit on each request to the service (8 s; tests shorten it).
    void setRequestTimeout(int milliseconds) { timeoutMs_ = milliseconds; }

    // Requests the control feed and the version document (once; later calls do nothing).
    void start(const QString& currentVersion, const QString& systemIdentification);

    // The feed audio download for the Preset id the dictation screen was opened with: "missing"
    // for anything but a feed test with audio, "ready" when the audio is (now) stored under that
    // id, "offline" when it could not be fetched or stored. `done` runs on the interface thread,
    // unless `context` is gone by then.
    void downloadAudio(const QString& presetId, storage::ResultsDatabase& results, QObject* context,
                       std::function<void(steno::FeedAudioResult)> done);

Q_SIGNALS:
    // For whoever waits on the start-up requests (tests, the development service's users).
    void feedRequestFinished(bool accepted);
    void updateCheckFinished(bool offered);

private:
    void requestControl();
    void requestLatest(const QString& currentVersion, const QString& systemIdentification);
    void fetchAudio(const QString& presetId, const QString& testId, storage::ResultsDatabase& results,
                    std::function<void(steno::FeedAudioResult)> done);

    HttpClient& http_;
    ContentFeedService& feed_;
    QUrl service_;
    int timeoutMs_ = 8000;
    bool started_ = false;
};

} // namespace lekhora::feed::ui
