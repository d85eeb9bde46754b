#include "shell/ui/feedboardlists.h"

#include "owntests/presetfromtest.h"
#include "shell/contentfeedservice.h"
#include "shell/feedtestlist.h"
#include "shell/services.h"
#include "shell/ui/feedtestlistview.h"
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
    const QPointer<ContentFeedService> source(feed);
    Router& router = context.router;
    return new FeedTestListView(
        language + QStringLiteral(" exercises"), Section::Exam,
        [source, language] {
            return source ? typingBoardFeedTests(source->tests(), language) : std::vector<owntests::TestRecord>{};
        },
        [&router, boardSlug](const owntests::TestRecord& test, const FeedTestListView::Detail& detail, QWidget* p) {
            const QString address = QStringLiteral("/run/") + owntests::feedPresetId(test.id, boardSlug);
            return FeedTestListView::makeEntry(test, detail, Section::Exam,
                                               {{QStringLiteral("Start →"), [&router, address] { router.navigate(address); }}},
                                               p);
        },
        feed, parent);
}

} // namespace

void provideBoardFeedLists(Services& services)
{
    services.own(std::make_unique<typing::BoardFeedTestList>(typing::BoardFeedTestList{typingBoardList}));
}

} // namespace lekhora::shell
