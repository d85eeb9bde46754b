/*
 * Builds one home-page card for a section, with an icon, heading, description and "Open →" stacked
 * in a column. Every colour comes from the section's info. As a LinkCard it handles clicks and
 * keys itself. applyStyle rebuilds the stylesheet from frameStyle plus colours for each label. It
 * runs here on construction and again from the base class whenever the card lights up or dims.
 */
#include "shell/ui/sectioncard.h"

#include "shell/ui/icons.h"
#include "shell/ui/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace lekhora::shell {

SectionCard::SectionCard(Section section, const QString& text, QWidget* parent) : LinkCard(parent), section_(section)
{
    const SectionInfo& s = sectionInfo(section);
    // The object name is the selector in applyStyle's stylesheet, so it has to be set before the
    // first applyStyle call.
    setObjectName(QStringLiteral("homeCard-") + s.name);
    setAccessibleName(s.label);
    setAccessibleDescription(text);
    setToolTip(s.label);
    setMinimumHeight(168);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(8);
    auto* icon = new QLabel(this);
    // 32 logical pixels rendered at ratio 2, so the icon is sharp on high-density screens.
    icon->setPixmap(sectionIcon(section, 32, 2.0));
    icon->setObjectName(QStringLiteral("cardIcon"));
    auto* heading = new QLabel(s.label, this);
    heading->setObjectName(QStringLiteral("cardHeading"));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.2);
    heading->setFont(hf);
    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("cardText"));
    body->setWordWrap(true);
    auto* open = new QLabel(QStringLiteral("Open →"), this);
    open->setObjectName(QStringLiteral("cardOpen"));
    column->addWidget(icon);
    column->addWidget(heading);
    // Stretch 1 lets the text take any extra height, keeping "Open →" at the bottom of the card.
    column->addWidget(body, 1);
    column->addWidget(open);
    // Called after every label exists, because it only reaches children present at the time of the
    // call.
    passClicksThrough();
    applyStyle();
}

void SectionCard::applyStyle()
{
    const SectionInfo& s = sectionInfo(section_);
    // The 14-pixel radius rounds the frame. Lit cards take the section's soft background and a
    // 2-pixel accent border.
    setStyleSheet(frameStyle(s.soft, s.accent, s.border, 14)
                  + QStringLiteral("#%1 #cardHeading { color: %2; }"
                                   "#%1 #cardText { color: %3; }"
                                   "#%1 #cardOpen { color: %4; font-weight: 600; }")
                        .arg(objectName(), s.ink, QString::fromLatin1(theme::kMuted), s.accent));
}

} // namespace lekhora::shell
