/*
 * Shows a CategoryAnalysis as two equal-width panels side by side, full mistakes in red and half
 * mistakes in purple. panelOf builds each one: a title with its total, an optional empty message,
 * then one tinted box per group line with its label, count line and words line. The words use the
 * font the caller passes in, and each box carries one accessible name joining its three lines.
 */
#include "typing/ui/categoryanalysiswidget.h"

#include "shell/ui/theme.h"
#include "typing/ui/reportstyle.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace lekhora::typing::ui {

namespace {

QFrame* panelOf(const CategoryAnalysisPanel& panel, Tone tone, const QFont& textFont, QWidget* parent,
                const QString& objectName)
{
    QVBoxLayout* column = nullptr;
    // The panel is made without a title so this function can add its own heading with the total;
    // makePanel hands back its inner column through the pointer.
    QFrame* frame = makePanel(QString(), parent, &column, objectName);
    // For example, a title "Spelling" with a total of 3 reads "Spelling (3)".
    auto* head = new QLabel(panel.title + QStringLiteral(" (") + QString::number(panel.total) + QLatin1Char(')'), frame);
    head->setObjectName(QStringLiteral("categoryPanelTitle"));
    QFont hf = head->font();
    hf.setBold(true);
    // The heading is 1.1 times the inherited point size.
    hf.setPointSizeF(hf.pointSizeF() * 1.1);
    head->setFont(hf);
    head->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(toneInk(tone)));
    column->addWidget(head);
    // The empty message is shown only when set; any group lines still follow it.
    if (panel.emptyMessage) {
        auto* empty = makeParagraph(*panel.emptyMessage, frame, QStringLiteral("categoryEmpty"));
        empty->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(QLatin1String(shell::theme::kMuted)));
        column->addWidget(empty);
    }
    for (const CategoryGroupLine& line : panel.lines) {
        auto* item = new QFrame(frame);
        item->setObjectName(QStringLiteral("categoryGroup"));
        // Each group box is tinted with the panel's tone, and the QLabel rule keeps the labels
        // inside free of the box's border and background.
        item->setStyleSheet(QStringLiteral("QFrame#categoryGroup { background: %1; border: 1px solid %2; border-radius: 8px; }"
                                           "QFrame#categoryGroup QLabel { border: none; background: transparent; }")
                                .arg(toneSoft(tone), toneBorder(tone)));
        auto* lines = new QVBoxLayout(item);
        lines->setContentsMargins(10, 6, 10, 8);
        lines->setSpacing(2);
        auto* label = new QLabel(line.label, item);
        QFont lf = label->font();
        lf.setBold(true);
        label->setFont(lf);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(toneInk(tone)));
        auto* count = new QLabel(line.countLine, item);
        count->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(shell::theme::kMuted)));
        auto* words = new QLabel(line.wordsLine, item);
        // The words line uses the caller's font, not the interface font.
        words->setFont(textFont);
        words->setWordWrap(true);
        words->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(label);
        lines->addWidget(count);
        lines->addWidget(words);
        // One accessible name for the whole box, so a screen reader reads the label, count and
        // words together.
        item->setAccessibleName(line.label + QStringLiteral(", ") + line.countLine + QStringLiteral(", ") + line.wordsLine);
        column->addWidget(item);
    }
    // The stretch keeps boxes at the top when the other panel is taller.
    column->addStretch(1);
    return frame;
}

} // namespace

CategoryAnalysisWidget::CategoryAnalysisWidget(const CategoryAnalysis& analysis, const QFont& textFont, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("categoryAnalysisView"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Stretch 1 on both panels gives them equal width.
    row->addWidget(panelOf(analysis.full, Tone::Red, textFont, this, QStringLiteral("fullErrorsPanel")), 1);
    row->addWidget(panelOf(analysis.half, Tone::Purple, textFont, this, QStringLiteral("halfErrorsPanel")), 1);
}

} // namespace lekhora::typing::ui
