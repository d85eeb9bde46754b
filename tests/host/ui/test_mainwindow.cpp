/*
 * Checks the main window's object name, title and starting size of 1100 by 780. Resizing to 500 by
 * 400 is held at the 720 by 560 minimum, while larger sizes are kept. Leaving full screen returns
 * to the maximised or normal state the window had before, with fullscreenChanged told only of real
 * changes.
 */
#include "host/ui/mainwindow.h"

#include <gtest/gtest.h>

using lekhora::host::MainWindow;

TEST(MainWindow, StartsAtItsSizeAndRefusesToShrinkBelowTheMinimum)
{
    MainWindow w;
    EXPECT_EQ(w.objectName(), QStringLiteral("main"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lekhora - Vidhara"));
    EXPECT_EQ(w.size(), QSize(1100, 780));
    w.show();
    w.resize(500, 400);
    EXPECT_EQ(w.size(), QSize(720, 560));
    w.resize(1600, 1000);
    EXPECT_EQ(w.size(), QSize(1600, 1000));
    w.setTitle(QStringLiteral("Lekhora v0.1.29 - Vidhara"));
    EXPECT_EQ(w.title(), QStringLiteral("Lekhora v0.1.29 - Vidhara"));
}

TEST(MainWindow, FullScreenSwitch)
{
    MainWindow w;
    w.show();
    QList<bool> told;
    QObject::connect(&w, &MainWindow::fullscreenChanged, [&told](bool on) { told << on; });
    w.setFullscreen(true);
    EXPECT_TRUE(w.isFullscreen());
    // Setting full screen again emits nothing, so three calls give only two signals.
    w.setFullscreen(true);  // already there: nothing changes
    w.setFullscreen(false);
    EXPECT_FALSE(w.isFullscreen());
    EXPECT_FALSE(w.isMaximized());  // it was a normal window before
    EXPECT_EQ(told, (QList<bool>{true, false}));
}

TEST(MainWindow, LeavingFullScreenRestoresAMaximisedWindow)
{
    MainWindow w;
    w.showMaximized();
    ASSERT_TRUE(w.isMaximized());
    w.setFullscreen(true);
    EXPECT_TRUE(w.isFullscreen());
    w.setFullscreen(false);
    EXPECT_FALSE(w.isFullscreen());
    EXPECT_TRUE(w.isMaximized());

    // Once restored to a normal window, full screen comes back to a normal window.
    w.showNormal();
    w.setFullscreen(true);
    w.setFullscreen(false);
    EXPECT_FALSE(w.isMaximized());
}
