/*
 * Builds and tears down the application frame for widget tests. The constructor points the service
 * set at the harness's own members, fills the Preset catalogue, and registers screens. Only then
 * does it create and show the frame. show navigates, lets the event loop settle, and returns the
 * gate's current widget.
 */
#include "support/screenharness.h"

#include "owntests/owntestlookup.h"
#include "shell/ui/screens.h"
#include "shell/ui/sectiongate.h"
#include "steno/stenopresets.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace lekhora::test {

ScreenHarness::ScreenHarness(const std::function<void(shell::ScreenRegistry&)>& registerScreens)
{
    services.database = &database;
    services.results = &results;
    services.preferences = &preferences;
    services.session = &session;
    services.feed = &emptyFeed;
    services.window = &window;
    services.urlOpener = &opener;
    steno::registerStenographyPresets(presets);
    owntests::registerOwnTestLookup(presets, [this] { return &preferences; });
    services.provide(&presets);
    services.provide<keyboard::ui::KeySoundPlayer>(&keySounds);
    services.provide<steno::DictationPlatform>(&dictation);
    router.setUrlOpener(&opener);
    shell::registerScreens(registry);
    if (registerScreens)
        registerScreens(registry);
    // Created last, because the frame takes the router, registry and services, which must already
    // be complete.
    frame = std::make_unique<shell::AppFrame>(router, registry, services);
    frame->resize(1100, 780);
    frame->show();
}

ScreenHarness::~ScreenHarness()
{
    // The explicit reset lets posted deferred deletes run before the other members are destroyed.
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* ScreenHarness::show(const QString& address)
{
    router.navigate(address);
    settle();
    return body();
}

QWidget* ScreenHarness::body() const { return frame->gate()->currentWidget(); }

void ScreenHarness::settle(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    // This always waits the full time, with at least one pass even at zero milliseconds, and each
    // pass also flushes deferred deletes.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    } while (!deadline.hasExpired());
}

} // namespace lekhora::test
