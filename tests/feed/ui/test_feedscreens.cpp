/*
 * Tests how the feed shows up in the application frame: the notice and update banners, the header
 * update button, sections and boards closed by feed rules, paged feed-test lists on board pages,
 * and dictation audio through a registered service. FeedFrame builds the whole frame with the real
 * ContentFeedService and a FeedClient, pointed at a local test server when an address is given.
 * Most tests instead inject documents with acceptDocument. Navigation goes through the router, and
 * checks read the widget the section gate is currently showing.
 */
#include "test_feedserver.h"

#include "host/databaseservice.h"
#include "owntests/presetfromtest.h"
#include "feed/contentfeedservice.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/appframe.h"
#include "shell/ui/appheader.h"
#include "shell/ui/closedsectionscreen.h"
#include "feed/ui/feedclient.h"
#include "feed/ui/feedservices.h"
#include "feed/ui/feedtestlistview.h"
#include "shell/ui/homescreen.h"
#include "feed/ui/noticebanner.h"
#include "shell/ui/screenregistry.h"
#include "shell/ui/screens.h"
#include "shell/ui/sectioncard.h"
#include "shell/ui/sectiongate.h"
#include "feed/ui/updatebanner.h"
#include "storage/preferencestore.h"
#include "storage/resultsdatabase.h"
#include "storage/sessionstore.h"
#include "support/screenharness.h"
#include "support/testsupport.h"
#include "typing/ui/boardcard.h"
#include "typing/ui/boardlistscreen.h"
#include "typing/ui/boardpagescreen.h"
#include "typing/ui/boardscreens.h"
#include "steno/ui/stenoboardpagescreen.h"
#include "steno/ui/stenoscreens.h"
#include "steno/feedaudio.h"
#include "steno/stenopresets.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::shell;
using namespace lekhora::feed;
using namespace lekhora::feed::ui;

