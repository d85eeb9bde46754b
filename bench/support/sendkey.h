#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Types one character into `w` as a key press and release carrying that text, the way a keyboard
// with an input method delivers it.
inline void sendKey(QWidget* w, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
}
