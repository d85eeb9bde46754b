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
    w.setFullscreen(true);
    EXPECT_TRUE(w.isFullscreen());
    w.setFullscreen(false);
    EXPECT_FALSE(w.isFullscreen());
}
