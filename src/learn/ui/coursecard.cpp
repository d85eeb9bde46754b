/*
 * Builds one clickable course card for the learn index: a bold heading, a wrapping description and
 * a "Start →" label stacked in one column, coloured from the Learn section's palette.
 */
#include "learn/ui/coursecard.h"

#include "shell/section.h"
#include "shell/ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lekhora::learn::ui {

CourseCard::CourseCard(const QString& course, const QString& heading, const QString& text, QWidget* parent)
    : shell::LinkCard(parent)
    , course_(course)
{
    // The course id goes into the object name so the style sheet from applyStyle can scope its
    // selectors to this card alone, as in "#courseCard-<course> #courseHeading".
    setObjectName(QStringLiteral("courseCard-") + course);
    setAccessibleName(heading);
    setAccessibleDescription(text);
    setToolTip(QStringLiteral("Open the %1 course").arg(heading));
    setMinimumHeight(150);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(8);
    auto* title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("courseHeading"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    title->setFont(f);
    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("courseText"));
    body->setWordWrap(true);
    auto* open = new QLabel(QStringLiteral("Start →"), this);
    open->setObjectName(QStringLiteral("courseOpen"));
    column->addWidget(title);
    // Stretch factor 1 gives the spare height to the body, which keeps "Start →" at the bottom
    // once the card grows past its 150-pixel minimum.
    column->addWidget(body, 1);
    column->addWidget(open);
    passClicksThrough();
    applyStyle();
}

void CourseCard::applyStyle()
{
    const shell::SectionInfo& s = shell::sectionInfo(shell::Section::Learn);
    // Every label rule is prefixed with this card's object name, so several cards on one page do
    // not restyle each other's labels.
    setStyleSheet(frameStyle(s.soft, s.accent, s.border, 14)
                  + QStringLiteral("#%1 #courseHeading { color: %2; }"
                                   "#%1 #courseText { color: %3; }"
                                   "#%1 #courseOpen { color: %4; font-weight: 600; }")
                        .arg(objectName(), s.ink, QString::fromLatin1(shell::theme::kMuted), s.accent));
}

} // namespace lekhora::learn::ui
