/*
 * Builds a read-only view of a SelfAnalysis in one column: a grid of titled cards two to a row, a
 * practice-passage card kept hidden until showPracticePassage is called, and the teacher's advice
 * card. Every card comes from cardOf, and its text from the report's paragraph helpers. The
 * mistake lists and the practice passage use the font the caller passes, so they show in the
 * test's own script font; titles and advice keep the widget's font.
 */
#include "typing/ui/selfanalysiswidget.h"

#include "shell/ui/theme.h"
#include "typing/ui/reportstyle.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

namespace {

// Makes a panel with a bold title as its first row and hands back the panel's column through
// `column`, so the caller adds the body below the title. The title also becomes the card's
// accessible name.
QFrame* cardOf(const QString& title, QWidget* parent, QVBoxLayout** column)
{
    QFrame* card = makePanel(QString(), parent, column, QStringLiteral("selfCard"));
    auto* head = new QLabel(title, card);
    head->setObjectName(QStringLiteral("selfCardTitle"));
    QFont hf = head->font();
    hf.setBold(true);
    head->setFont(hf);
    head->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(QLatin1String(shell::theme::kText)));
    (*column)->addWidget(head);
    card->setAccessibleName(title);
    return card;
}

} // namespace

SelfAnalysisWidget::SelfAnalysisWidget(const SelfAnalysis& analysis, const QFont& textFont, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("selfAnalysisView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    int i = 0;
    // Cards fill the grid row by row, two to a row: the fifth card (i = 4) lands in row 2, column
    // 0.
    for (const SelfAnalysisCard& c : analysis.cards) {
        QVBoxLayout* body = nullptr;
        QFrame* card = cardOf(c.title, this, &body);
        // A card with no items still shows a muted "no mistakes" line rather than a bare title.
        if (c.items.isEmpty()) {
            auto* empty = makeParagraph(kNoMistakesIdentified, card, QStringLiteral("selfEmpty"));
            empty->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(QLatin1String(shell::theme::kMuted)));
            body->addWidget(empty);
        } else {
            // One item per line, in the caller's text font.
            auto* items = makeParagraph(c.items.join(QStringLiteral("\n")), card, QStringLiteral("selfItems"));
            items->setFont(textFont);
            items->setStyleSheet(QStringLiteral("border: none;"));
            body->addWidget(items);
        }
        // The stretch keeps a card's text at its top when the card is taller than its content.
        body->addStretch(1);
        // The cell is derived from i: i / 2 gives the row and i % 2 the column, so i = 3 goes to
        // row 1, column 1.
        grid->addWidget(card, i / 2, i % 2);
        ++i;
    }
    column->addLayout(grid);

    QVBoxLayout* practice = nullptr;
    practiceCard_ = cardOf(analysis.practicePassageTitle, this, &practice);
    practiceCard_->setObjectName(QStringLiteral("practicePassageCard"));
    practiceText_ = makeParagraph(analysis.practicePassage, practiceCard_, QStringLiteral("practicePassage"));
    practiceText_->setFont(textFont);
    practiceText_->setStyleSheet(QStringLiteral("border: none;"));
    practice->addWidget(practiceText_);
    // The card is already in the column but hidden, so showPracticePassage only has to make it
    // visible.
    practiceCard_->setVisible(false);
    column->addWidget(practiceCard_);

    QVBoxLayout* advice = nullptr;
    QFrame* adviceCard = cardOf(analysis.teacherAdviceTitle, this, &advice);
    auto* adviceText = makeParagraph(analysis.teacherAdvice, adviceCard, QStringLiteral("teacherAdvice"));
    adviceText->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(QLatin1String(shell::theme::kMuted)));
    advice->addWidget(adviceText);
    column->addWidget(adviceCard);
}

void SelfAnalysisWidget::showPracticePassage() { practiceCard_->setVisible(true); }

// isVisibleTo reports the card's own shown state relative to this widget, so this is true after
// showPracticePassage even before the view itself is on screen.
bool SelfAnalysisWidget::practicePassageShown() const { return practiceCard_->isVisibleTo(this); }

QString SelfAnalysisWidget::practicePassageText() const { return practiceText_->text(); }

} // namespace lekhora::typing::ui
