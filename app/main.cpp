#include "host/datafolder.h"
#include "host/ui/fonts.h"
#include "host/version.h"

#include <QApplication>
#include <QMainWindow>

using namespace lekhora;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lekhora"));
    QApplication::setOrganizationName(QStringLiteral("Vidhara"));
    QStringList args = app.arguments();
    host::applyDataDirArgument(args);
    host::registerBundledFonts();
    QMainWindow window;
    window.setWindowTitle(host::startTitle());
    window.resize(1100, 780);
    window.setMinimumSize(720, 560);
    window.show();
    return app.exec();
}
