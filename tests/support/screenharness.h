#pragma once

#include "host/databaseservice.h"
#include "keyboard/ui/keysoundplayer.h"
#include "host/urlopener.h"
#include "host/windowservices.h"
#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/appframe.h"
#include "shell/ui/screenregistry.h"
#include "storage/preferencestore.h"
#include "storage/resultsdatabase.h"
#include "storage/sessionstore.h"
#include "support/dictationfakes.h"
#include "support/testsupport.h"
#include "typing/presetcatalogue.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace lekhora::test {

// Window services that only remember what they were told.
class FakeWindow : public host::WindowServices {
public:
    QString currentTitle = QStringLiteral("Lekhora - Vidhara");
    bool fullscreen = false;
    void setTitle(const QString& title) override { currentTitle = title; }
    QString title() const override { return currentTitle; }
    void setFullscreen(bool on) override { fullscreen = on; }
    bool isFullscreen() const override { return fullscreen; }
};

// Records the checked addresses that would have gone to the system.
class RecordingUrlOpener : public host::UrlOpener {
public:
    QStringList opened;
    bool accept = true;

protected:
    bool launch(const QString& address) override
    {
        opened += address;
        return accept;
    }
};

// Key sounds that are only counted.
class CountingKeySounds : public keyboard::ui::KeySoundPlayer {
public:
    int clicks = 0;
    int mistakes = 0;
    void play(keyboard::KeySound sound) override { ++(sound == keyboard::KeySound::Click ? clicks : mistakes); }
};

// The whole application frame for widget tests: real results database and preference store in a
// fresh temporary data folder, the empty content feed, fake window and address opener, a Preset
// catalogue of its own set up as the application's (stenography Presets, own tests of this
// preference store), fake key sounds and a fake dictation platform (no screen test reaches the
// computer's sound or speech), the shell's own screens plus those `registerScreens` adds. A test
// may provide other fakes in their place. The frame is shown at 1100 × 780.
//     test::ScreenHarness h(typing::registerScreens);
//     h.show("/exams/ssc-chsl");
//     auto* page = h.screen<BoardPage>();
class ScreenHarness {
public:
    explicit ScreenHarness(const std::function<void(shell::ScreenRegistry&)>& registerScreens = {});
    ~ScreenHarness();

    // Navigates, lets queued work (database answers, layouts) run, and returns the body widget.
    QWidget* show(const QString& address);
    QWidget* body() const;
    template <class T>
    T* screen() const
    {
        return dynamic_cast<T*>(body());
    }
    // Runs the event loop a little so queued answers arrive.
    void settle(int milliseconds = 50);

    TempDataFolder folder;
    host::DatabaseService database;
    storage::ResultsDatabase results{database};
    storage::PreferenceStore preferences;
    storage::SessionStore session;
    shell::EmptyContentFeed emptyFeed;
    FakeWindow window;
    RecordingUrlOpener opener;
    typing::PresetCatalogue presets;
    CountingKeySounds keySounds;
    FakeDictationPlatform dictation;
    shell::Services services;
    shell::Router router;
    shell::ScreenRegistry registry;
    std::unique_ptr<shell::AppFrame> frame;
};

} // namespace lekhora::test
