/*
 * Gives the typing and steno subsystems factories that build a board's list of content-feed tests
 * for one language. provideBoardFeedLists hands each factory to the services, which own it. A
 * factory returns nullptr when no content feed service is registered. Otherwise it builds a
 * FeedTestListView. That view's test source reads the feed again on each call, and its entry
 * builder adds buttons that navigate to a preset id. The feed is held through a QPointer, so a
 * list that outlives the service yields an empty test list instead of touching a dead object.
 */
#include "shell/ui/feedboardlists.h"

#include "owntests/presetfromtest.h"
#include "shell/contentfeedservice.h"
#include "shell/feedtestlist.h"
#include "shell/services.h"
#include "shell/ui/feedtestlistview.h"
#include "steno/ui/stenoboardpagescreen.h"
#include "typing/ui/boardpagescreen.h"

#include <QPointer>

namespace lekhora::shell {

namespace {

QWidget* typingBoardList(const ScreenContext& context, const QString& boardSlug, const QString& language,
                         QWidget* parent)
{
    auto* feed = context.services.get<ContentFeedService>();
    if (!feed)
        return nullptr;
    // QPointer turns null when the service is destroyed, and the source lambda below then falls
    // back to an empty vector.
    const QPointer<ContentFeedService> source(feed);
    Router& router = context.router;
    return new FeedTestListView(
        language + QStringLiteral(" exercises"), Section::Exam,
        [source, language] {
            return source ? typingBoardFeedTests(source->tests(), language) : std::vector<owntests::TestRecord>{};
        },
        [&router, boardSlug](const owntests::TestRecord& test, const FeedTestListView::Detail& detail, QWidget* p) {
            // The test id and this board's slug together give the preset id, so the same feed test
            // opens as a distinct preset on each board.
            const QString address = QStringLiteral("/run/") + owntests::feedPresetId(test.id, boardSlug);
            return FeedTestListView::makeEntry(test, detail, Section::Exam,
                                               {{QStringLiteral("Start →"), [&router, address] { router.navigate(address); }}},
                                               p);
        },
        feed, parent);
}

// Same shape as typingBoardList, except that the feed filter also takes the board slug and each
// entry offers two ways to start.
QWidget* stenoBoardList(const ScreenContext& context, const QString& boardSlug, const QString& language,
                        QWidget* parent)
{
    auto* feed = context.services.get<ContentFeedService>();
    if (!feed)
        return nullptr;
    const QPointer<ContentFeedService> source(feed);
    Router& router = context.router;
    return new FeedTestListView(
        language + QStringLiteral(" dictations"), Section::Steno,
        [source, boardSlug, language] {
            return source ? stenoBoardFeedTests(source->tests(), boardSlug, language)
                          : std::vector<owntests::TestRecord>{};
        },
        [&router, boardSlug](const owntests::TestRecord& test, const FeedTestListView::Detail& detail, QWidget* p) {
            // Both buttons share one preset id. "Listen & Type" opens it under "/dictation/" and
            // "Read & Type" under "/run/".
            const QString presetId = owntests::feedPresetId(test.id, boardSlug);
            return FeedTestListView::makeEntry(
                test, detail, Section::Steno,
                {{QStringLiteral("Listen & Type"), [&router, presetId] { router.navigate(QStringLiteral("/dictation/") + presetId); }},
                 {QStringLiteral("Read & Type"), [&router, presetId] { router.navigate(QStringLiteral("/run/") + presetId); }}},
                p);
        },
        feed, parent);
}

} // namespace

// Each list struct wraps one of the factories above, and the services take ownership of it.
void provideBoardFeedLists(Services& services)
{
    services.own(std::make_unique<typing::BoardFeedTestList>(typing::BoardFeedTestList{typingBoardList}));
    services.own(std::make_unique<steno::ui::StenoFeedTestList>(steno::ui::StenoFeedTestList{stenoBoardList}));
}

} // namespace lekhora::shell
