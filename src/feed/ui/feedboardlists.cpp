/*
 * Builds the feed test lists for the typing and stenography board pages and registers the two
 * builders as services that those pages use. Both builders go through boardList, which wraps a
 * FeedTestListView. The view's source picks tests again from the ContentFeedService's current
 * tests each time it reloads. Each entry gets buttons that make the router navigate to addresses
 * formed from the test's feed Preset id for that board. When no ContentFeedService is registered,
 * no list is built.
 */
#include "feed/ui/feedboardlists.h"

#include "owntests/presetfromtest.h"
#include "feed/contentfeedservice.h"
#include "feed/feedtestlist.h"
#include "shell/services.h"
#include "feed/ui/feedtestlistview.h"
#include "steno/ui/stenoboardpagescreen.h"
#include "typing/ui/boardpagescreen.h"

#include <QPointer>

namespace lekhora::feed::ui {

using shell::Router;
using shell::ScreenContext;
using shell::Section;

namespace {

using Tests = std::vector<owntests::TestRecord>;
// The buttons of one entry: label and address, for the feed Preset id of a test on this board.
using EntryLinks = std::vector<std::pair<QString, QString>>;

// A board page's list of feed tests: `heading` over the tests `select` picks from the current
// feed, each entry with buttons that open the addresses `links` gives for its feed Preset id.
QWidget* boardList(const ScreenContext& context, const QString& heading, Section section, const QString& boardSlug,
                   std::function<Tests(const Tests& all)> select, std::function<EntryLinks(const QString& presetId)> links,
                   QWidget* parent)
{
    // The list exists only while a ContentFeedService is registered; otherwise the board page is
    // given null instead of a widget.
    auto* feed = context.services.get<ContentFeedService>();
    if (!feed)
        return nullptr;
    // The source lambda outlives this call, so it holds a QPointer and yields an empty list once
    // the feed object is destroyed.
    const QPointer<ContentFeedService> source(feed);
    // The router is captured by reference in every entry's buttons, so the context's router must
    // outlive the list.
    Router& router = context.router;
    return new FeedTestListView(
        heading, section, [source, select] { return source ? select(source->tests()) : Tests{}; },
        [&router, boardSlug, section, links](const owntests::TestRecord& test, const FeedTestListView::Detail& detail,
                                             QWidget* p) {
            std::vector<std::pair<QString, std::function<void()>>> actions;
            // The Preset id joins the test id with this board's slug, so one feed test opens a
            // board-specific preset.
            for (const auto& [label, address] : links(owntests::feedPresetId(test.id, boardSlug)))
                actions.push_back({label, [&router, address = address] { router.navigate(address); }});
            return FeedTestListView::makeEntry(test, detail, section, actions, p);
        },
        feed, parent);
}

QWidget* typingBoardList(const ScreenContext& context, const QString& boardSlug, const QString& language,
                         QWidget* parent)
{
    // The heading follows the language, e.g. "English" gives "English exercises"; each entry has a
    // single button that opens /run/ plus the Preset id.
    return boardList(
        context, language + QStringLiteral(" exercises"), Section::Exam, boardSlug,
        [language](const Tests& all) { return typingBoardFeedTests(all, language); },
        [](const QString& presetId) { return EntryLinks{{QStringLiteral("Start →"), QStringLiteral("/run/") + presetId}}; },
        parent);
}

QWidget* stenoBoardList(const ScreenContext& context, const QString& boardSlug, const QString& language,
                        QWidget* parent)
{
    // Unlike the typing list, the selection also filters by board slug, not only by language.
    return boardList(
        context, language + QStringLiteral(" dictations"), Section::Steno, boardSlug,
        [boardSlug, language](const Tests& all) { return stenoBoardFeedTests(all, boardSlug, language); },
        [](const QString& presetId) {
            // Both buttons use the same Preset id; they differ only in the screen opened,
            // dictation or run.
            return EntryLinks{{QStringLiteral("Listen & Type"), QStringLiteral("/dictation/") + presetId},
                              {QStringLiteral("Read & Type"), QStringLiteral("/run/") + presetId}};
        },
        parent);
}

} // namespace

// The services take ownership of both list builders; each builder holds a plain function pointer.
void provideBoardFeedLists(Services& services)
{
    services.own(std::make_unique<typing::ui::BoardFeedTestList>(typing::ui::BoardFeedTestList{typingBoardList}));
    services.own(std::make_unique<steno::ui::StenoFeedTestList>(steno::ui::StenoFeedTestList{stenoBoardList}));
}

} // namespace lekhora::feed::ui
