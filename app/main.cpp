/*
 * Starts the desktop application, or answers --help and --version in plain text without opening
 * any window system. Otherwise it builds the QApplication and takes the data-folder and feed
 * options out of the argument list before the remaining options are parsed. It refuses to start
 * while another run holds the same data folder. It then creates the long-lived services on main's
 * stack and hands pointers to them to shell::Services, lets the app functions add subsystem
 * services, screens and frame extras in that order, and runs the event loop. Two unattended modes
 * end the loop early: a paint filter prints the time to the first frame, and a timer saves the
 * window as a PNG.
 */
#include "app/screens.h"
#include "app/startoptions.h"

#include "host/databaseservice.h"
#include "host/datafolder.h"
#include "host/instancelock.h"
#include "host/ui/desktopurlopener.h"
#include "host/ui/fonts.h"
#include "host/ui/inputguards.h"
#include "host/ui/mainwindow.h"
#include "host/version.h"
#include "shell/contentfeed.h"
#include "feed/feedserviceaddress.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/appframe.h"
#include "shell/ui/screenregistry.h"
#include "shell/ui/theme.h"
#include "storage/preferencestore.h"
#include "storage/resultsdatabase.h"
#include "storage/sessionstore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cstdio>

using namespace lekhora;

namespace {

// Ends the run right after the first frame has been painted, printing how long it took.
class FirstFrameProbe : public QObject {
public:
    // Holds a reference to main's clock; the clock is declared earlier in main, so it outlives the
    // probe.
    explicit FirstFrameProbe(const QElapsedTimer& clock) : clock_(clock) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // seen_ lets only the first Paint event schedule the quit; later paints pass straight
        // through.
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The zero-delay timer runs after control returns to the event loop, so the paint
            // being delivered completes before quit() is called.
            QTimer::singleShot(0, [this] {
                std::printf("first-frame-ms %lld\n", static_cast<long long>(clock_.elapsed()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        // The filter only observes: it returns the base result, so the frame still paints
        // normally.
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
    bool seen_ = false;
};

// --help and --version need no window system: answered under a plain core application.
int answerInText(int argc, char** argv)
{
    // A QCoreApplication needs no display connection, so these answers work on a machine with no
    // screen.
    QCoreApplication core(argc, argv);
    const QStringList arguments = core.arguments().mid(1);
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::fputs(app::StartOptions::usage().toUtf8().constData(), stdout);
        return 0;
    }
    // This is reached only without --help or -h, so --version was the word that made wantsTextOnly
    // return true; when both are given, help wins.
    std::printf("lekhora %s\n", host::version().toUtf8().constData());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // This is checked before QApplication is constructed, which would need a window system.
    if (app::StartOptions::wantsTextOnly(argc, argv))
        return answerInText(argc, argv);

    // The clock starts before QApplication is built, so the first-frame time includes all
    // application setup.
    QElapsedTimer clock;
    clock.start();

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lekhora"));
    QApplication::setOrganizationName(QStringLiteral("Vidhara"));
    QApplication::setApplicationVersion(host::version());
    // Ties the window to its menu entry (icon and name in task bars that go by the entry).
    QGuiApplication::setDesktopFileName(QStringLiteral("in.vidhara.Lekhora"));

    QStringList arguments = application.arguments().mid(1);
    // parse rejects every word it does not know that begins with '-', so these two calls must take
    // their options out of the list first.
    host::applyDataDirArgument(arguments);
    if (!feed::applyFeedUrlArgument(arguments)) {
        std::fprintf(stderr, "--feed-url needs an address\n%s", app::StartOptions::usage().toUtf8().constData());
        // Exit code 2 is the wrong-option code listed in the usage text.
        return 2;
    }
    const app::StartOptions options = app::StartOptions::parse(arguments);
    if (options.help) {
        std::fputs(app::StartOptions::usage().toUtf8().constData(), stdout);
        return 0;
    }
    // parse stops at the first bad option, so only that one is reported.
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", options.error.toUtf8().constData(), app::StartOptions::usage().toUtf8().constData());
        return 2;
    }

    // One window per data folder: a second one would overwrite the first's drafts and progress.
    host::InstanceLock instance;
    // claim fails when another run already holds this data folder; exit code 1 is the
    // could-not-start code.
    if (!instance.claim()) {
        const QString message = QStringLiteral(
            "Lekhora is already open with this data folder (%1). Switch to the open window; "
            "a second window would overwrite its drafts and progress.").arg(host::dataFolder());
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
        // Screenshot and first-frame runs are unattended, so they get only the stderr text and no
        // dialog that would wait for a click.
        if (options.screenshotFile.isEmpty() && !options.quitAfterFirstFrame)
            QMessageBox::information(nullptr, QStringLiteral("Lekhora is already open"), message);
        return 1;
    }

    // Fonts, input guards, style and style sheet are set before any widget exists, so the first
    // painted frame already uses them.
    host::registerBundledFonts();
    host::installInputGuards(application);
    QApplication::setStyle(QStringLiteral("Fusion"));
    application.setStyleSheet(shell::theme::applicationStyleSheet());

    // Services live for the whole run; nothing is opened until a screen first needs it.
    host::DatabaseService database;
    storage::ResultsDatabase results(database);
    storage::PreferenceStore preferences;
    storage::SessionStore session;
    shell::EmptyContentFeed emptyFeed;
    host::DesktopUrlOpener urlOpener;

    // Services holds raw pointers to the stack objects above; they stay valid until main returns.
    // The empty feed stays in place unless provideServices sets a real one.
    shell::Services services;
    services.database = &database;
    services.results = &results;
    services.preferences = &preferences;
    services.session = &session;
    services.feed = &emptyFeed;
    services.urlOpener = &urlOpener;

    shell::Router router;
    shell::ScreenRegistry registry;
    host::MainWindow window;   // destroyed first: its screens still reach everything above
    services.window = &window;
    // Services are provided before screens are registered and before the frame is built, so every
    // screen finds them.
    app::provideServices(services);
    router.setUrlOpener(services.urlOpener);
    app::registerScreens(registry);
    // The router gets the requested address before the frame that shows it is created.
    if (!options.openAddress.isEmpty())
        router.navigate(options.openAddress, true);

    // setCentralWidget gives the window ownership of the frame, so it is not deleted here.
    auto* frame = new shell::AppFrame(router, registry, services);
    window.setCentralWidget(frame);
    // This runs after the frame exists because the extensions are added to it.
    app::extendFrame(*frame, services);

    // The probe lives in main's scope so it outlives exec(); it is installed only when it was
    // asked for.
    FirstFrameProbe probe(clock);
    if (options.quitAfterFirstFrame)
        frame->installEventFilter(&probe);
    // A default QSize is invalid, so without --window-size the window keeps its own size.
    if (options.windowSize.isValid())
        window.resize(options.windowSize);

    window.show();
    if (!options.screenshotFile.isEmpty()) {
        // Give layouts and queued results (database reads) a moment to settle, then grab.
        QTimer::singleShot(400, &window, [&window, file = options.screenshotFile] {
            const bool saved = window.grab().save(file, "PNG");
            if (!saved)
                std::fprintf(stderr, "cannot write %s\n", file.toUtf8().constData());
            // Ends exec() with 0 after a saved PNG and 1 after a failed save.
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return application.exec();
}
