/*
 * Builds the home page inside a scroll area: a centred hero of logo, title and tagline above a
 * grid of section cards. buildCards recreates the cards from the fixed kCards table, skips any
 * section the content feed hides, and runs again each time the feed reports a change. layoutCards
 * puts the cards in two or three columns by width, and resizeEvent calls it so the grid reflows.
 * columns_ remembers the current count, so cards are only moved when that count changes.
 */
#include "shell/ui/homescreen.h"

#include "shell/contentfeed.h"
#include "shell/ui/icons.h"
#include "shell/ui/sectioncard.h"
#include "shell/ui/theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lekhora::shell {

namespace {

// One home card: its section, the address it opens and its description line.
struct CardText {
    Section section;
    const char* address;
    const char* text;
};

const CardText kCards[] = {
    {Section::Learn, "/learn", "Step-by-step lessons with finger guidance, Hindi (Kruti Dev) and English."},
    {Section::Exam, "/exams", "The exact pattern of a specific government exam board."},
    {Section::Steno, "/stenography", "Shorthand dictation and transcription practice, English and Hindi."},
    {Section::Efficiency, "/efficiency", "Document and spreadsheet formatting tests, scored by the same rules as the website."},
    {Section::Results, "/results", "Every saved attempt on this computer, with speed, accuracy and pass/fail."},
};

// Caps the card grid's width; layoutCards also clamps the available width to it when choosing
// columns.
constexpr int kMaxContentWidth = 1040;

} // namespace

HomeScreen::HomeScreen(const ScreenContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    setObjectName(QStringLiteral("homeScreen"));
    auto* scroll = theme::makeScrollArea(this);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 28, 32, 32);
    column->setSpacing(20);

    // Hero
    auto* hero = new QWidget(page);
    auto* heroRow = new QVBoxLayout(hero);
    heroRow->setSpacing(6);
    auto* logo = new QLabel(hero);
    logo->setObjectName(QStringLiteral("heroLogo"));
    // Rendered at twice the density, so the 88-pixel logo stays sharp on high-density screens.
    logo->setPixmap(logoPixmap(88, 2.0));
    logo->setAccessibleName(QStringLiteral("Vidhara"));
    logo->setToolTip(QStringLiteral("Vidhara"));
    logo->setAlignment(Qt::AlignHCenter);
    auto* title = new QLabel(QStringLiteral("VIDHARA"), hero);
    title->setObjectName(QStringLiteral("heroTitle"));
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() * 2.2);
    tf.setLetterSpacing(QFont::PercentageSpacing, 110);
    title->setFont(tf);
    title->setAlignment(Qt::AlignHCenter);
    // The title takes the home section's ink colour.
    title->setStyleSheet(QStringLiteral("color: %1;").arg(sectionInfo(Section::Home).ink));
    auto* line = new QLabel(QStringLiteral("Lekhora — typing, stenography and efficiency practice. Works fully offline."), hero);
    line->setObjectName(QStringLiteral("heroLine"));
    line->setAlignment(Qt::AlignHCenter);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(theme::kMuted)));
    heroRow->addWidget(logo);
    heroRow->addWidget(title);
    heroRow->addWidget(line);
    column->addWidget(hero);

    grid_ = new QWidget(page);
    grid_->setObjectName(QStringLiteral("homeCards"));
    grid_->setMaximumWidth(kMaxContentWidth);
    grid_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(16);
    // With a maximum width and centred placement, the grid stops growing past 1040 pixels on wide
    // windows.
    column->addWidget(grid_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(page);

    buildCards();
    // Subscribes only when a feed exists; without one, every card in kCards is shown.
    if (context_.services.feed)
        connect(context_.services.feed, &ContentFeed::changed, this, &HomeScreen::buildCards);
}

void HomeScreen::buildCards()
{
    // Old cards are deleted before the rebuild, so a feed change never leaves duplicates.
    for (SectionCard* card : std::as_const(cards_))
        delete card;
    cards_.clear();
    ContentFeed* feed = context_.services.feed;
    for (const CardText& c : kCards) {
        const SectionInfo& info = sectionInfo(c.section);
        // A card is dropped only when a feed exists and reports the key "section:" + the section's
        // name as not visible.
        if (feed && !feed->isVisible(QStringLiteral("section:") + info.name))
            continue;
        auto* card = new SectionCard(c.section, QString::fromUtf8(c.text), grid_);
        const QString address = QString::fromLatin1(c.address);
        connect(card, &SectionCard::activated, this, [this, address] { context_.router.navigate(address); });
        cards_.append(card);
    }
    // Resetting the cached count makes layoutCards place the new cards even when the column count
    // is unchanged.
    columns_ = 0;
    layoutCards();
    if (!cards_.isEmpty())
        setFocusProxy(cards_.first());
}

void HomeScreen::layoutCards()
{
    // 64 covers the page's 32-pixel left and right margins. A width of 1000 gives 936, so 3
    // columns. A width of 900 gives 836, so 2 columns.
    const int available = std::min(width() - 64, kMaxContentWidth);
    const int columns = available >= 900 ? 3 : 2;
    if (columns == columns_)
        return;
    columns_ = columns;
    // Cards are taken out and re-added at row i / columns, column i % columns. With five cards in
    // three columns, the last two go to row 1, columns 0 and 1.
    for (SectionCard* card : std::as_const(cards_))
        gridLayout_->removeWidget(card);
    for (int i = 0; i < cards_.size(); ++i)
        gridLayout_->addWidget(cards_[i], i / columns, i % columns);
    // All three possible columns are set. An unused third column gets stretch 0, so two columns
    // share the width evenly.
    for (int c = 0; c < 3; ++c)
        gridLayout_->setColumnStretch(c, c < columns ? 1 : 0);
}

void HomeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Most resizes return early in layoutCards; cards move only when the width crosses the
    // three-column threshold.
    layoutCards();
}

} // namespace lekhora::shell
