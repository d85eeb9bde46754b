/*
 * Lays out one report view in one of two ways. When a message is given, the view is a single
 * styled label. Otherwise each listed entry becomes a word in a WordFlowLayout. Marked entries are
 * buttons that emit entryChosen with their id, and the others are plain text. wordButton looks a
 * button up among this widget's direct children by the object name "entry-" followed by the id.
 */
#include "typing/ui/resultviewwidget.h"

#include "typing/ui/entryword.h"
#include "typing/ui/reportstyle.h"
#include "typing/ui/wordflowlayout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lekhora::typing::ui {

ResultViewWidget::ResultViewWidget(const ReportModel& report, const std::vector<int>& entries,
                                   const std::optional<QString>& message, const QFont& font, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("resultView"));
    if (message) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // Only the exact kNoErrorsFound text gets the green tone; every other message uses slate.
        const bool good = *message == kNoErrorsFound;
        auto* label = new QLabel(*message, this);
        label->setObjectName(QStringLiteral("viewMessage"));
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; "
                                            "border-radius: 8px; padding: 10px 12px; font-weight: 600; }")
                                 .arg(toneInk(good ? Tone::Green : Tone::Slate), toneSoft(good ? Tone::Green : Tone::Slate),
                                      toneBorder(good ? Tone::Green : Tone::Slate)));
        column->addWidget(label);
        // Returning here leaves no flow layout, and wordCount stays 0.
        return;
    }
    auto* flow = new WordFlowLayout(this);
    const QFontMetrics metrics(font);
    // The gap between words is the width of one space in the report font, and the line height is
    // the font's height plus 4 px.
    flow->setTextMetrics(metrics.horizontalAdvance(QLatin1Char(' ')), metrics.height() + 4);
    for (int index : entries) {
        // Each index is used directly into entryViews, so every value in entries must be within
        // its range.
        const EntryView& view = report.entryViews[size_t(index)];
        QWidget* word = nullptr;
        if (view.marked) {
            auto* button = new EntryWordButton(view, font, this);
            // The id is captured by value, so each button emits its own entry's id after the loop
            // has moved on.
            connect(button, &QAbstractButton::clicked, this, [this, id = view.id] { Q_EMIT entryChosen(id); });
            word = button;
        } else {
            word = new EntryWordText(view, font, this);
        }
        flow->addWord(word, view.separator);
        ++wordCount_;
    }
}

QAbstractButton* ResultViewWidget::wordButton(const QString& entryId) const
{
    // Only direct children are searched, and the word widgets qualify because they were created
    // with this widget as their parent.
    return findChild<QAbstractButton*>(QStringLiteral("entry-") + entryId, Qt::FindDirectChildrenOnly);
}

} // namespace lekhora::typing::ui
