#include "shell/ui/sectioncard.h"

#include "shell/ui/icons.h"
#include "shell/ui/theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace lekhora::shell {

SectionCard::SectionCard(Section section, const QString& text, QWidget* parent) : QFrame(parent), section_(section)
{
    const SectionInfo& s = sectionInfo(section);
    setObjectName(QStringLiteral("homeCard-") + s.name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(s.label);
    setAccessibleDescription(text);
    setToolTip(s.label);
    setMinimumHeight(168);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(8);
    auto* icon = new QLabel(this);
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
    column->addWidget(body, 1);
    column->addWidget(open);
    for (QLabel* l : {icon, heading, body, open})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    applyStyle();
}

void SectionCard::applyStyle()
{
    const SectionInfo& s = sectionInfo(section_);
    const bool lit = hovered_ || hasFocus();
    setStyleSheet(QStringLiteral("#%1 { background: %2; border: %3px solid %4; border-radius: 14px; }"
                                 "#%1 QLabel { background: transparent; border: none; }"
                                 "#%1 #cardHeading { color: %5; }"
                                 "#%1 #cardText { color: %6; }"
                                 "#%1 #cardOpen { color: %7; font-weight: 600; }")
                      .arg(objectName(), lit ? s.soft : QString::fromLatin1(theme::kSurface), lit ? QStringLiteral("2") : QStringLiteral("1"),
                           lit ? s.accent : s.border, s.ink, QString::fromLatin1(theme::kMuted), s.accent));
}

void SectionCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT activated();
    else
        QFrame::mouseReleaseEvent(event);
}

void SectionCard::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT activated();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void SectionCard::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    applyStyle();
    QFrame::enterEvent(event);
}

void SectionCard::leaveEvent(QEvent* event)
{
    hovered_ = false;
    applyStyle();
    QFrame::leaveEvent(event);
}

void SectionCard::focusInEvent(QFocusEvent* event)
{
    applyStyle();
    QFrame::focusInEvent(event);
}

void SectionCard::focusOutEvent(QFocusEvent* event)
{
    applyStyle();
    QFrame::focusOutEvent(event);
}

} // namespace lekhora::shell
