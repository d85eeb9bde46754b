#pragma once

// The feed test list of a board page: the heading with the count ("English exercises",
// "Showing 51–100 of 120" / "12 tests"), a pager above and below the entries when there is more
// than one page of 50, and one entry per test drawn by the calling screen. Nothing at all is shown
// when there are no tests. The list follows the feed: when a new feed arrives, `source` is asked
// again and the list redrawn on the same page (or the last one that still exists).

#include "owntests/testrecord.h"
#include "shell/section.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace lekhora::shell {
class ContentFeed;
}

namespace lekhora::feed::ui {

using shell::ContentFeed;
using shell::Section;

class FeedTestListView : public QWidget {
    Q_OBJECT
public:
    // What an entry shows under the title: the detail line and the word-length tag.
    struct Detail {
        QString line;
        std::optional<QString> tag;
    };
    using Source = std::function<std::vector<owntests::TestRecord>()>;
    using EntryFactory = std::function<QWidget*(const owntests::TestRecord& test, const Detail& detail, QWidget* parent)>;

    // `feed` may be null (the list is then drawn once).
    FeedTestListView(const QString& heading, Section section, Source source, EntryFactory entry,
                     ContentFeed* feed, QWidget* parent = nullptr);

    int page() const { return page_; }
    int pageCount() const;
    int total() const { return int(tests_.size()); }
    void setPage(int page);
    QString heading() const { return heading_; }
    QString countText() const;
    // The tests on the current page, in order.
    std::vector<owntests::TestRecord> pageTests() const;
    // The pager rows (above, below); hidden with a single page.
    QWidget* topPager() const { return topPager_; }
    QWidget* bottomPager() const { return bottomPager_; }

    // A plain entry: bold title, the detail line, the tag, and a button labelled `action` that
    // calls `open`. The calling screens use it or draw their own.
    static QWidget* makeEntry(const owntests::TestRecord& test, const Detail& detail, Section section,
                              const std::vector<std::pair<QString, std::function<void()>>>& actions,
                              QWidget* parent);

private:
    void reload();
    void redraw();
    void fillPager(QWidget* pager);

    QString heading_;
    Section section_;
    Source source_;
    EntryFactory entry_;
    std::vector<owntests::TestRecord> tests_;
    int page_ = 1;
    QLabel* headingLabel_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QWidget* topPager_ = nullptr;
    QWidget* bottomPager_ = nullptr;
    QWidget* entries_ = nullptr;
    QVBoxLayout* entriesLayout_ = nullptr;
};

} // namespace lekhora::feed::ui
