/*
 * Builds the two clickable cards of the exam simulator's board list on top of LinkCard. Each
 * constructor sets accessibility text, lays out named labels, calls passClicksThrough and then
 * applyStyle. applyStyle writes a stylesheet whose selectors are scoped by the widget's object
 * name. It reads isLit() each time it runs to choose the border width and colours. BoardCard
 * copies its board's colours into members, so it can restyle without the Board.
 */
#include "typing/ui/boardcard.h"

#include "shell/section.h"
#include "shell/ui/theme.h"
#include "typing/board.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

BoardCard::BoardCard(const Board& board, QWidget* parent)
    : LinkCard(parent), slug_(board.slug), tone_(board.tone), toneDark_(board.toneDark)
{
    // The slug in the object name makes the `#boardCard-<slug>` selectors in applyStyle match only
    // this card.
    setObjectName(QStringLiteral("boardCard-") + board.slug);
    setAccessibleName(board.name);
    setAccessibleDescription(board.fullName);
    setToolTip(board.fullName);
    setMinimumHeight(96);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* tagRow = new QHBoxLayout;
    tagRow->setContentsMargins(0, 0, 0, 0);
    auto* badge = new QLabel(board.badge, this);
    badge->setObjectName(QStringLiteral("boardBadge"));
    QFont bf = badge->font();
    bf.setBold(true);
    // The badge is drawn bold, at 85% of the label's usual size, with letter spacing widened to
    // 106%.
    bf.setPointSizeF(bf.pointSizeF() * 0.85);
    bf.setLetterSpacing(QFont::PercentageSpacing, 106);
    badge->setFont(bf);
    tagRow->addWidget(badge);
    tagRow->addStretch(1);
    auto* arrow = new QLabel(QStringLiteral("→"), this);
    arrow->setObjectName(QStringLiteral("boardArrow"));
    tagRow->addWidget(arrow);
    column->addLayout(tagRow);
    auto* name = new QLabel(board.name, this);
    name->setObjectName(QStringLiteral("boardName"));
    QFont nf = name->font();
    nf.setBold(true);
    nf.setPointSizeF(nf.pointSizeF() * 1.08);
    name->setFont(nf);
    name->setWordWrap(true);
    // Stretch 1 with top alignment keeps the name just under the tag row when the card is taller
    // than its contents, given the minimum height of 96.
    column->addWidget(name, 1, Qt::AlignTop);
    passClicksThrough();
    applyStyle();
}

void BoardCard::applyStyle()
{
    // When lit, the border is 2px in toneDark_ and the arrow uses toneDark_. When not lit, the
    // border is 1px in tone_ and the arrow is slate.
    const bool lit = isLit();
    // %4 fills both the border colour and the badge background, so the badge switches to the dark
    // tone together with the border.
    setStyleSheet(QStringLiteral("#%1 { background: %2; border: %3px solid %4; border-radius: 12px; }"
                                 "#%1 QLabel { background: transparent; border: none; }"
                                 "#%1 #boardBadge { background: %4; color: white; border-radius: 6px; "
                                 "padding: 3px 9px; }"
                                 "#%1 #boardName { color: %5; }"
                                 "#%1 #boardArrow { color: %6; font-weight: 700; }")
                      .arg(objectName(), QString::fromLatin1(shell::theme::kSurface),
                           lit ? QStringLiteral("2") : QStringLiteral("1"), lit ? toneDark_ : tone_,
                           QString::fromLatin1(shell::theme::kText), lit ? toneDark_ : QString::fromLatin1(shell::palette::kSlate300)));
}

// The object name is fixed, so the stylesheet's `#ownTestBanner` selectors match any banner.
OwnTestBanner::OwnTestBanner(QWidget* parent) : LinkCard(parent)
{
    setObjectName(QStringLiteral("ownTestBanner"));
    const QString title = QStringLiteral("Practise your own test");
    const QString text = QStringLiteral(
        "Paste a passage from your class, a book or a past paper and type it on the real exam screen.");
    setAccessibleName(title);
    setAccessibleDescription(text);
    setToolTip(QStringLiteral("Open your own tests"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 14, 18, 14);
    row->setSpacing(14);
    auto* sign = new QLabel(QStringLiteral("⇪"), this);
    sign->setObjectName(QStringLiteral("bannerSign"));
    QFont sf = sign->font();
    sf.setPointSizeF(sf.pointSizeF() * 2.0);
    sf.setBold(true);
    sign->setFont(sf);
    sign->setAlignment(Qt::AlignCenter);
    sign->setFixedWidth(44);
    row->addWidget(sign);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("bannerTitle"));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.1);
    heading->setFont(hf);
    auto* line = new QLabel(text, this);
    line->setObjectName(QStringLiteral("bannerText"));
    line->setWordWrap(true);
    texts->addWidget(heading);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    auto* open = new QLabel(QStringLiteral("Open →"), this);
    open->setObjectName(QStringLiteral("bannerOpen"));
    row->addWidget(open, 0, Qt::AlignVCenter);
    passClicksThrough();
    applyStyle();
}

void OwnTestBanner::applyStyle()
{
    // All the banner colours come from the Exam section, so the banner matches the other parts of
    // that section.
    const shell::SectionInfo& s = shell::sectionInfo(shell::Section::Exam);
    const bool lit = isLit();
    // The accent (%4) colours the sign's background and the "Open →" text. The border uses the
    // accent when lit and the section's border colour when not.
    setStyleSheet(QStringLiteral("#ownTestBanner { background: %1; border: %2px solid %3; border-radius: 12px; }"
                                 "#ownTestBanner QLabel { background: transparent; border: none; }"
                                 "#ownTestBanner #bannerSign { color: white; background: %4; border-radius: 10px; "
                                 "padding: 4px; }"
                                 "#ownTestBanner #bannerTitle { color: %5; }"
                                 "#ownTestBanner #bannerText { color: %6; }"
                                 "#ownTestBanner #bannerOpen { color: %4; font-weight: 600; }")
                      .arg(s.soft, lit ? QStringLiteral("2") : QStringLiteral("1"), lit ? s.accent : s.border,
                           s.accent, s.ink, QString::fromLatin1(shell::theme::kMuted)));
}

} // namespace lekhora::typing::ui
