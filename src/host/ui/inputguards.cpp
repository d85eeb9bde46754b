/*
 * Installs one application-wide event filter that handles four event types. Paste keys and
 * middle-button releases aimed at an editable multi-line box are swallowed when the clipboard (or
 * selection) has no formats. Polish events strip wheel focus from drop-downs, number boxes and
 * sliders. Wheel events over such a control without focus are consumed and re-sent to the nearest
 * enclosing scroll area's viewport. The clipboard is read through a replaceable reader, while
 * clipboardCanPaste always reads the real clipboard.
 */
#include "host/ui/inputguards.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

namespace lekhora::host {
namespace {

// Read-only boxes never paste, so they need no guard.
bool isEditableTextBox(const QWidget* widget)
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return false;
}

// The editable multi-line box an event is for: keys go to the box, mouse buttons to its viewport.
QWidget* editableTextBoxOf(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return nullptr;
    if (isEditableTextBox(widget))
        return widget;
    auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
    // A mouse event arrives at the viewport child, so the check moves to the scroll area that owns
    // it.
    if (area && area->viewport() == widget && isEditableTextBox(area))
        return area;
    return nullptr;
}

bool isWheelControlType(const QWidget* widget)
{
    // Scroll bars are excluded so that the wheel keeps scrolling them directly.
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    return qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget);
}

} // namespace

InputGuards::InputGuards(QObject* parent)
    : QObject(parent)
    , clipboard_([](QClipboard::Mode mode) { return QGuiApplication::clipboard()->mimeData(mode); })
{
}

QWidget* InputGuards::wheelControl(QWidget* widget)
{
    // The walk goes from the widget up through its ancestors and stops at the first wheel control.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (isWheelControlType(w))
            return w;
        // A drop-down's list is a window of its own: the wheel scrolls it as usual.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool InputGuards::nothingToPaste(QClipboard::Mode mode) const
{
    // With no reader set, nothing is blocked: the paste is allowed through.
    if (!clipboard_)
        return false;
    const QMimeData* contents = clipboard_(mode);
    return contents == nullptr || contents->formats().isEmpty();
}

bool InputGuards::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste) || !editableTextBoxOf(watched))
            break;
        // As the text box itself chooses: Ctrl+Shift+Insert pastes the selection where there is one.
        QClipboard::Mode mode = QClipboard::Clipboard;
        // Only the exact Ctrl+Shift+Insert combination, and only where a selection clipboard
        // exists, checks the selection. Every other paste key checks the main clipboard.
        if (key->key() == Qt::Key_Insert && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
            && QGuiApplication::clipboard()->supportsSelection())
            mode = QClipboard::Selection;
        if (nothingToPaste(mode)) {
            // Accepting and returning true keeps the event from ever reaching the box.
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Middle-click paste exists only on platforms with a selection clipboard, so elsewhere the
        // event passes through unchecked.
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            break;
        if (editableTextBoxOf(watched) && nothingToPaste(QClipboard::Selection)) {
            mouse->accept();
            return true;
        }
        break;
    }
    case QEvent::Polish: {
        // Drop-downs and number boxes take the focus from the wheel by default, which would let
        // the wheel change them at once.
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only controls still on WheelFocus are changed; a policy set explicitly to something else
        // is left alone.
        if (widget && widget->focusPolicy() == Qt::WheelFocus && isWheelControlType(widget))
            widget->setFocusPolicy(Qt::StrongFocus);
        break;
    }
    case QEvent::Wheel: {
        QWidget* control = wheelControl(qobject_cast<QWidget*>(watched));
        if (!control)
            break;
        const QWidget* focus = QApplication::focusWidget();
        // A control that holds the focus, directly or through a child such as a spin box's line
        // edit, keeps the wheel.
        if (focus && (focus == control || control->isAncestorOf(focus)))
            break;
        return redirectWheel(control, static_cast<QWheelEvent*>(event));
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool InputGuards::redirectWheel(QWidget* control, QWheelEvent* event)
{
    // The control never sees the wheel; the nearest scrolling page around it that can still move
    // that way scrolls instead.
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            QWidget* viewport = area->viewport();
            // The copy carries the original deltas and phase, with its position mapped into the
            // viewport's own coordinates.
            QWheelEvent copy(viewport->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                             event->pixelDelta(), event->angleDelta(), event->buttons(), event->modifiers(),
                             event->phase(), event->inverted(), event->source(), event->pointingDevice());
            // The flag starts false, so afterwards it is true only if the viewport took the event.
            copy.setAccepted(false);
            QCoreApplication::sendEvent(viewport, &copy);
            if (copy.isAccepted())
                break;
        }
        // The search stops at the window boundary, so the wheel never scrolls an enclosing window.
        if (w->isWindow())
            break;
    }
    // The original event is consumed even when no area scrolled, so the control's value still
    // never changes.
    event->accept();
    return true;
}

InputGuards* installInputGuards(QApplication& application)
{
    // The guard is parented to the application, so it lives until the application is destroyed.
    auto* guards = new InputGuards(&application);
    application.installEventFilter(guards);
    return guards;
}

bool clipboardCanPaste(QClipboard::Mode mode)
{
    // Unlike nothingToPaste, this ignores any reader set on the guard.
    const QMimeData* contents = QGuiApplication::clipboard()->mimeData(mode);
    return contents != nullptr && !contents->formats().isEmpty();
}

} // namespace lekhora::host
