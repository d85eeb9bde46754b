#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

namespace lekhora::app {

// Command-line options of the application (after --data-dir has been taken out).
struct StartOptions {
    QString openAddress;          // --open ADDRESS: start at this screen address
    bool quitAfterFirstFrame = false; // --quit-after-first-frame: print the start-up time and exit
    QString screenshotFile;       // --screenshot FILE: save the window as PNG after the first frame and exit
    QSize windowSize;             // --window-size WxH: start at this size instead of 1100 × 780
    bool help = false;
    bool version = false;         // --version
    QString error;                // an unknown option or a missing value

    static StartOptions parse(const QStringList& arguments); // without the program name
    // --help or --version anywhere in argv: answered before any window system is opened.
    static bool wantsTextOnly(int argc, char** argv);
    static QString usage();
};

} // namespace lekhora::app
