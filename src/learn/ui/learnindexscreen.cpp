/*
 * Shows the learn index: a back link, a title, a row of course cards and a row of weak-spot drill
 * links inside a scroll area. buildCards fills the card row at construction and again each time
 * the content feed reports a change. A card appears only while the feed leaves its
 * "learn:<course>" key visible, or in every case when there is no feed. Every card and link
 * navigates through the router in the screen context.
 */
#include "learn/ui/learnindexscreen.h"

#include "learn/coursesource.h"
#include "learn/ui/coursecard.h"
#include "shell/contentfeed.h"
#include "shell/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lekhora::learn::ui {
namespace {

// Holds a reference to the course id, so the ids it binds must outlive the array; buildCards uses
// the array only within its own call.
struct CourseText {
    const QString& course;
    const char* heading;
    const char* text;
};

} // namespace

LearnIndexScreen::LearnIndexScreen(const shell::ScreenContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("learnIndex"));
    auto* scroll = shell::theme::makeScrollArea(this);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 24, 32, 32);
    column->setSpacing(10);
    QPushButton* back = shell::theme::makeBackLink(shell::Section::Learn, QStringLiteral("Back to the home screen"), page);
    connect(back, &QPushButton::clicked, this, [this] { context_.router.navigate(QStringLiteral("/")); });
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addWidget(shell::theme::makeTitle(QStringLiteral("Learn Typing"), page));
    column->addWidget(shell::theme::makeSubtitle(
        QStringLiteral("Step-by-step lessons with finger guidance -- Read Instructions, Learn Keys, Practice Words, "
                       "then Paragraphs."),
        page));
    column->addSpacing(12);

    // The cards get their own container, capped at 900 pixels wide, so buildCards can empty and
    // refill cardRow_ without touching the rest of the page.
    cardArea_ = new QWidget(page);
    cardArea_->setMaximumWidth(900);
    cardRow_ = new QHBoxLayout(cardArea_);
    cardRow_->setContentsMargins(0, 0, 0, 0);
    cardRow_->setSpacing(16);
    column->addWidget(cardArea_);
    column->addWidget(makeWeakSpotLinks(page));
    column->addStretch(1);
    scroll->setWidget(page);

    buildCards();
    // Without a feed the cards are built once and the visibility check in buildCards is skipped.
    if (context_.services.feed)
        connect(context_.services.feed, &shell::ContentFeed::changed, this, &LearnIndexScreen::buildCards);
}

// "Practise my weak spots": a drill per course made from the student's own mistakes.
QWidget* LearnIndexScreen::makeWeakSpotLinks(QWidget* parent)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("weakSpotLinks"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 8, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("Practise my weak spots:"), bar));
    // The links are built once here and do not consult the feed, so both courses keep a weak-spot
    // link even while a course card is hidden.
    for (const auto& [course, label] : {std::pair{courseKrutiDev, QStringLiteral("Hindi — Kruti Dev")},
                                        std::pair{courseEnglish, QStringLiteral("English")}}) {
        QPushButton* link = shell::theme::makeLinkButton(label, shell::Section::Learn, bar);
        link->setObjectName(QStringLiteral("weakSpots-") + course);
        link->setToolTip(QStringLiteral("A drill made from the words and keys you miss most"));
        const QString address = QStringLiteral("/learn/") + course + QStringLiteral("/weak-spots");
        connect(link, &QPushButton::clicked, this, [this, address] { context_.router.navigate(address); });
        row->addWidget(link);
    }
    row->addStretch(1);
    return bar;
}

void LearnIndexScreen::buildCards()
{
    // Old cards are deleted before the list is cleared, so a rebuild after a feed change does not
    // add a second set of cards to cardRow_.
    for (CourseCard* card : std::as_const(cards_))
        delete card;
    cards_.clear();
    const CourseText courses[] = {
        {courseKrutiDev, "Hindi — Kruti Dev",
         "The legacy font/layout most RSMSSB and other government Hindi typing exams use."},
        {courseEnglish, "English", "Home-row-first English typing, from the same keyboard everyone already has."},
    };
    shell::ContentFeed* feed = context_.services.feed;
    for (const CourseText& c : courses) {
        if (feed && !feed->isVisible(QStringLiteral("learn:") + c.course))
            continue;
        auto* card = new CourseCard(c.course, QString::fromUtf8(c.heading), QString::fromUtf8(c.text), cardArea_);
        const QString address = QStringLiteral("/learn/") + c.course;
        connect(card, &CourseCard::activated, this, [this, address] { context_.router.navigate(address); });
        cardRow_->addWidget(card, 1);
        cards_.append(card);
    }
    // Focus given to the screen goes to the first card shown; when every course is hidden, no new
    // focus proxy is set here.
    if (!cards_.isEmpty())
        setFocusProxy(cards_.first());
}

} // namespace lekhora::learn::ui
