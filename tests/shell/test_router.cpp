/*
 * Tests the router's history, the order in which it delivers changes, how it hands web addresses
 * to a URL opener, and route pattern matching. RecordingOpener takes the place of the real
 * launcher by recording each address. historyOf flattens the router's history into strings so
 * whole histories can be compared.
 */
#include "host/urlopener.h"
#include "shell/router.h"
#include "shell/routepattern.h"

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::shell;

namespace {

class RecordingOpener : public host::UrlOpener {
public:
    QStringList opened;

protected:
    bool launch(const QString& address) override
    {
        // Records the address instead of opening anything, and reports success.
        opened += address;
        return true;
    }
};

QStringList historyOf(const Router& r)
{
    QStringList out;
    for (const Address& a : r.history())
        out += a.toString();
    return out;
}

} // namespace

TEST(Router, NavigateReplaceAndBack)
{
    Router router;
    QStringList seen;
    QObject::connect(&router, &Router::currentChanged, [&](const Address& a) { seen += a.toString(); });
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
    EXPECT_FALSE(router.canGoBack());

    router.navigate(QStringLiteral("/exams"));
    router.navigate(QStringLiteral("/exams/ssc-cgl"));
    // Passing true replaces the top entry, so /exams/ssc-cgl drops out of the history.
    router.navigate(QStringLiteral("/run/exam-cat-ssc-cgl-hindi"), true);
    EXPECT_EQ(historyOf(router), (QStringList{"/", "/exams", "/run/exam-cat-ssc-cgl-hindi"}));
    router.navigate(QStringLiteral("/run/exam-cat-ssc-cgl-hindi"));   // same address: nothing new
    EXPECT_EQ(router.history().size(), 3);

    // Going back from the run address lands on /exams, because the replaced entry is gone.
    router.back();
    EXPECT_EQ(router.current().path, QStringLiteral("/exams"));
    router.back();
    router.back();   // nothing left to go back to
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
    // Neither navigating to the current address nor going back at the root emits anything.
    EXPECT_EQ(seen, (QStringList{"/exams", "/exams/ssc-cgl", "/run/exam-cat-ssc-cgl-hindi", "/exams", "/"}));
}

TEST(Router, NavigationDuringDeliveryRunsAfterIt)
{
    Router router;
    QStringList first, second;
    // A receiver that redirects "/practice" while the change is being delivered.
    QObject::connect(&router, &Router::currentChanged, [&](const Address& a) {
        first += a.path;
        if (a.path == QLatin1String("/practice"))
            router.navigate(QStringLiteral("/exams"), true);
    });
    QObject::connect(&router, &Router::currentChanged, [&](const Address& a) { second += a.path; });
    router.navigate(QStringLiteral("/practice"));
    EXPECT_EQ(first, (QStringList{"/practice", "/exams"}));
    EXPECT_EQ(second, first);   // the later receiver sees the same order
    // The redirect replaced /practice, so going back returns to the root.
    EXPECT_EQ(historyOf(router), (QStringList{"/", "/exams"}));
    router.back();
    EXPECT_EQ(router.current().path, QStringLiteral("/"));
}

TEST(Router, FollowOpensWebAddressesOutside)
{
    Router router;
    RecordingOpener opener;
    router.setUrlOpener(&opener);
    // A web URL goes to the opener and leaves the current address alone; a web-site path is
    // translated into an app address and navigated to.
    router.follow(QStringLiteral("https://vidhara.example/download"));
    router.follow(QStringLiteral("/typing/exams/category/ssc-chsl"));
    EXPECT_EQ(opener.opened, QStringList{QStringLiteral("https://vidhara.example/download")});
    EXPECT_EQ(router.current().path, QStringLiteral("/exams/ssc-chsl"));
}

TEST(RoutePattern, MatchesParametersAndPrefersLiterals)
{
    const RoutePattern board(QStringLiteral("/exams/:slug"));
    const auto params = board.match({QStringLiteral("exams"), QStringLiteral("ssc-cgl")});
    ASSERT_TRUE(params.has_value());
    EXPECT_EQ(params->value(QStringLiteral("slug")), QStringLiteral("ssc-cgl"));
    // A pattern matches only the exact number of segments.
    EXPECT_FALSE(board.match({QStringLiteral("exams")}).has_value());
    EXPECT_FALSE(board.match({QStringLiteral("exams"), QStringLiteral("a"), QStringLiteral("b")}).has_value());
    EXPECT_TRUE(RoutePattern(QStringLiteral("/")).match({}).has_value());
    // A literal segment ranks above a parameter, so the literal route wins where both match.
    EXPECT_GT(RoutePattern(QStringLiteral("/stenography/exams")).specificity(),
              RoutePattern(QStringLiteral("/stenography/:x")).specificity());
}