namespace {

// The application frame with the real content feed (and, when a service address is given, the
// network client), over a fresh data folder.
struct FeedFrame {
    // Services are filled before provideFeedServices and before the frame is built from them. The
    // feed and client are then fetched back from services.
    explicit FeedFrame(const QUrl& service = QUrl())
    {
        services.database = &database;
        services.results = &results;
        services.preferences = &preferences;
        services.session = &session;
        services.window = &window;
        services.urlOpener = &opener;
        router.setUrlOpener(&opener);
        steno::registerStenographyPresets(presets);
        services.provide(&presets);
        services.provide<keyboard::ui::KeySoundPlayer>(&keySounds);
        services.provide<steno::DictationPlatform>(&dictation);
        // client is used below without a null check, so a FeedClient is expected even when the
        // service address is empty.
        provideFeedServices(services, nullptr, service);
        feed = services.get<ContentFeedService>();
        client = services.get<FeedClient>();
        // 2000 ms keeps network cases inside the 8000 ms waits.
        client->setRequestTimeout(2000);
        shell::registerScreens(registry);
        typing::ui::registerBoardScreens(registry);
        steno::ui::registerScreens(registry);
        frame = std::make_unique<AppFrame>(router, registry, services);
        // Adds the banners and the header button that banner() and header()->findChild look up.
        extendFrameWithFeed(*frame, services);
        frame->resize(1100, 780);
        frame->show();
    }
    ~FeedFrame()
    {
        // The frame goes first, while the services it uses are still alive. Sending deferred
        // deletes then finishes widgets queued with deleteLater before the members below are
        // destroyed.
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Navigates, lets 50 ms of events run so the gate can switch, and returns the widget the gate
    // shows.
    QWidget* show(const QString& address)
    {
        router.navigate(address);
        settle();
        return frame->gate()->currentWidget();
    }
    // A predicate that never holds makes waitUntil a pause that keeps processing events.
    void settle(int ms = 50) { test::waitUntil([] { return false; }, ms); }
    template <class T>
    T* banner() const
    {
        // Returns the first child of type T anywhere under the frame, or null.
        return frame->findChild<T*>();
    }

    // Declared first, so the data folder exists before the stores are built and is removed after
    // them.
    test::TempDataFolder folder;
    host::DatabaseService database;
    storage::ResultsDatabase results{database};
    storage::PreferenceStore preferences;
    storage::SessionStore session;
    test::FakeWindow window;
    test::RecordingUrlOpener opener;
    typing::PresetCatalogue presets;
    test::CountingKeySounds keySounds;
    test::FakeDictationPlatform dictation;
    Services services;
    Router router;
    ScreenRegistry registry;
    ContentFeedService* feed = nullptr;
    FeedClient* client = nullptr;
    std::unique_ptr<AppFrame> frame;
};

// Zero-pads n to 12 digits after a fixed prefix, so uuid(7) ends in 000000000007.
QString uuid(int n) { return QStringLiteral("10000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')); }

// Builds english English exam tests numbered from 1 and hindi Hindi tests numbered from 1001. Each
// has a four-word passage and a 600-second duration, and the given rules object is added.
QByteArray feedWithTests(int english, int hindi, const QByteArray& rules = "{}")
{
    QByteArray tests;
    auto add = [&tests](int n, const char* language) {
        // Puts a comma between entries, never before the first.
        if (!tests.isEmpty())
            tests += ',';
        tests += QStringLiteral(R"({"id": "%1", "title": "Mock %2", "language": "%3", "mode": "exam",
                                    "passage": "one two three four", "durationSeconds": 600})")
                     .arg(uuid(n), QString::number(n), QLatin1String(language))
                     .toUtf8();
    };
    for (int i = 1; i <= english; ++i)
        add(i, "English");
    for (int i = 1; i <= hindi; ++i)
        add(1000 + i, "Hindi");
    // rules is spliced in raw, so it must be the text of a JSON object.
    return "{\"rules\": " + rules + ", \"tests\": [" + tests + "]}";
}

// Returns the names of the home screen's section cards that would show with the home widget, in
// card order.
QStringList visibleSections(QWidget* home)
{
    QStringList out;
    // The caller must pass the home screen, since this cast is not checked.
    for (SectionCard* c : static_cast<HomeScreen*>(home)->cards())
        if (c->isVisibleTo(home))
            out << sectionInfo(c->section()).name;
    return out;
}

} // namespace

// The notice keeps its markup characters as text, the update label escapes them, and the header
// keeps offering the update after Later.
TEST(FeedScreens, WithTheServiceRunningTheBannersAppearAndTheDownloadIsOpenedChecked)
{
    test::FeedTestServer server;
    server.answerJson("/offline-app/control", R"({"settings": {"notice": "<b>Mock</b> test on Sunday & Monday"}})");
    server.answerJson("/offline-app/latest",
                      R"({"version": "99.0", "downloadUrl": "https://example.org/setup.exe", "notes": "<i>Faster</i>"})");
    FeedFrame app(server.url());
    auto* notice = app.banner<NoticeBanner>();
    auto* update = app.banner<UpdateBanner>();
    auto* headerButton = app.frame->header()->findChild<UpdateHeaderButton*>();
    ASSERT_TRUE(notice && update && headerButton);
    // The banners can appear only after the client's answers arrive, hence the wait.
    ASSERT_TRUE(test::waitUntil([&] { return notice->isVisible() && update->isVisible(); }, 8000));

    // Feed text is plain text: the markup is shown, not applied.
    EXPECT_EQ(notice->text(), "📢 <b>Mock</b> test on Sunday & Monday");
    EXPECT_EQ(notice->findChild<QLabel*>("noticeText")->textFormat(), Qt::PlainText);
    // The current version is not fixed here, so only the text around it is checked.
    EXPECT_TRUE(update->text().startsWith("New version 99.0 is available (you have "));
    EXPECT_TRUE(update->text().endsWith("). <i>Faster</i>"));
    const QString shown = update->findChild<QLabel*>("updateText")->text();
    // The label holds the escaped notes, so the markup is shown literally.
    EXPECT_TRUE(shown.contains("&lt;i&gt;Faster&lt;/i&gt;")) << shown.toStdString();
    EXPECT_TRUE(headerButton->isVisible());
    EXPECT_EQ(headerButton->text(), "⬆ Update now!");

    update->updateButton()->click();
    EXPECT_EQ(app.opener.opened, QStringList{"https://example.org/setup.exe"});
    // Later hides only the banner; the header button opens the same download again, making two
    // recorded openings.
    update->laterButton()->click();
    EXPECT_FALSE(update->isVisible());
    EXPECT_TRUE(headerButton->isVisible());  // still offered in the header
    headerButton->click();
    EXPECT_EQ(app.opener.opened.size(), 2);
}

// Each address becomes the offer's download address; openUpdateDownload must refuse it and open
// nothing.
TEST(FeedScreens, ADownloadAddressFailingTheAddressCheckIsNeverOpened)
{
    FeedFrame app;
    for (const char* address : {"javascript:alert(1)", "file:///C:/Windows/system32/calc.exe", "ftp://e.org/x"}) {
        app.feed->setUpdateOffer(UpdateOffer{"0.1", "0.2", "", address});
        EXPECT_FALSE(openUpdateDownload(app.services)) << address;
    }
    EXPECT_TRUE(app.opener.opened.isEmpty());
}

// With no cache and no service, every section card shows in this order, and a board page's feed
// list is absent or hidden.
TEST(FeedScreens, OfflineWithoutACacheEverythingIsVisibleAndNoBannerShows)
{
    FeedFrame app;
    const QStringList all{"learn", "exam", "steno", "efficiency", "results"};
    EXPECT_EQ(visibleSections(app.show("/")), all);
    EXPECT_FALSE(app.banner<NoticeBanner>()->isVisible());
    EXPECT_FALSE(app.banner<UpdateBanner>()->isVisible());
    EXPECT_FALSE(app.frame->header()->findChild<UpdateHeaderButton*>()->isVisible());
    auto* page = qobject_cast<typing::ui::BoardPageScreen*>(app.show("/exams/ssc-cgl"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(!page->feedList() || !page->feedList()->isVisibleTo(page));
}

// Rules keyed section:steno and exam:<board> switch these off. The string "false" given for
// ssc-chsl is expected to leave that board open.
TEST(FeedScreens, SwitchedOffSectionsAndBoardsAreClosedAndLeftOut)
{
    FeedFrame app;
    ASSERT_TRUE(app.feed->acceptDocument(
        R"({"rules": {"section:steno": {"visible": false}, "exam:ssc-cgl": {"visible": false},
                      "exam:ssc-chsl": {"visible": "false"}}})"));
    EXPECT_EQ(visibleSections(app.show("/")), (QStringList{"learn", "exam", "efficiency", "results"}));
    // Closed paths cover the steno section, its board page, dictation of a steno preset, and the
    // page and a run of the closed exam board.
    for (const char* closed : {"/stenography", "/stenography/exams/cbi-steno", "/dictation/steno-cat-cbi-steno-english",
                               "/exams/ssc-cgl", "/run/exam-cat-ssc-cgl-hindi"}) {
        app.show(closed);
        EXPECT_TRUE(app.frame->gate()->isClosed()) << closed;
        EXPECT_TRUE(qobject_cast<ClosedSectionScreen*>(app.frame->gate()->currentWidget())) << closed;
    }
    // These must stay open even with the steno section switched off.
    for (const char* open : {"/run/steno-cat-cbi-steno-english", "/exams/ssc-chsl", "/own-tests?kind=steno"}) {
        app.show(open);
        EXPECT_FALSE(app.frame->gate()->isClosed()) << open;
    }
    // The exam list hides the closed board's card but keeps ssc-chsl, whose rule was not a
    // boolean.
    auto* list = qobject_cast<typing::ui::BoardListScreen*>(app.show("/exams"));
    ASSERT_TRUE(list);
    QStringList slugs;
    for (typing::ui::BoardCard* c : list->cards())
        if (c->isVisibleTo(list))
            slugs << c->slug();
    EXPECT_FALSE(slugs.contains("ssc-cgl"));
    EXPECT_TRUE(slugs.contains("ssc-chsl"));
}

// Pages of 50 turn 120 English tests into 3 pages (1–50, 51–100, 101–120); the 3 Hindi tests fit
// on one page and show no pager.
TEST(FeedScreens, TheBoardPageListsFeedTestsInPagesAndOpensThemForItsBoard)
{
    FeedFrame app;
    ASSERT_TRUE(app.feed->acceptDocument(feedWithTests(120, 3)));
    auto* page = qobject_cast<typing::ui::BoardPageScreen*>(app.show("/exams/ssc-cgl"));
    ASSERT_TRUE(page);
    auto* list = qobject_cast<FeedTestListView*>(page->feedList());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->heading(), "English exercises");
    EXPECT_EQ(list->pageCount(), 3);
    EXPECT_EQ(list->countText(), "Showing 1–50 of 120");
    EXPECT_TRUE(list->topPager()->isVisibleTo(list));
    EXPECT_TRUE(list->bottomPager()->isVisibleTo(list));
    EXPECT_FALSE(list->topPager()->findChild<QPushButton*>("previousPage")->isEnabled());
    EXPECT_EQ(list->pageTests().front().title, "Mock 1");

    list->bottomPager()->findChild<QPushButton*>("page2")->click();
    app.settle();
    EXPECT_EQ(list->countText(), "Showing 51–100 of 120");
    EXPECT_EQ(list->pageTests().front().title, "Mock 51");
    // nextPage from page 2 reaches page 3, the last one, where nextPage is disabled.
    list->topPager()->findChild<QPushButton*>("nextPage")->click();
    app.settle();
    EXPECT_EQ(list->page(), 3);
    EXPECT_FALSE(list->topPager()->findChild<QPushButton*>("nextPage")->isEnabled());

    // Another language: a fresh list on its first page.
    page->setLanguage("Hindi");
    app.settle();
    auto* hindi = qobject_cast<FeedTestListView*>(page->feedList());
    ASSERT_TRUE(hindi);
    EXPECT_EQ(hindi->heading(), "Hindi exercises");
    EXPECT_EQ(hindi->countText(), "3 tests");
    EXPECT_FALSE(hindi->topPager()->isVisibleTo(hindi));
    page->setLanguage("English");
    app.settle();
    auto* english = qobject_cast<FeedTestListView*>(page->feedList());
    EXPECT_EQ(english->page(), 1);

    // An entry opens the runner on the feed Preset for this board.
    QWidget* entry = english->findChild<QWidget*>("feedTestEntry");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->findChild<QLabel*>("feedTestTitle")->text(), "Mock 1");
    // "4 words" comes from the four-word passage, and "10 min" from durationSeconds 600.
    EXPECT_EQ(entry->findChild<QLabel*>("feedTestDetail")->text(), "English · 4 words · 10 min");
    EXPECT_EQ(entry->findChild<QLabel*>("feedTestTag")->text(), "Word Length: 4.50 (3-5 chars/word)");
    entry->findChild<QPushButton*>("feedTestAction")->click();
    // The action runs the feed preset remote-<id>--<board> for the board whose page was shown.
    EXPECT_EQ(app.router.current().path, "/run/remote-" + uuid(1) + "--ssc-cgl");
}

// The list widget exists before any feed arrives but stays hidden; accepting a document later
// shows the same widget with the new count.
TEST(FeedScreens, ABoardPageFollowsAFeedThatArrivesLater)
{
    FeedFrame app;
    auto* page = qobject_cast<typing::ui::BoardPageScreen*>(app.show("/exams/ssc-chsl"));
    ASSERT_TRUE(page);
    auto* list = qobject_cast<FeedTestListView*>(page->feedList());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isVisibleTo(page));
    ASSERT_TRUE(app.feed->acceptDocument(feedWithTests(2, 0)));
    app.settle();
    EXPECT_TRUE(list->isVisibleTo(page));
    EXPECT_EQ(list->countText(), "2 tests");
}

// Of four tests, only the two steno ones for cbi-steno are listed, sorted by title. The one with
// audio is marked "with audio" and has two actions.
TEST(FeedScreens, TheStenographyBoardPageListsItsOwnDictations)
{
    FeedFrame app;
    ASSERT_TRUE(app.feed->acceptDocument(QStringLiteral(R"({"tests": [
        {"id": "%1", "title": "Dictation 2", "language": "English", "mode": "steno", "board": "cbi-steno",
         "passage": "one two", "hasAudio": true},
        {"id": "%2", "title": "Dictation 1", "language": "English", "mode": "steno", "board": "cbi-steno",
         "passage": "three four"},
        {"id": "%3", "title": "Other board", "language": "English", "mode": "steno", "board": "rbi-steno",
         "passage": "five six"},
        {"id": "%4", "title": "Typing", "language": "English", "mode": "exam", "passage": "seven eight"}]})")
                                             .arg(uuid(1), uuid(2), uuid(3), uuid(4))
                                             .toUtf8()));
    auto* page = qobject_cast<steno::ui::StenoBoardPageScreen*>(app.show("/stenography/exams/cbi-steno"));
    ASSERT_TRUE(page);
    auto* list = qobject_cast<FeedTestListView*>(page->feedList());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->heading(), "English dictations");
    QStringList titles;
    for (const auto& t : list->pageTests())
        titles << t.title;
    // Dictation 1 comes first although the document gives it second.
    EXPECT_EQ(titles, (QStringList{"Dictation 1", "Dictation 2"}));
    const QList<QWidget*> entries = list->findChildren<QWidget*>("feedTestEntry");
    ASSERT_EQ(entries.size(), 2);
    // After sorting, entries[1] is Dictation 2, the test with audio.
    EXPECT_EQ(entries[1]->findChild<QLabel*>("feedTestDetail")->text(), "English · 2 words · 10 min · with audio");
    const QList<QPushButton*> actions = entries[1]->findChildren<QPushButton*>("feedTestAction");
    ASSERT_EQ(actions.size(), 2);
    // In Qt button text, && stands for a literal ampersand.
    EXPECT_EQ(actions[0]->text(), "Listen && Type");  // drawn as "Listen & Type", no shortcut letter
    actions[0]->click();
    // Listen & Type opens dictation for remote-<id>--cbi-steno.
    EXPECT_EQ(app.router.current().path, "/dictation/remote-" + uuid(1) + "--cbi-steno");

    // Showing the page again gives a rebuilt list, so its widgets are looked up afresh.
    page = qobject_cast<steno::ui::StenoBoardPageScreen*>(app.show("/stenography/exams/cbi-steno"));
    qobject_cast<FeedTestListView*>(page->feedList())
        ->findChildren<QWidget*>("feedTestEntry")[0]
        ->findChildren<QPushButton*>("feedTestAction")[1]
        ->click();
    // Dictation 1, which has no audio, opens in the runner instead of dictation.
    EXPECT_EQ(app.router.current().path, "/run/remote-" + uuid(2) + "--cbi-steno");
    page = qobject_cast<steno::ui::StenoBoardPageScreen*>(app.show("/stenography/exams/cbi-steno"));
    // There are no Hindi steno tests, so the list is absent or hidden.
    page->setLanguage("Hindi");
    app.settle();
    EXPECT_FALSE(page->feedList() && page->feedList()->isVisibleTo(page));
}

