#include "learn/ui/altcodeinput.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace lekhora::learn::ui {

namespace {

// The digit of a numeric-pad key, with Num Lock on or off; -1 for any other key.
int padDigit(const QKeyEvent* event)
{
    if (!(event->modifiers() & Qt::KeypadModifier))
        return -1;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    switch (key) {
    case Qt::Key_Insert: return 0;
    case Qt::Key_End: return 1;
    case Qt::Key_Down: return 2;
    case Qt::Key_PageDown: return 3;
    case Qt::Key_Left: return 4;
    case Qt::Key_Clear: return 5;
    case Qt::Key_Right: return 6;
    case Qt::Key_Home: return 7;
    case Qt::Key_Up: return 8;
    case Qt::Key_PageUp: return 9;
    default: return -1;
    }
}

} // namespace

AltCodeInput::AltCodeInput(QObject* parent)
    : QObject(parent)
{
}

AltCodeInput* AltCodeInput::install(QObject* box)
{
    auto* filter = new AltCodeInput(box);
#ifndef Q_OS_WIN
    box->installEventFilter(filter);
#endif
    return filter;
}

bool AltCodeInput::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Alt + a number-pad digit belongs to the code, not to a shortcut such as Alt+1 or Alt+Left.
        auto* key = static_cast<QKeyEvent*>(event);
        if (composer_.collecting() && (key->modifiers() & Qt::AltModifier) && padDigit(key) >= 0) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt) {
            if (!key->isAutoRepeat())
                composer_.altPressed();
            return false;
        }
        if (composer_.collecting()) {
            switch (key->key()) {
            case Qt::Key_NumLock: // some keyboards and remote tools toggle it around a pad key
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Meta:
                return false;
            default:
                break;
            }
            if (key->modifiers() & Qt::AltModifier) {
                const int digit = padDigit(key);
                if (digit >= 0 && composer_.digitPressed(digit))
                    return true; // part of the code, never typed by itself
            }
            composer_.otherKeyPressed();
        }
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && !key->isAutoRepeat()) {
            if (const std::optional<QChar> typed = composer_.altReleased()) {
                QInputMethodEvent commit;
                commit.setCommitString(QString(*typed));
                QCoreApplication::sendEvent(watched, &commit);
            }
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut)
        composer_.otherKeyPressed();
    return false;
}

} // namespace lekhora::learn::ui
