/*
 * Builds the efficiency hub page and keeps it in step with the content feed. The constructor lays
 * out a fixed header (back link, title, subtitle) in a width-capped column, then calls rebuild.
 * rebuild asks buildBuiltInHubModel for the visible sections and recreates a heading for each
 * section, a heading for each group and a grid of PaperCards for each group. grids_ and gridCards_
 * are kept index-aligned, so layoutGrids can re-place the cards when a resize changes the column
 * count.
 */
#include "efficiency/papers/ui/efficiencyhubscreen.h"

#include "efficiency/papers/ui/papercard.h"
#include "shell/contentfeed.h"
#include "shell/ui/theme.h"
#include "widgets/layouts.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lekhora::efficiency::ui {

namespace {

// Caps the content column, and also caps the width layoutGrids uses to choose the column count.
constexpr int kMaxContentWidth = 1040;

// A bold label with its font scaled from the default size and its colour set through a style
// sheet.
QLabel* heading(const QString& text, double scale, QWidget* parent, const QString& colour)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return label;
}

} // namespace

EfficiencyHubScreen::EfficiencyHubScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("efficiencyHub"));
    auto* scroll = shell::theme::makeScrollArea(this);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 20, 32, 32);
    column->setSpacing(8);

    auto* content = new QWidget(page);
    content->setMaximumWidth(kMaxContentWidth);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(8);

    auto* back = shell::theme::makeLinkButton(QStringLiteral("← Back"), shell::Section::Efficiency, content);
    back->setObjectName(QStringLiteral("hubBack"));
    back->setToolTip(QStringLiteral("Back to the home screen"));
    // The back route is read when the button is clicked, so it follows the model from the latest
    // rebuild.
    connect(back, &QPushButton::clicked, this, [this] { context_.router.navigate(model_.backRoute); });
    auto* backRow = new QHBoxLayout;
    backRow->addWidget(back);
    backRow->addStretch(1);
    contentLayout->addLayout(backRow);

    auto* title = shell::theme::makeTitle(QStringLiteral("Word / Excel Efficiency"), content);
    title->setObjectName(QStringLiteral("hubTitle"));
    contentLayout->addWidget(title);
    auto* subtitle = shell::theme::makeSubtitle(
        QStringLiteral("Document and spreadsheet formatting tests, graded by the same rules the website uses."), content);
    subtitle->setObjectName(QStringLiteral("hubSubtitle"));
    contentLayout->addWidget(subtitle);

    sections_ = new QWidget(content);
    sectionsLayout_ = new QVBoxLayout(sections_);
    sectionsLayout_->setContentsMargins(0, 8, 0, 0);
    sectionsLayout_->setSpacing(6);
    contentLayout->addWidget(sections_);

    // The content grows with the window up to its maximum width and stays centred beyond it.
    auto* centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(content, 1);
    centred->addStretch(0);
    column->addLayout(centred);
    column->addStretch(1);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    scroll->setWidget(page);

    // The first build runs here. Without a feed nothing triggers later rebuilds, and every key
    // counts as visible.
    rebuild();
    if (context_.services.feed)
        connect(context_.services.feed, &shell::ContentFeed::changed, this, &EfficiencyHubScreen::rebuild);
}

void EfficiencyHubScreen::rebuild()
{
    shell::ContentFeed* feed = context_.services.feed;
    model_ = buildBuiltInHubModel([feed](const QString& key) { return !feed || feed->isVisible(key); });

    // The bookkeeping lists are emptied together with the layout, so they never hold cards from an
    // earlier build.
    widgets::clearLayout(sectionsLayout_);
    cards_.clear();
    grids_.clear();
    gridCards_.clear();

    const shell::SectionInfo& info = shell::sectionInfo(shell::Section::Efficiency);
    for (const HubSection& section : model_.sections) {
        auto* box = new QWidget(sections_);
        box->setObjectName(section.kind == PaperKind::Word ? QStringLiteral("wordSection") : QStringLiteral("excelSection"));
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 14, 0, 0);
        boxLayout->setSpacing(8);
        QLabel* sectionHeading = heading(section.heading, 1.35, box, info.ink);
        sectionHeading->setObjectName(QStringLiteral("sectionHeading"));
        boxLayout->addWidget(sectionHeading);
        for (const HubGroup& group : section.groups) {
            QLabel* groupHeading = heading(group.heading, 1.05, box, QString::fromLatin1(shell::theme::kMuted));
            groupHeading->setObjectName(QStringLiteral("groupHeading"));
            boxLayout->addWidget(groupHeading);
            auto* gridHost = new QWidget(box);
            auto* grid = new QGridLayout(gridHost);
            grid->setContentsMargins(0, 0, 0, 6);
            grid->setSpacing(12);
            QList<PaperCard*> inGrid;
            for (const HubEntry& entry : group.entries) {
                auto* card = new PaperCard(entry.title, entry.detail, entry.route, gridHost);
                // The slug property lets callers find a card by slug.
                card->setProperty("slug", entry.slug);
                // The route is captured by value because rebuild replaces model_ and its entries.
                connect(card, &PaperCard::activated, this, [this, route = entry.route] { context_.router.navigate(route); });
                inGrid.append(card);
                cards_.append(card);
            }
            grids_.append(grid);
            gridCards_.append(inGrid);
            boxLayout->addWidget(gridHost);
        }
        sectionsLayout_->addWidget(box);
    }
    // Forced because columns_ may already equal the new count while the new grids are still empty.
    layoutGrids(true);
    if (!cards_.isEmpty())
        setFocusProxy(cards_.first());
}

void EfficiencyHubScreen::layoutGrids(bool force)
{
    // The 64 matches the page's 32-pixel left and right margins. A 1000-wide window leaves 936 and
    // gives 4 columns; 700 leaves 636 and gives 3; 600 leaves 536 and gives 2.
    const int available = std::min(width() - 64, kMaxContentWidth);
    const int columns = available >= 900 ? 4 : available >= 620 ? 3 : 2;
    if (columns == columns_ && !force)
        return;
    columns_ = columns;
    for (int g = 0; g < grids_.size(); ++g) {
        QGridLayout* grid = grids_[g];
        // Every card is removed before any is re-added, so the new cells never collide with old
        // ones.
        for (PaperCard* card : std::as_const(gridCards_[g]))
            grid->removeWidget(card);
        for (int i = 0; i < gridCards_[g].size(); ++i)
            grid->addWidget(gridCards_[g][i], i / columns, i % columns);
        // Covers all four possible columns: the unused ones get stretch 0, so the cards share the
        // width only among the columns in use.
        for (int c = 0; c < 4; ++c)
            grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

void EfficiencyHubScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Not forced, so the grids are re-laid only when the column count changes.
    layoutGrids(false);
}

} // namespace lekhora::efficiency::ui
