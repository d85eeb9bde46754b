/*
 * Builds the body shared by the board pages: a rules panel that is either a folding toggle or a
 * fixed heading, and the page body that stacks the language switch, that panel, an empty start
 * column and the feed slot, in that order. The rules panel keeps copies of its title and lines so
 * callers can read them back, and rebuilds only the bullet rows when the lines change, leaving
 * added sections in place. A folding panel's open state lives in the toggle's checked state;
 * setOpen and the toggled signal feed each other, so either path ends with the arrow and the
 * body's visibility in step. BoardPageBody itself only forwards the switch's buttons, signal and
 * shown language.
 */
#include "typing/ui/boardpagebody.h"

#include "shell/ui/languageswitch.h"
#include "shell/ui/theme.h"
#include "widgets/layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

constexpr int kPanelMarginX = 14;
constexpr int kPanelMarginY = 10;
// Shared by the bullet row, the body column and both inner layouts, so instruction lines and added
// sections are spaced alike.
constexpr int kLineSpacing = 8;
constexpr int kBodyRowSpacing = 12;  // the switch, the panel, the start column and the feed

// One instruction line after a bullet in the board's colour.
QWidget* bulletLine(const QString& line, const QString& tone, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kLineSpacing);
    auto* bullet = new QLabel(QStringLiteral("•"), row);
    // The tone goes into the style sheet as given, so it has to be a colour that Qt style sheets
    // accept.
    bullet->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(tone));
    // AlignTop keeps the bullet beside the first line when the text wraps onto several lines.
    rowLayout->addWidget(bullet, 0, Qt::AlignTop);
    auto* text = new QLabel(line, row);
    text->setObjectName(QStringLiteral("instructionLine"));
    // Plain text, so an instruction containing '<' or '&' is shown as written rather than read as
    // rich text.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stretch 1 gives the text all the width the bullet leaves, so word wrap follows the row's
    // width.
    rowLayout->addWidget(text, 1);
    return row;
}

} // namespace

BoardRulesPanel::BoardRulesPanel(Title kind, const QString& tone, const QString& toneDark, QWidget* parent)
    : QFrame(parent), tone_(tone)
{
    setObjectName(QStringLiteral("rulesPanel"));
    // The object-name selector limits the frame rule to the panel itself, and the QLabel rule
    // keeps the labels inside from taking on the frame's background and border.
    setStyleSheet(QStringLiteral("#rulesPanel { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                 "#rulesPanel QLabel { background: transparent; border: none; color: %3; }")
                      .arg(QLatin1String(shell::theme::kSurface), QLatin1String(shell::theme::kLine),
                           QLatin1String(shell::theme::kText)));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPanelMarginX, kPanelMarginY, kPanelMarginX, kPanelMarginY);
    column->setSpacing(6);
    if (kind == Title::Folding) {
        toggle_ = new QToolButton(this);
        toggle_->setObjectName(QStringLiteral("rulesToggle"));
        toggle_->setCheckable(true);
        toggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Starts closed: unchecked with a right arrow, which matches the hidden body set further
        // down.
        toggle_->setArrowType(Qt::RightArrow);
        toggle_->setCursor(Qt::PointingHandCursor);
        toggle_->setToolTip(QStringLiteral("Show or hide the exam pattern and rules"));
        // Expanding makes the whole row width clickable, not just the text.
        toggle_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        toggle_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; font-weight: 600; "
                                              "color: %1; text-align: left; padding: 4px 0; }"
                                              "QToolButton:focus { color: %2; text-decoration: underline; }")
                                   .arg(QLatin1String(shell::theme::kText), toneDark));
        // A click flips the checked state, and toggled then runs setOpen, which turns the arrow
        // and shows or hides the body.
        connect(toggle_, &QToolButton::toggled, this, &BoardRulesPanel::setOpen);
        column->addWidget(toggle_);
    } else {
        heading_ = new QLabel(this);
        heading_->setObjectName(QStringLiteral("rulesTitle"));
        heading_->setTextFormat(Qt::PlainText);
        heading_->setWordWrap(true);
        QFont font = heading_->font();
        font.setBold(true);
        heading_->setFont(font);
        column->addWidget(heading_);
    }
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("rulesBody"));
    auto* bodyLayout = new QVBoxLayout(body_);
    // The folding body gets a 6 px left inset; a heading's body lines up with the heading's left
    // edge.
    bodyLayout->setContentsMargins(kind == Title::Folding ? 6 : 0, 2, 4, 6);
    bodyLayout->setSpacing(kLineSpacing);
    // Lines and sections live in separate layouts so setLines can empty the first without touching
    // sections added by the page.
    linesLayout_ = new QVBoxLayout;
    linesLayout_->setContentsMargins(0, 0, 0, 0);
    linesLayout_->setSpacing(kLineSpacing);
    bodyLayout->addLayout(linesLayout_);
    sections_ = new QVBoxLayout;
    sections_->setContentsMargins(0, 0, 0, 0);
    sections_->setSpacing(kLineSpacing);
    bodyLayout->addLayout(sections_);
    // A heading panel's body is visible from the start; a folding panel's body stays hidden until
    // setOpen(true).
    body_->setVisible(kind == Title::Heading);
    column->addWidget(body_);
}

