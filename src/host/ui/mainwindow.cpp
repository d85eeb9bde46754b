/*
 * Implements WindowServices on the main window: its title, its fullscreen toggling, and a signal
 * reporting fullscreen state.
 */
#include "host/ui/mainwindow.h"

#include "host/resources.h"
#include "host/version.h"

#include <QEvent>
#include <QIcon>

namespace lekhora::host {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(startTitle());
    setWindowIcon(QIcon(appIconResource()));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kStartWidth, kStartHeight);
}

void MainWindow::setTitle(const QString& title) { setWindowTitle(title); }

QString MainWindow::title() const { return windowTitle(); }

void MainWindow::setFullscreen(bool on)
{
    // A call that asks for the current state does nothing, so wasMaximized_ is not overwritten.
    if (on == isFullScreen())
        return;
    if (on) {
        // Remembered so that leaving fullscreen returns to a maximized window rather than the
        // normal size.
        wasMaximized_ = isMaximized();
        showFullScreen();
    } else if (wasMaximized_) {
        showMaximized();
    } else {
        showNormal();
    }
}

bool MainWindow::isFullscreen() const { return isFullScreen(); }

void MainWindow::changeEvent(QEvent* event)
{
    // The base handler runs first, so isFullScreen() below reports the new state.
    QMainWindow::changeEvent(event);
    // The signal fires on every window-state change, including maximize or minimize, so listeners
    // can receive the same value repeatedly.
    if (event->type() == QEvent::WindowStateChange)
        Q_EMIT fullscreenChanged(isFullScreen());
}

} // namespace lekhora::host
