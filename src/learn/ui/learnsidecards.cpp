/*
 * Builds the side-column cards of the learn screen from plain Qt widgets styled through theme
 * stylesheets. LiveFiguresCard shows three large numbers above their captions and is refreshed
 * through setFigures. CompletedCard picks its message and visible buttons from a Place and
 * re-emits its button clicks as nextItem and nextStep, and RestartCard forwards its one button's
 * click as restart. The cards keep no state beyond their child widgets, whose text the accessors
 * read back.
 */
#include "learn/ui/learnsidecards.h"

#include "widgets/sidecard.h"
#include "shell/section.h"
#include "shell/ui/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::learn::ui {

using widgets::styleSideCard;
namespace {

// Each value label starts as a bare '0', bold and centred, at 1.6 times the inherited point size,
// so 10 pt becomes 16 pt.
QLabel* figureValue(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(QStringLiteral("0"), parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.6);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @violet800;")));
    return label;
}

QLabel* figureName(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @muted;")));
    return label;
}

// Outline style for secondary buttons: a 1px border that becomes a 2px accent border on focus, and
// a subtle fill on hover.
QPushButton* outlineButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { border: 1px solid @border; border-radius: 8px; padding: 6px 12px;"
                                    " background: @surface; color: @text; font-weight: 600; }"
                                    "QPushButton:hover { background: @subtle; }"
                                    "QPushButton:focus { border: 2px solid @violet600; }")));
    return b;
}

} // namespace

LiveFiguresCard::LiveFiguresCard(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("liveFigures"));
    styleSideCard(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    wpm_ = figureValue(this, QStringLiteral("wpmValue"));
    accuracy_ = figureValue(this, QStringLiteral("accuracyValue"));
    errors_ = figureValue(this, QStringLiteral("errorsValue"));
    // Values fill row 0 and captions row 1 of the same columns, so each caption sits centred under
    // its number.
    grid->addWidget(wpm_, 0, 0);
    grid->addWidget(accuracy_, 0, 1);
    grid->addWidget(errors_, 0, 2);
    grid->addWidget(figureName(this, QStringLiteral("WPM")), 1, 0);
    grid->addWidget(figureName(this, QStringLiteral("Accuracy")), 1, 1);
    grid->addWidget(figureName(this, QStringLiteral("Errors")), 1, 2);
    setToolTip(QStringLiteral("Words per minute (five characters a word), accuracy and errors of this item so far"));
    // Applying default statistics gives the accuracy label its % sign from the start, since
    // figureValue writes only '0'.
    setFigures(ItemStatistics{});
}

void LiveFiguresCard::setFigures(const ItemStatistics& figures)
{
    wpm_->setText(QString::number(figures.wpm));
    // Only accuracy gets a unit: 97 shows as '97%', while WPM and errors are bare numbers.
    accuracy_->setText(QString::number(figures.accuracy) + QLatin1Char('%'));
    errors_->setText(QString::number(figures.errors));
}

QString LiveFiguresCard::wpmText() const { return wpm_->text(); }
QString LiveFiguresCard::accuracyText() const { return accuracy_->text(); }
QString LiveFiguresCard::errorsText() const { return errors_->text(); }

CompletedCard::CompletedCard(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("completedCard"));
    // Overrides the default white card with the green pair, background first and border second.
    styleSideCard(this, QString::fromLatin1(shell::palette::kGreen50), QString::fromLatin1(shell::palette::kGreen300));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("completedText"));
    text_->setWordWrap(true);
    text_->setStyleSheet(shell::theme::sheet(QStringLiteral("color: @green800; font-weight: 600;")));
    column->addWidget(text_);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    next_ = shell::theme::makePrimaryButton(QStringLiteral("Next →"), shell::Section::Learn, this);
    next_->setObjectName(QStringLiteral("completedNext"));
    next_->setToolTip(QStringLiteral("Go on to the next item (Alt+Right)"));
    nextStep_ = outlineButton(QStringLiteral("Next Step →"), this);
    nextStep_->setObjectName(QStringLiteral("completedNextStep"));
    nextStep_->setToolTip(QStringLiteral("Go on to the following step"));
    row->addWidget(next_);
    row->addWidget(nextStep_);
    row->addStretch(1);
    column->addLayout(row);
    // Clicks are re-emitted as the card's own signals, so listeners need not reach into its
    // buttons.
    connect(next_, &QPushButton::clicked, this, &CompletedCard::nextItem);
    connect(nextStep_, &QPushButton::clicked, this, &CompletedCard::nextStep);
}

// 'Next →' shows only for HasLater, while 'Next Step →' follows the caller's flag whatever the
// place. For example, LastParagraph with offerNextStep false hides both buttons.
void CompletedCard::setPlace(Place place, bool offerNextStep)
{
    QString message;
    switch (place) {
    case Place::HasLater: message = QStringLiteral("Try the next one, or move on when you're ready."); break;
    case Place::LastLessonOrWordSet: message = QStringLiteral("That's the last one in this step."); break;
    case Place::LastParagraph: message = QStringLiteral("That's the last paragraph -- well done."); break;
    }
    // message() returns this whole string, prefix included.
    text_->setText(QStringLiteral("✓ Completed. ") + message);
    next_->setVisible(place == Place::HasLater);
    nextStep_->setVisible(offerNextStep);
}

QString CompletedCard::message() const
{
    return text_->text();
}

RestartCard::RestartCard(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("restartCard"));
    styleSideCard(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    // Restart uses the outline style rather than the primary style of 'Next →'.
    button_ = outlineButton(QStringLiteral("Restart this one"), this);
    button_->setObjectName(QStringLiteral("restartButton"));
    button_->setToolTip(QStringLiteral("Clear what you typed and start this item again (Ctrl+R)"));
    column->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, &RestartCard::restart);
}

} // namespace lekhora::learn::ui
