/*
 * Shows a paged list of tests under a heading with a count. reload asks the source for the tests
 * and keeps the current page within the new page count. redraw then rebuilds the entries of the
 * current page with the entry factory, and rebuilds both pager rows. All paging figures (page
 * count, first and last index, count text) come from feedTestPage, given the total and the page.
 * The view reloads on the feed's changed signal. makeEntry is a ready-made card that entry
 * factories may return.
 */
#include "feed/ui/feedtestlistview.h"

#include "shell/contentfeed.h"
#include "feed/feedtestlist.h"
#include "shell/ui/theme.h"
#include "widgets/layouts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

namespace lekhora::feed::ui {

using shell::SectionInfo;
using shell::sectionInfo;
namespace theme = shell::theme;

namespace {

// Page buttons shown around the current page when there are many pages; the first and last
// page are always shown, the gaps as "…".
constexpr int kPagesAroundCurrent = 2;

// Plain text keeps feed titles from being read as rich text.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

} // namespace

FeedTestListView::FeedTestListView(const QString& heading, Section section, Source source, EntryFactory entry,
                                   ContentFeed* feed, QWidget* parent)
    : QWidget(parent), heading_(heading), section_(section), source_(std::move(source)), entry_(std::move(entry))
{
    setObjectName(QStringLiteral("feedTestList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    headingLabel_ = plainLabel(heading, this);
    headingLabel_->setObjectName(QStringLiteral("feedListHeading"));
    QFont f = headingLabel_->font();
    f.setBold(true);
    // The heading is 15% larger than the default font.
    f.setPointSizeF(f.pointSizeF() * 1.15);
    headingLabel_->setFont(f);
    headingLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(theme::kText)));
    head->addWidget(headingLabel_);
    head->addStretch(1);
    // The count stays empty until the first redraw fills it.
    countLabel_ = plainLabel(QString(), this);
    countLabel_->setObjectName(QStringLiteral("feedListCount"));
    countLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(theme::kMuted)));
    head->addWidget(countLabel_);
    column->addLayout(head);

    // The pager widgets are empty holders; fillPager gives them a new layout and new buttons on
    // every redraw.
    topPager_ = new QWidget(this);
    topPager_->setObjectName(QStringLiteral("feedListPagerTop"));
    column->addWidget(topPager_);
    entries_ = new QWidget(this);
    entriesLayout_ = new QVBoxLayout(entries_);
    entriesLayout_->setContentsMargins(0, 0, 0, 0);
    entriesLayout_->setSpacing(8);
    column->addWidget(entries_);
    bottomPager_ = new QWidget(this);
    bottomPager_->setObjectName(QStringLiteral("feedListPagerBottom"));
    column->addWidget(bottomPager_);

    // With no feed the list is drawn once and never reloads.
    if (feed)
        connect(feed, &ContentFeed::changed, this, &FeedTestListView::reload);
    reload();
}

// The page figures are recomputed on each call from the total and the current page, so they always
// match tests_.
int FeedTestListView::pageCount() const { return feedTestPage(total(), page_).pageCount; }

QString FeedTestListView::countText() const { return feedTestPage(total(), page_).countText(); }

std::vector<owntests::TestRecord> FeedTestListView::pageTests() const
{
    // first and last are 1-based and inclusive, e.g. 120 tests on page 2 give 51 and 100, which
    // copies tests_[50] through tests_[99].
    const FeedTestPage p = feedTestPage(total(), page_);
    // With no tests the iterator range would be invalid, so an empty page returns early.
    if (p.total == 0)
        return {};
    return {tests_.begin() + (p.first - 1), tests_.begin() + p.last};
}

void FeedTestListView::setPage(int page)
{
    // The requested page is passed through feedTestPage first, and only a change in the resulting
    // page redraws.
    const int clamped = feedTestPage(total(), page).page;
    if (clamped == page_)
        return;
    page_ = clamped;
    redraw();
    // A page chosen from the pager below the entries starts at its top, not at its end.
    QTimer::singleShot(0, this, [this] {
        // Only the nearest enclosing scroll area is moved; without one nothing scrolls.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                // The heading is brought into view with an 8-pixel vertical margin.
                scroll->ensureWidgetVisible(headingLabel_, 0, 8);
                break;
            }
    });
}

void FeedTestListView::reload()
{
    tests_ = source_ ? source_() : std::vector<owntests::TestRecord>{};
    // The page is kept across a feed change but bounded by the new count; e.g. on page 3 of 120
    // tests, a feed of 60 leaves two pages.
    page_ = feedTestPage(total(), page_).page;
    redraw();
}

void FeedTestListView::redraw()
{
    // The whole widget is hidden when there are no tests, heading included.
    setVisible(!tests_.empty());
    countLabel_->setText(countText());

    widgets::retireLayoutItems(entriesLayout_);
    for (const owntests::TestRecord& test : pageTests()) {
        const Detail detail{feedTestDetailLine(test), feedTestWordLengthTag(test)};
        // A factory that is missing or returns null simply leaves that test out.
        if (QWidget* w = entry_ ? entry_(test, detail, entries_) : nullptr)
            entriesLayout_->addWidget(w);
    }
    fillPager(topPager_);
    fillPager(bottomPager_);
}

