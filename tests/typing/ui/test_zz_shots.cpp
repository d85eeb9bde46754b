/*
 * Opens the runner screen for two presets at fixed window sizes, types the start of each passage
 * with two deliberate mistakes, and saves a screenshot of each to a PNG file. Typing preferences
 * are written to the session store before any screen is built, so the word highlight, error
 * highlight and on-screen keyboard show in the captures. The test checks nothing; it only produces
 * images.
 */
#include "host/databaseservice.h"
#include "learn/ui/keysoundplayer.h"
#include "shell/router.h"
#include "shell/services.h"
#include "storage/resultsdatabase.h"
#include "storage/sessionstore.h"
#include "storage/typingpreferences.h"
#include "support/testsupport.h"
#include "typing/presetcatalogue.h"
#include "typing/clock.h"
#include "typing/ui/runnerscreen.h"
#include "typing/ui/runnerstartpanel.h"
#include "typing/ui/typingbox.h"
#include "uievents.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QPushButton>
using namespace lekhora;
using namespace lekhora::typing;
TEST(Shots, Running)
{
    test::TempDataFolder folder;
    host::DatabaseService database;
    storage::ResultsDatabase results{database};
    storage::SessionStore store;
    shell::Services services; shell::Router router;
    services.results = &results; services.preferences = &store;
    storage::TypingPreferences p; p.highlightMode = "word"; p.highlightErrors = true; p.showKeyboard = true;
    storage::writeTypingPreferences(store, p);
    ManualClock clock;
    for (auto [id, mode, w, h, name] : {std::tuple{"exam-cat-ssc-chsl-english", RunMode::Practice, 1100, 700, "/tmp/shot1.png"},
                                         std::tuple{"exam-cat-ssc-chsl-hindi", RunMode::Practice, 720, 560, "/tmp/shot2.png"}}) {
        Preset preset = findPreset(id).value();
        shell::ScreenContext context{router, services, shell::Address::parse(QString("/run/") + id + "?mode=practice"), {}};
        ui::RunnerScreen screen(context, preset, mode, clock);
        screen.resize(w, h); screen.show(); QApplication::processEvents();
        test::click(screen.startPanel()->startButton());
        QString t = screen.session().passage().left(150);
        // Replacing the characters at indices 20 and 60 makes two typing errors, which assumes the
        // passage has at least 61 characters.
        t[20] = 'x'; t[60]='q';
        QTest::keyClicks(screen.typingBox(), t);
        // Lets the typed input be painted before the grab.
        QApplication::processEvents();
        screen.grab().save(name);
    }
}
