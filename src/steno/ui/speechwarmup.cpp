/*
 * Asks the platform for its speech engine a set delay after a window's first paint, using a
 * one-shot event filter that removes and deletes itself at that paint.
 */
#include "steno/ui/speechwarmup.h"

#include "steno/dictationplatform.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace lekhora::steno::ui {
namespace {

// Parented to the window, so it is deleted with the window if the window never paints.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, DictationPlatform& platform, int delayMs)
        : QObject(window), window_(window), platform_(platform), delayMs_(delayMs)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Captures the platform, not `this`, since the watch is deleted before the timer fires;
        // the window as the timer's context drops the call if the window goes first. `deleteLater`
        // is used because the object is still inside its own filter.
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            DictationPlatform* platform = &platform_;
            QTimer::singleShot(delayMs_, window_, [platform] { platform->speech(); });
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* window_;
    DictationPlatform& platform_;
    int delayMs_;
};

} // namespace

void warmUpSpeechAfterFirstPaint(QWidget* window, DictationPlatform& platform, int delayMs)
{
    // A null window does nothing.
    if (window)
        new FirstPaintWatch(window, platform, delayMs);
}

} // namespace lekhora::steno::ui