void FeedTestListView::fillPager(QWidget* pager)
{
    // Deleting a layout in Qt does not delete its widgets, so the old buttons and labels are
    // retired separately before the pager is refilled.
    delete pager->layout();
    const QList<QWidget*> old = pager->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : old)
        widgets::retireWidget(w);
    const int pages = pageCount();
    // A single page hides the pager and adds no buttons.
    pager->setVisible(pages > 1);
    if (pages <= 1)
        return;

    const SectionInfo& s = sectionInfo(section_);
    // The %-slots take the text colour and the section's border, soft and accent colours.
    const QString style = theme::sheet(
        QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid %2; border-radius: 6px; "
                       "padding: 4px 10px; min-width: 22px; }"
                       "QPushButton:hover:enabled { background: %3; }"
                       "QPushButton:focus { border: 2px solid %4; }"
                       "QPushButton:disabled { color: @faint; border-color: @line; }"
                       "QPushButton[current=\"true\"] { color: white; background: %4; border-color: %4; font-weight: 700; }")
            .arg(QLatin1String(theme::kText), s.border, s.soft, s.accent));
    auto* row = new QHBoxLayout(pager);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto addButton = [&](const QString& text, int target, bool enabled, bool current, const QString& name) {
        auto* b = new QPushButton(text, pager);
        b->setObjectName(name);
        b->setCursor(Qt::PointingHandCursor);
        b->setEnabled(enabled);
        // The "current" property is what the [current="true"] rule in the style matches.
        b->setProperty("current", current);
        b->setStyleSheet(style);
        if (current)
            b->setAccessibleName(QStringLiteral("Page ") + text + QStringLiteral(", current"));
        connect(b, &QPushButton::clicked, this, [this, target] { setPage(target); });
        row->addWidget(b);
    };
    // On page 1 the Previous button is disabled, so its target of page 0 is never requested.
    addButton(QStringLiteral("← Previous"), page_ - 1, page_ > 1, false, QStringLiteral("previousPage"));
    // `shown` holds the last page number drawn, so a gap greater than one gets an ellipsis. E.g.
    // 10 pages on page 5 give 1 … 3 4 5 6 7 … 10, and page 4 gives 1 2 3 4 5 6 … 10.
    int shown = 0;
    for (int n = 1; n <= pages; ++n) {
        const bool near = std::abs(n - page_) <= kPagesAroundCurrent;
        if (n == 1 || n == pages || near) {
            if (shown && n - shown > 1)
                row->addWidget(plainLabel(QStringLiteral("…"), pager));
            addButton(QString::number(n), n, true, n == page_, QStringLiteral("page%1").arg(n));
            shown = n;
        }
    }
    // Next is disabled on the last page.
    addButton(QStringLiteral("Next →"), page_ + 1, page_ < pages, false, QStringLiteral("nextPage"));
    row->addStretch(1);
}

QWidget* FeedTestListView::makeEntry(const owntests::TestRecord& test, const Detail& detail, Section section,
                                     const std::vector<std::pair<QString, std::function<void()>>>& actions,
                                     QWidget* parent)
{
    const SectionInfo& s = sectionInfo(section);
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("feedTestEntry"));
    // Labels inside the card are made transparent and borderless so the card's border shows only
    // around the card.
    card->setStyleSheet(QStringLiteral("#feedTestEntry { background: white; border: 1px solid %1; border-radius: 10px; }"
                                       "#feedTestEntry QLabel { background: transparent; border: none; }")
                            .arg(QLatin1String(theme::kLine)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    QLabel* title = plainLabel(test.title, card);
    title->setObjectName(QStringLiteral("feedTestTitle"));
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(theme::kText)));
    text->addWidget(title);
    QLabel* line = plainLabel(detail.line, card);
    line->setObjectName(QStringLiteral("feedTestDetail"));
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(theme::kMuted)));
    text->addWidget(line);
    // The tag label is added only when the detail has a tag.
    if (detail.tag) {
        QLabel* tag = plainLabel(*detail.tag, card);
        tag->setObjectName(QStringLiteral("feedTestTag"));
        tag->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px; padding: 1px 8px;")
                               .arg(s.ink, s.soft));
        // A Maximum width keeps the tag no wider than its text instead of spanning the card.
        tag->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        text->addWidget(tag, 0, Qt::AlignLeft);
    }
    row->addLayout(text, 1);
    for (const auto& [label, action] : actions) {
        // "&" would make the next letter a shortcut; the label is shown as written.
        QPushButton* b = theme::makePrimaryButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), section, card);
        b->setObjectName(QStringLiteral("feedTestAction"));
        // Every button carries the test title as its description, so buttons with the same label
        // can be told apart by assistive tools.
        b->setAccessibleDescription(test.title);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The card is the connection's context, so the action is disconnected when the card is
        // destroyed.
        QObject::connect(b, &QPushButton::clicked, card, action);
        row->addWidget(b, 0, Qt::AlignVCenter);
    }
    return card;
}

} // namespace lekhora::feed::ui
