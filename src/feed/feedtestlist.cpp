/*
 * Chooses which feed tests a board page lists and in what order, and formats the lines around
 * them. Both board filters select by mode, language (and board for steno) and an id form that feed
 * Preset ids accept, then sortFeedTests orders the result by a key of title text and first number.
 * feedTestPage turns a total and a requested page into the 50-entry window that countText
 * describes.
 */
#include "feed/feedtestlist.h"

#include "feed/feedpresets.h"
#include "typing/rounding.h"
#include "typing/wordstatistics.h"
#include "typing/wordtoken.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace lekhora::feed {

using owntests::TestRecord;

FeedTestSortKey feedTestSortKey(const QString& title)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    // Applied to upper-cased text, so lower-case Latin letters survive as A–Z: "Test - (A)"
    // becomes "TEST A" after trimming.
    static const QRegularExpression others(QStringLiteral("[^A-Z\\x{0900}-\\x{097F}]+"));
    const QRegularExpressionMatch m = digits.match(title);
    FeedTestSortKey key;
    const QString head = m.hasMatch() ? title.left(m.capturedStart()) : title;
    key.text = head.toUpper().replace(others, QStringLiteral(" ")).trimmed();
    // QLocale::c() parses digits the same whatever the user locale, so "007" gives 7; infinity
    // puts an unnumbered title after every numbered one with the same text.
    key.number = m.hasMatch() ? QLocale::c().toDouble(m.captured()) : std::numeric_limits<double>::infinity();
    return key;
}

std::vector<TestRecord> sortFeedTests(std::vector<TestRecord> tests)
{
    // Keys are computed once per test here, not in every comparison; stable_sort keeps feed order
    // for equal keys.
    QCollator collator{QLocale(QLocale::English, QLocale::India)};
    std::vector<std::pair<FeedTestSortKey, TestRecord>> keyed;
    keyed.reserve(tests.size());
    for (TestRecord& t : tests)
        keyed.emplace_back(feedTestSortKey(t.title), std::move(t));
    std::stable_sort(keyed.begin(), keyed.end(), [&collator](const auto& a, const auto& b) {
        const int order = collator.compare(a.first.text, b.first.text);
        if (order != 0)
            return order < 0;
        // Numbers compare as values, so "Test 2" precedes "Test 10", which plain text order would
        // reverse.
        return a.first.number < b.first.number;
    });
    std::vector<TestRecord> out;
    out.reserve(keyed.size());
    for (auto& [key, t] : keyed)
        out.push_back(std::move(t));
    return out;
}

bool isLiveTestTitle(const QString& title)
{
    // Nothing follows "test" in the pattern, so "Live Testing" matches as well as "LIVETEST".
    static const QRegularExpression live(QStringLiteral("^\\s*live\\s*test"), QRegularExpression::CaseInsensitiveOption);
    return live.match(title).hasMatch();
}

std::vector<TestRecord> typingBoardFeedTests(const std::vector<TestRecord>& tests, const QString& language)
{
    std::vector<TestRecord> chosen;
    for (const TestRecord& t : tests)
        if (t.mode == owntests::kModeExam && t.language == language && !isLiveTestTitle(t.title) && isFeedTestId(t.id))
            chosen.push_back(t);
    return sortFeedTests(std::move(chosen));
}

std::vector<TestRecord> stenoBoardFeedTests(const std::vector<TestRecord>& tests, const QString& boardSlug,
                                            const QString& language)
{
    std::vector<TestRecord> chosen;
    // `board` is optional, so a steno test without a board never matches any slug.
    for (const TestRecord& t : tests)
        if (t.mode == owntests::kModeSteno && t.board == boardSlug && t.language == language && isFeedTestId(t.id))
            chosen.push_back(t);
    return sortFeedTests(std::move(chosen));
}

QString feedTestDetailLine(const TestRecord& test)
{
    // Seconds are divided by 60.0 so the fraction reaches roundToWhole: 450 s gives 7.5 before
    // rounding.
    QString line = test.language + QStringLiteral(" · ") + QString::number(typing::countWords(test.passage))
                   + QStringLiteral(" words · ") + QString::number(typing::roundToWhole(test.durationSeconds / 60.0))
                   + QStringLiteral(" min");
    if (test.hasAudio)
        line += QStringLiteral(" · with audio");
    return line;
}

std::optional<QString> feedTestWordLengthTag(const TestRecord& test)
{
    return typing::wordLengthLine(test.passage);
}

QString FeedTestPage::countText() const
{
    // With one page or none the plain count is shown, e.g. "0 tests" for an empty list.
    if (pageCount > 1)
        return QStringLiteral("Showing ") + QString::number(first) + QStringLiteral("–") + QString::number(last)
               + QStringLiteral(" of ") + QString::number(total);
    return QString::number(total) + QStringLiteral(" tests");
}

FeedTestPage feedTestPage(int total, int page)
{
    FeedTestPage p;
    p.total = std::max(0, total);
    // Rounds up: 120 entries give (120 + 49) / 50 = 3 pages.
    p.pageCount = (p.total + kFeedTestsPerPage - 1) / kFeedTestsPerPage;
    // An empty list still gives page 1 with pageCount 0, and first and last stay 0.
    p.page = std::clamp(page, 1, std::max(1, p.pageCount));
    if (p.total > 0) {
        // Page 3 of 120 gives first 101 and last min(120, 150) = 120.
        p.first = (p.page - 1) * kFeedTestsPerPage + 1;
        p.last = std::min(p.total, p.page * kFeedTestsPerPage);
    }
    return p;
}

} // namespace lekhora::feed