void BoardRulesPanel::setTitle(const QString& title)
{
    title_ = title;
    if (toggle_) {
        QString shown = title;
        // The ampersand is doubled so a title such as "… pattern & rules" shows the '&' rather
        // than turning the next letter into a mnemonic.
        toggle_->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));  // no mnemonic
    } else {
        // The heading is a plain-text label, so the title needs no escaping here.
        heading_->setText(title);
    }
}

void BoardRulesPanel::setLines(const QStringList& lines)
{
    lines_ = lines;
    // The rows from the previous call go through widgets::clearLayout before the new ones are
    // built, so a second call replaces the lines instead of adding to them.
    widgets::clearLayout(linesLayout_);
    for (const QString& line : lines) {
        QWidget* row = bulletLine(line, tone_, body_);
        linesLayout_->addWidget(row);
        // The explicit show covers rows built while the body is already visible.
        row->show();
    }
}

void BoardRulesPanel::addSection(QWidget* section)
{
    // Reparenting to the body puts the section under the same visibility as the lines, so folding
    // the panel hides it too.
    section->setParent(body_);
    sections_->addWidget(section);
}

bool BoardRulesPanel::isOpen() const
{
    // A heading panel has no toggle and always counts as open.
    return toggle_ ? toggle_->isChecked() : true;
}

void BoardRulesPanel::setOpen(bool open)
{
    // On a heading panel this does nothing and the body stays shown.
    if (!toggle_)
        return;
    // The comparison ends the round trip: setOpen(true) on a closed panel checks the toggle,
    // toggled re-enters with equal states, updates arrow and body, and the outer call then applies
    // the same values again.
    if (toggle_->isChecked() != open)
        toggle_->setChecked(open);  // comes back here through toggled
    toggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    body_->setVisible(open);
}

QWidget* BoardRulesPanel::focusTarget() const
{
    // nullptr for a heading panel, which has nothing to focus.
    return toggle_;
}

BoardPageBody::BoardPageBody(const BoardPageLook& look, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("boardPageBody"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kBodyRowSpacing);

    languageSwitch_ = new shell::LanguageSwitch(look.tone, look.englishToolTip, look.hindiToolTip, this);
    // Signal to signal: a choice on the switch is passed on unchanged as this body's
    // languageChosen.
    connect(languageSwitch_, &shell::LanguageSwitch::chosen, this, &BoardPageBody::languageChosen);
    column->addWidget(languageSwitch_);

    // The panel's kind comes from look.rulesTitle, which defaults to Folding.
    rules_ = new BoardRulesPanel(look.rulesTitle, look.tone, look.toneDark, this);
    column->addWidget(rules_);

    // Left empty here; the page fills it after construction, and its place between the rules and
    // the feed is fixed by the order of adding.
    start_ = new QVBoxLayout;
    start_->setContentsMargins(0, 0, 0, 0);
    start_->setSpacing(kBodyRowSpacing);
    column->addLayout(start_);

    // The slot adds its holder to the column in its own constructor, so it is created last to sit
    // below the start column; the slot object is owned here while its holder is a Qt child of this
    // widget.
    feedSlot_ = std::make_unique<BoardFeedSlot>(this, column);
}

QPushButton* BoardPageBody::englishButton() const
{
    return languageSwitch_->englishButton();
}

QPushButton* BoardPageBody::hindiButton() const
{
    return languageSwitch_->hindiButton();
}

void BoardPageBody::showLanguage(const QString& language)
{
    languageSwitch_->showLanguage(language);
}

} // namespace lekhora::typing::ui
