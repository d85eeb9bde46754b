/*
 * Small builders shared by the own-tests widgets: the accent section for a kind, a card style
 * sheet tied to one object name, a plain-text label and a bold, enlarged heading.
 */
#include "owntests/ui/owntestparts.h"

#include "shell/ui/theme.h"

#include <QLabel>

namespace lekhora::owntests::ui {

shell::Section accentSection(OwnTestKind kind)
{
    return kind == OwnTestKind::Steno ? shell::Section::Steno : shell::Section::Exam;
}

QString cardStyleSheet(const QString& name)
{
    // Selectors keyed on `#name` keep the border off child widgets, and labels inside are made
    // transparent and borderless.
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }"
                          "#%1 QLabel { background: transparent; border: none; }")
        .arg(name, QLatin1String(shell::theme::kSurface), QLatin1String(shell::theme::kLine));
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Plain text shows user-entered titles literally, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* cardHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setBold(true);
    // The heading is 1.2 times the inherited size.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    heading->setFont(font);
    return heading;
}

} // namespace lekhora::owntests::ui
