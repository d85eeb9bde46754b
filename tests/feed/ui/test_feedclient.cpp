/*
 * Tests the feed client against a local test server. A start fetches the control document and the
 * latest-version document, and only once per run. An accepted feed is cached in the preference
 * store, so a later run with no service address still applies it. Dictation audio is fetched into
 * the results database. FeedRun builds one run's stores, content feed service, HTTP client and
 * feed client; tests start it, wait for both finished signals and then inspect the feed. Each test
 * declares its TempDataFolder before any run, so later runs in the same test read what earlier
 * ones stored.
 */
#include "test_feedserver.h"

#include "host/databaseservice.h"
#include "feed/contentfeedservice.h"
#include "feed/feedpresets.h"
#include "feed/ui/feedclient.h"
#include "feed/ui/qthttpclient.h"
#include "storage/preferencestore.h"
#include "storage/resultsdatabase.h"
#include "support/testsupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::shell;
using namespace lekhora::feed;
using namespace lekhora::feed::ui;

namespace {

// Id of the feed test that has audio. It names the audio address path, and with a board suffix it
// forms the preset id used for downloads.
const QString kAudioTestId = QStringLiteral("6f1c2b3a-0000-4000-8000-00000000a0d1");

// Builds a control document with a rule hiding section:steno, the given notice and two steno
// tests. The first has id kAudioTestId, board cbi-steno and hasAudio; the second has neither a
// board nor audio. The notice is inserted unescaped, so callers pass text without quotes.
QByteArray feedDocument(const QString& notice)
{
    return QStringLiteral(R"({"rules": {"section:steno": {"visible": false}}, "settings": {"notice": "%1"},
        "tests": [{"id": "%2", "title": "Dictation 1", "language": "English", "mode": "steno",
                   "board": "cbi-steno", "passage": "words to dictate", "hasAudio": true},
                  {"id": "6f1c2b3a-0000-4000-8000-00000000a0d2", "title": "Silent", "language": "English",
                   "mode": "steno", "passage": "no audio here"}]})")
        .arg(notice, kAudioTestId)
        .toUtf8();
}

// The feed machinery of one application run over a real preference store and results database
// in a temporary data folder.
struct FeedRun {
    // Members are built in declaration order, so preferences exists before feed takes its address,
    // and http and feed exist before client takes them.
    explicit FeedRun(const QUrl& service) : feed(&preferences), client(http, feed, service)
    {
        // Loads whatever feed an earlier run in the same data folder cached; the offline checks
        // rely on this.
        feed.loadCache();
        // A 1500 ms timeout keeps the silent-server cases below the 6000 ms bound and the 8000 ms
        // waits.
        client.setRequestTimeout(1500);
        // Answers are kept as optionals, so a wait can tell "no answer yet" from a false answer.
        QObject::connect(&client, &FeedClient::feedRequestFinished, [this](bool accepted) { feedAnswer = accepted; });
        QObject::connect(&client, &FeedClient::updateCheckFinished, [this](bool offered) { updateAnswer = offered; });
    }

    void start(const QString& version = QStringLiteral("0.1.0"), const QString& system = QStringLiteral("Linux"))
    {
        client.start(version, system);
    }
    // The optionals are tested for presence, so this is true once both signals have fired within 8
    // seconds, whatever they carried.
    bool waitForBoth() { return test::waitUntil([this] { return feedAnswer && updateAnswer; }, 8000); }

    // Starts the download and waits up to 8 seconds for its callback; if none comes, the
    // expectation fails and Missing is returned.
    steno::FeedAudioResult downloadAudio(const QString& presetId)
    {
        std::optional<steno::FeedAudioResult> status;
        // results is the database the downloaded audio is written into; no context object is
        // passed.
        client.downloadAudio(presetId, results, nullptr, [&status](steno::FeedAudioResult s) { status = s; });
        EXPECT_TRUE(test::waitUntil([&status] { return status.has_value(); }, 8000));
        return status.value_or(steno::FeedAudioResult::Missing);
    }

