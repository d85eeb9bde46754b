/*
 * Turns the command-line words that main leaves over into a StartOptions value, scanning from left
 * to right. Scanning stops at the first bad word and returns what was gathered so far with error
 * set. wantsTextOnly looks at the raw argv before any application object exists, and usage holds
 * the help text that main prints for --help and after a wrong option.
 */
#include "app/startoptions.h"

namespace lekhora::app {

StartOptions StartOptions::parse(const QStringList& arguments)
{
    StartOptions o;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--open")) {
            // A trailing --open with nothing after it is an error. The next word is taken as the
            // address even if it starts with '-'.
            if (i + 1 >= arguments.size()) {
                o.error = QStringLiteral("--open needs an address");
                return o;
            }
            o.openAddress = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--open="))) {
            // mid(7) drops the seven characters of "--open=", so "--open=/results" gives
            // "/results". A bare "--open=" gives an empty address, which main treats as no
            // address.
            o.openAddress = a.mid(7);
        } else if (a == QLatin1String("--screenshot")) {
            if (i + 1 >= arguments.size()) {
                o.error = QStringLiteral("--screenshot needs a file name");
                return o;
            }
            o.screenshotFile = arguments.at(++i);
        } else if (a == QLatin1String("--window-size")) {
            // "1280x800" splits into "1280" and "800"; with no following word the list is empty
            // and falls through to the error.
            const QStringList wh = i + 1 < arguments.size() ? arguments.at(i + 1).split(QLatin1Char('x')) : QStringList();
            bool okW = false, okH = false;
            const int w = wh.size() == 2 ? wh[0].toInt(&okW) : 0;
            const int h = wh.size() == 2 ? wh[1].toInt(&okH) : 0;
            // "800x" splits into "800" and "", so okH stays false. "1x2x3" has three parts, so
            // both values stay 0. Zero or negative sizes are rejected too.
            if (!okW || !okH || w <= 0 || h <= 0) {
                o.error = QStringLiteral("--window-size needs WIDTHxHEIGHT");
                return o;
            }
            o.windowSize = QSize(w, h);
            // Skips the WIDTHxHEIGHT word that was just read.
            ++i;
        } else if (a == QLatin1String("--quit-after-first-frame")) {
            o.quitAfterFirstFrame = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--version")) {
            o.version = true;
        } else if (a.startsWith(QLatin1Char('-'))) {
            // Qt's own options (-platform, -style, …) were taken by QApplication already.
            o.error = QStringLiteral("unknown option: ") + a;
            return o;
        }
    }
    return o;
}

bool StartOptions::wantsTextOnly(int argc, char** argv)
{
    // Starts at 1 to skip the program name. The raw argv is scanned, so "--open --version" also
    // counts as text-only even though parse would take --version as the address.
    for (int i = 1; i < argc; ++i) {
        // QLatin1String reads the argv bytes as Latin-1, which is enough to compare these ASCII
        // option names.
        const QLatin1String a(argv[i]);
        if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("--version"))
            return true;
    }
    return false;
}

QString StartOptions::usage()
{
    // Exit codes 1 and 2 match main: 1 when the data folder is already in use, 2 after a wrong
    // option.
    return QStringLiteral(
        "usage: lekhora [--data-dir DIR] [--feed-url URL] [--open ADDRESS] [--window-size WxH]\n"
        "               [--screenshot FILE] [--quit-after-first-frame] [--help] [--version]\n"
        "  --data-dir DIR             keep results and settings in DIR (also LEKHORA_DATA_DIR)\n"
        "  --feed-url URL             the web service for notices, extra tests and updates (http or\n"
        "                             https; default: \"feedUrl\" of service.json in the data folder,\n"
        "                             else none — offline)\n"
        "  --open ADDRESS             start at a screen, e.g. /results or /exams/ssc-chsl\n"
        "  --window-size WxH          start at this window size (never below 720x560)\n"
        "  --screenshot FILE          save the window as a PNG once it has settled, then exit\n"
        "  --quit-after-first-frame   print the milliseconds to the first painted frame and exit\n"
        "  --help                     print this text and exit (needs no display)\n"
        "  --version                  print the version and exit (needs no display)\n"
        "One window per data folder: a second start on the same folder says so and exits.\n"
        "Exit codes: 0 normal end, 1 the window could not start, 2 a wrong option.\n");
}

} // namespace lekhora::app
