/*
 * Small builders that give the dictation screen's labels, cards and buttons one look in the
 * stenography section's colours. fitToCurrentPage keeps a stacked widget's height to its visible
 * page by switching size policies; callers run it after each page change.
 */
#include "steno/ui/dictationwidgets.h"

#include "widgets/sidecard.h"
#include "shell/section.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QStackedWidget>

namespace lekhora::steno::ui {

QString figureNumber(double value)
{
    // Six significant digits in 'g' form drop trailing zeros: 80.0 → "80", 1/3 → "0.333333". From
    // a million up it switches to exponent form: 1234567 → "1.23457e+06".
    return QString::number(value, 'g', 6);
}

QLabel* makeDictationLabel(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // Plain text keeps any markup-like characters in a label's text shown literally instead of
    // being rendered.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFrame* makeDictationCard(const QString& objectName, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(objectName);
    widgets::styleSideCard(card);
    return card;
}

QLabel* makeDictationFigure(const QString& text, const QString& objectName, double scale, QWidget* parent)
{
    auto* label = makeDictationLabel(text, objectName, parent);
    QFont f = label->font();
    f.setBold(true);
    // Scales from the label's current point size, so 1.8 on a 10-point font gives 18 points.
    f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    return label;
}

QPushButton* makeOutlinedButton(const QString& text, QWidget* parent)
{
    const shell::SectionInfo& s = shell::sectionInfo(shell::Section::Steno);
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    // Arguments: %1 is the section's ink for text and for the hover or focus border, %2 the
    // resting border, %3 the hover or focus background.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid %2; "
                                         "border-radius: 8px; padding: 7px 16px; font-weight: 600; }"
                                         "QPushButton:hover, QPushButton:focus { background: %3; border-color: %1; }")
                              .arg(s.ink, s.border, s.soft));
    return button;
}

// The hidden pages are left out of the stack's size.
void fitToCurrentPage(QStackedWidget* stack)
{
    for (int i = 0; i < stack->count(); ++i) {
        // Hidden pages get Ignored, so they add nothing to the stack's size hint; only the current
        // page keeps Preferred.
        const QSizePolicy::Policy policy = i == stack->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        stack->widget(i)->setSizePolicy(policy, policy);
    }
    stack->updateGeometry();
}

} // namespace lekhora::steno::ui