    // Reads a stored recording back. An error result and a missing row both give an empty
    // optional.
    std::optional<storage::StoredRecording> recording(const QString& key)
    {
        bool done = false;
        std::optional<storage::StoredRecording> out;
        results.loadRecording(key, nullptr, [&](const host::Result<std::optional<storage::StoredRecording>>& r) {
            done = true;
            if (r.ok())
                out = r.value();
        });
        // Waits with waitUntil's default timeout; if it runs out, out is still empty.
        test::waitUntil([&done] { return done; });
        return out;
    }

    // Declared first so that feed can be built with its address.
    storage::PreferenceStore preferences;
    host::DatabaseService database;
    storage::ResultsDatabase results{database};
    ContentFeedService feed;
    QtHttpClient http;
    // Declared after http and feed, which it is constructed from.
    FeedClient client;
    std::optional<bool> feedAnswer;
    std::optional<bool> updateAnswer;
};

} // namespace

// With an empty QUrl as service, start sends nothing and leaves feedAnswer unset, and the feed
// keeps its defaults.
TEST(FeedClient, WithoutAServiceAddressNothingIsRequested)
{
    test::TempDataFolder folder;
    test::FeedTestServer server;
    FeedRun run{QUrl()};
    run.start();
    // A predicate that never holds turns waitUntil into a plain 200 ms pause, long enough for a
    // stray request to reach the server.
    test::waitUntil([] { return false; }, 200);
    EXPECT_TRUE(server.paths.isEmpty());
    EXPECT_FALSE(run.feedAnswer);
    EXPECT_TRUE(run.feed.isVisible("section:steno"));
    EXPECT_TRUE(run.feed.notice().isEmpty());
    EXPECT_TRUE(run.feed.tests().empty());
    EXPECT_FALSE(run.feed.updateOffer());
}

