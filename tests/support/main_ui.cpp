/*
 * Entry point of the widget tests: fills in the display platform and runtime folder when unset,
 * sets up the application as the program does, then runs every GoogleTest case.
 */
#include <gtest/gtest.h>

#include "host/ui/fonts.h"
#include "host/ui/inputguards.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the QApplication, so the folder outlives it.
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
    QApplication app(argc, argv);
    lekhora::host::registerBundledFonts();
    // As the program does: the guards of every text box and control.
    lekhora::host::installInputGuards(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
