#pragma once

// The feed test list shown on the typing and stenography board pages: which feed tests a page
// lists, their order, the pages of 50 and the line shown under each title.

#include "owntests/testrecord.h"

#include <QString>

#include <optional>
#include <vector>

namespace lekhora::feed {

inline constexpr int kFeedTestsPerPage = 50;

// Sort key of a title: the text before its first run of digits, upper-cased, every run of
// characters other than A–Z and Devanagari made one space, ends trimmed; and the number that run
// of digits forms (infinity without one). "Test 10" → ("TEST", 10).
struct FeedTestSortKey {
    QString text;
    double number = 0;
};
FeedTestSortKey feedTestSortKey(const QString& title);

// Sorted by key text (locale-aware order), then number; equal keys keep their order.
std::vector<owntests::TestRecord> sortFeedTests(std::vector<owntests::TestRecord> tests);

// Whether a title begins with the words LIVE and TEST (any case, any white space or none).
bool isLiveTestTitle(const QString& title);

// The typing board page's tests: exam mode, the given language, not a LIVE TEST, sorted. Tests
// whose id no feed Preset id can name are left out (they could not be opened).
std::vector<owntests::TestRecord> typingBoardFeedTests(const std::vector<owntests::TestRecord>& tests,
                                                       const QString& language);
// The stenography board page's tests: steno mode, this board, the given language, sorted.
std::vector<owntests::TestRecord> stenoBoardFeedTests(const std::vector<owntests::TestRecord>& tests,
                                                      const QString& boardSlug, const QString& language);

// language · N words · M min[ · with audio]
QString feedTestDetailLine(const owntests::TestRecord& test);
// "Word Length: 5.70 (2-11 chars/word)"; nothing for a passage without words.
std::optional<QString> feedTestWordLengthTag(const owntests::TestRecord& test);

// One page of a list of `total` entries. Pages count from 1.
struct FeedTestPage {
    int page = 1;
    int pageCount = 0;
    int first = 0;  // 1-based number of the first entry shown (0 when the list is empty)
    int last = 0;   // 1-based number of the last entry shown
    int total = 0;

    // "Showing 51–100 of 120" with more than one page, else "120 tests".
    QString countText() const;
};
// The page clamped to the pages that exist.
FeedTestPage feedTestPage(int total, int page);

} // namespace lekhora::feed