TEST(FeedClient, AFeedReceivedIsUsedCachedAndReusedOffline)
{
    test::TempDataFolder folder;
    test::FeedTestServer server;
    // Answers the two paths a start is expected to request.
    server.answerJson("/offline-app/control", feedDocument("Typing contest on Sunday"));
    server.answerJson("/offline-app/latest", R"({"version": "0.2.0", "downloadUrl": "https://example.org/get", "notes": "New papers"})");
    {
        FeedRun run{server.url()};
        // This system string is expected to add edition=win7 to the offered download address, as
        // checked below.
        run.start("0.1.0", "Windows NT 6.1.7601");
        ASSERT_TRUE(run.waitForBoth());
        EXPECT_TRUE(*run.feedAnswer);
        EXPECT_EQ(run.feed.notice(), "Typing contest on Sunday");
        EXPECT_FALSE(run.feed.isVisible("section:steno"));
        EXPECT_EQ(run.feed.tests().size(), 2u);
        ASSERT_TRUE(run.feed.updateOffer());
        EXPECT_EQ(run.feed.updateOffer()->latest, "0.2.0");
        EXPECT_EQ(run.feed.updateOffer()->current, "0.1.0");
        EXPECT_EQ(run.feed.updateOffer()->notes, "New papers");
        EXPECT_EQ(run.feed.updateOffer()->downloadUrl, "https://example.org/get?edition=win7");
        // Every request is a fresh one: nothing may come from or go to a cache.
        for (const QByteArray& head : server.headers)
            EXPECT_TRUE(head.contains("Cache-Control: no-cache")) << head.constData();

        // A second start in the same run must not request again, so the server still sees only the
        // first two requests.
        run.start();  // once per run
        test::waitUntil([] { return false; }, 100);
        EXPECT_EQ(server.paths.size(), 2);
    }
    // The next start without network: the cached feed applies.
    FeedRun offline{QUrl()};
    EXPECT_EQ(offline.feed.notice(), "Typing contest on Sunday");
    EXPECT_FALSE(offline.feed.isVisible("section:steno"));
    EXPECT_EQ(offline.feed.tests().size(), 2u);
    EXPECT_FALSE(offline.feed.updateOffer());
}

// Seeds the cache with a good feed. Then, for each kind of failure, both finished signals must
// still fire with false, the cached notice must survive and the cache entry must stay as it was.
TEST(FeedClient, FailuresLeaveTheCachedFeedAndOfferNothing)
{
    test::TempDataFolder folder;
    {
        // Only the control path is answered here, yet waitForBoth must pass, so the update check
        // still finishes.
        test::FeedTestServer first;
        first.answerJson("/offline-app/control", feedDocument("Cached notice"));
        FeedRun run{first.url()};
        run.start();
        ASSERT_TRUE(run.waitForBoth());
    }

    struct Case {
        const char* what;
        std::function<void(test::FeedTestServer&)> arrange;
    };
    const std::vector<Case> cases = {
        {"error status", [](test::FeedTestServer& s) {
             // Status codes are passed as a third argument; the bodies are valid JSON but must be
             // ignored.
             s.answerJson("/offline-app/control", feedDocument("From a 500"), 500);
             s.answerJson("/offline-app/latest", R"({"version": "9.0", "downloadUrl": "https://e.org"})", 503);
         }},
        {"malformed body", [](test::FeedTestServer& s) {
             // The control body stops mid-object and the latest body is not JSON.
             s.answerJson("/offline-app/control", "{\"rules\": {\"section:learn\": ");
             s.answerJson("/offline-app/latest", "<html>maintenance</html>");
         }},
        {"not a feed", [](test::FeedTestServer& s) {
             // The control body is a JSON string, not an object. The latest version 0.0.1 is older
             // than the run's default 0.1.0, so nothing is offered.
             s.answerJson("/offline-app/control", "\"just text\"");
             s.answerJson("/offline-app/latest", R"({"version": "0.0.1", "downloadUrl": "https://e.org"})");
         }},
        {"time-out", [](test::FeedTestServer& s) {
             // Silent answers never respond, so only the 1500 ms request timeout ends these
             // requests.
             test::FeedTestServer::Answer silent;
             silent.silent = true;
             s.answer("/offline-app/control", silent);
             s.answer("/offline-app/latest", silent);
         }},
        {"body over the size limit", [](test::FeedTestServer& s) {
             test::FeedTestServer::Answer huge;
             // The notice alone is kMaxFeedBytes + 10 bytes. With withoutLength no size is
             // announced up front, so the limit must be enforced while reading.
             huge.body = "{\"settings\": {\"notice\": \"" + QByteArray(kMaxFeedBytes + 10, 'x') + "\"}}";
             huge.withoutLength = true;
             s.answer("/offline-app/control", huge);
         }},
    };
    // Each case gets a fresh server and run but the same data folder, so every case starts from
    // the seeded cache.
    for (const Case& c : cases) {
        test::FeedTestServer server;
        c.arrange(server);
        FeedRun run{server.url()};
        QElapsedTimer clock;
        clock.start();
        run.start();
        ASSERT_TRUE(run.waitForBoth()) << c.what;
        EXPECT_FALSE(*run.feedAnswer) << c.what;
        EXPECT_FALSE(*run.updateAnswer) << c.what;
        EXPECT_EQ(run.feed.notice(), "Cached notice") << c.what;
        EXPECT_FALSE(run.feed.updateOffer()) << c.what;
        // Every failure, including the silent ones, must end well within 6 seconds of start.
        EXPECT_LT(clock.elapsed(), 6000) << c.what;
        // The cache still holds the last good document.
        EXPECT_TRUE(run.preferences.getItem(kFeedCacheKey)->contains("Cached notice")) << c.what;
    }
}

// A preset id is "remote-" plus the test id plus "--" plus the board. Audio is found through an
// address document, fetched, and stored in the results database under that id.
TEST(FeedClient, DictationAudioIsFetchedOnceAndThenUsedOffline)
{
    test::TempDataFolder folder;
    // The same id is the recording key read back below.
    const QString presetId = "remote-" + kAudioTestId + "--cbi-steno";
    // A body of 200003 bytes, so the comparison below checks that every byte was stored.
    const QByteArray audio = QByteArray("ID3") + QByteArray(200000, '\x5a');
    {
        test::FeedTestServer server;
        server.answerJson("/offline-app/control", feedDocument(""));
        // The relative url is fetched from this server, as the path count below shows.
        server.answerJson("/offline-app/steno-audio/" + kAudioTestId, R"({"url": "/files/d1.mp3"})");
        test::FeedTestServer::Answer mp3;
        mp3.body = audio;
        mp3.contentType = "audio/mpeg";
        server.answer("/files/d1.mp3", mp3);

        FeedRun run{server.url()};
        run.start();
        ASSERT_TRUE(run.waitForBoth());
        // Each of these gives Missing: the second feed test has no audio, the all-zero id is not
        // in the feed, and the built-in steno preset is not a remote one.
        EXPECT_EQ(run.downloadAudio("remote-6f1c2b3a-0000-4000-8000-00000000a0d2"), steno::FeedAudioResult::Missing);
        EXPECT_EQ(run.downloadAudio("remote-00000000-0000-4000-8000-000000000000"), steno::FeedAudioResult::Missing);
        EXPECT_EQ(run.downloadAudio("steno-cat-cbi-steno-english"), steno::FeedAudioResult::Missing);
        EXPECT_EQ(run.downloadAudio(presetId), steno::FeedAudioResult::Ready);
        const auto stored = run.recording(presetId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->audio, audio);
        EXPECT_EQ(stored->mimeType, "audio/mpeg");
        // The file is fetched exactly once.
        EXPECT_EQ(server.paths.count("/files/d1.mp3"), 1);
    }
    // Later, offline: the stored audio answers at once.
    FeedRun offline{QUrl()};
    // This run has no service address, so Ready here comes from the results database alone.
    EXPECT_EQ(offline.downloadAudio(presetId), steno::FeedAudioResult::Ready);
    // Another board's Preset id has no audio stored and cannot fetch it.
    EXPECT_EQ(offline.downloadAudio("remote-" + kAudioTestId), steno::FeedAudioResult::Offline);
}

// Each case must end in Offline with nothing stored. The cases are a missing address document, an
// empty or non-object answer, a file: url, a missing file, a non-audio content type, and an
// address request that never answers.
TEST(FeedClient, AudioThatCannotBeFetchedSafelyIsOffline)
{
    struct Case {
        const char* what;
        std::function<void(test::FeedTestServer&)> arrange;
    };
    // Captured by reference in the arrangers, which are all called inside this test.
    const QString addressPath = "/offline-app/steno-audio/" + kAudioTestId;
    const std::vector<Case> cases = {
        {"address document missing", [](test::FeedTestServer&) {}},
        {"empty url", [&](test::FeedTestServer& s) { s.answerJson(addressPath, R"({"url": ""})"); }},
        {"not an object", [&](test::FeedTestServer& s) { s.answerJson(addressPath, R"(["/a.mp3"])"); }},
        {"file address", [&](test::FeedTestServer& s) { s.answerJson(addressPath, R"({"url": "file:///etc/passwd"})"); }},
        {"audio missing", [&](test::FeedTestServer& s) { s.answerJson(addressPath, R"({"url": "/nothing.mp3"})"); }},
        {"not audio", [&](test::FeedTestServer& s) {
             s.answerJson(addressPath, R"({"url": "/page.html"})");
             test::FeedTestServer::Answer html;
             html.body = "<html></html>";
             html.contentType = "text/html";
             s.answer("/page.html", html);
         }},
        {"address times out", [&](test::FeedTestServer& s) {
             test::FeedTestServer::Answer silent;
             silent.silent = true;
             s.answer(addressPath, silent);
         }},
    };
    for (const Case& c : cases) {
        // A fresh data folder per case, so a recording stored by one case cannot make the next one
        // Ready.
        test::TempDataFolder folder;
        test::FeedTestServer server;
        server.answerJson("/offline-app/control", feedDocument(""));
        c.arrange(server);
        FeedRun run{server.url()};
        run.start();
        ASSERT_TRUE(run.waitForBoth()) << c.what;
        EXPECT_EQ(run.downloadAudio("remote-" + kAudioTestId + "--cbi-steno"), steno::FeedAudioResult::Offline) << c.what;
        EXPECT_FALSE(run.recording("remote-" + kAudioTestId + "--cbi-steno")) << c.what;
    }
}

// Tests the HTTP client on its own: the size cap while a body streams, a status that is not an
// error, refused schemes, and a callback dropped when its context object is destroyed.
TEST(HttpClient, RefusesOtherSchemesAndCutsOffLargeBodiesWhileTheyStream)
{
    test::FeedTestServer server;
    test::FeedTestServer::Answer big;
    big.body = QByteArray(300000, 'a');
    big.withoutLength = true;
    server.answer("/big", big);
    test::FeedTestServer::Answer small;
    small.body = "hello";
    small.contentType = "text/plain; charset=utf-8";
    server.answer("/small", small);

    QtHttpClient http;
    // Waits with waitUntil's default timeout; if no answer comes, a default HttpResponse is
    // returned and the expectation fails.
    auto fetch = [&http](const QUrl& url, qint64 maxBytes) {
        std::optional<HttpResponse> out;
        HttpRequest request;
        request.url = url;
        request.maxBytes = maxBytes;
        request.timeoutMs = 3000;
        http.get(request, nullptr, [&out](const HttpResponse& r) { out = r; });
        EXPECT_TRUE(test::waitUntil([&out] { return out.has_value(); }));
        return out.value_or(HttpResponse{});
    };

    const HttpResponse ok = fetch(server.url("/small"), 100);
    EXPECT_TRUE(ok.isSuccess());
    EXPECT_EQ(ok.body, "hello");
    EXPECT_EQ(ok.contentType, "text/plain; charset=utf-8");

    // The server streams 300000 bytes with no length against a 100000-byte cap. The request fails
    // with "too large" and keeps no partial body.
    const HttpResponse capped = fetch(server.url("/big"), 100000);
    EXPECT_FALSE(capped.isSuccess());
    EXPECT_EQ(capped.error, "too large");
    EXPECT_TRUE(capped.body.isEmpty());

    // A 404 is an answer, not a transport failure: status is set and error stays empty, yet
    // isSuccess is false.
    const HttpResponse notFound = fetch(server.url("/none"), 1000);
    EXPECT_EQ(notFound.status, 404);
    EXPECT_TRUE(notFound.error.isEmpty());
    EXPECT_FALSE(notFound.isSuccess());

    // Each address has either a scheme other than http or no host; each must fail with a non-empty
    // error.
    for (const char* refused : {"file:///etc/hostname", "ftp://127.0.0.1/x", "data:text/plain,hi", "http:///nohost"}) {
        const HttpResponse r = fetch(QUrl(refused), 1000);
        EXPECT_FALSE(r.isSuccess()) << refused;
        EXPECT_FALSE(r.error.isEmpty()) << refused;
    }

    // A context that is gone by the time the answer comes gets no call.
    bool called = false;
    {
        // context is destroyed at the end of this block, before the event loop runs, so the reply
        // must not reach the callback.
        QObject context;
        HttpRequest request;
        request.url = server.url("/small");
        http.get(request, &context, [&called](const HttpResponse&) { called = true; });
    }
    // Gives the reply 300 ms to arrive and be dropped.
    test::waitUntil([] { return false; }, 300);
    EXPECT_FALSE(called);
}
