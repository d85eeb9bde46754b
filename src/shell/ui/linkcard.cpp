/*
 * Implements the base for cards that act as links. The card takes keyboard focus and emits
 * activated on a left-button release inside it, or on Return, Enter or Space. It calls the
 * subclass's applyStyle whenever hover or focus changes, so the look follows isLit. frameStyle
 * gives subclasses the shared frame stylesheet, scoped to the card's object name.
 */
#include "shell/ui/linkcard.h"

#include "shell/ui/theme.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace lekhora::shell {

LinkCard::LinkCard(QWidget* parent) : QFrame(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void LinkCard::passClicksThrough()
{
    // Only labels that already exist are affected, so subclasses call this after creating all
    // their labels.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString LinkCard::frameStyle(const QString& soft, const QString& accent, const QString& border, int radius) const
{
    const bool lit = isLit();
    return QStringLiteral("#%1 { background: %2; border: %3px solid %4; border-radius: %5px; }"
                          "#%1 QLabel { background: transparent; border: none; }")
        .arg(objectName(), lit ? soft : QString::fromLatin1(theme::kSurface), lit ? QStringLiteral("2") : QStringLiteral("1"),
             lit ? accent : border, QString::number(radius));
}

void LinkCard::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the card, for example after dragging the pointer away, does not activate
    // it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT activated();
    else
        QFrame::mouseReleaseEvent(event);
}

void LinkCard::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The key is consumed and not passed to QFrame.
        Q_EMIT activated();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void LinkCard::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    applyStyle();
    QFrame::enterEvent(event);
}

void LinkCard::leaveEvent(QEvent* event)
{
    hovered_ = false;
    applyStyle();
    QFrame::leaveEvent(event);
}

void LinkCard::focusInEvent(QFocusEvent* event)
{
    // hasFocus() already reports the new state here, so isLit and the restyle pick it up.
    applyStyle();
    QFrame::focusInEvent(event);
}

void LinkCard::focusOutEvent(QFocusEvent* event)
{
    applyStyle();
    QFrame::focusOutEvent(event);
}

} // namespace lekhora::shell