// The FeedAudio service in services downloads through the client. The feed test with audio gives
// Ready, and the built-in steno preset gives Missing.
TEST(FeedScreens, TheDictationScreenGetsFeedAudioThroughItsService)
{
    test::FeedTestServer server;
    const QString id = uuid(7);
    server.answerJson("/offline-app/control", QStringLiteral(R"({"tests": [{"id": "%1", "title": "D", "language": "English",
        "mode": "steno", "board": "cbi-steno", "passage": "one two", "hasAudio": true}]})")
                                                  .arg(id)
                                                  .toUtf8());
    server.answerJson("/offline-app/steno-audio/" + id, R"({"url": "/files/d.ogg"})");
    test::FeedTestServer::Answer audio;
    audio.body = QByteArray("OggS") + QByteArray(2000, 'x');
    audio.contentType = "audio/ogg";
    server.answer("/files/d.ogg", audio);

    FeedFrame app(server.url());
    // Waits until the control document is accepted, so the test with audio is known before asking.
    ASSERT_TRUE(test::waitUntil([&] { return !app.feed->tests().empty(); }, 8000));
    const auto* service = app.services.get<steno::FeedAudio>();
    ASSERT_TRUE(service && service->download);
    auto ask = [&](const QString& presetId) {
        std::optional<steno::FeedAudioResult> result;
        service->download(presetId, nullptr, [&result](steno::FeedAudioResult r) { result = r; });
        // A result that never arrives stays empty and fails the comparison below.
        test::waitUntil([&] { return result.has_value(); }, 8000);
        return result;
    };
    EXPECT_EQ(ask("remote-" + id + "--cbi-steno"), steno::FeedAudioResult::Ready);
    EXPECT_EQ(ask("steno-cat-cbi-steno-english"), steno::FeedAudioResult::Missing);
    EXPECT_TRUE(server.paths.contains("/files/d.ogg"));
}
