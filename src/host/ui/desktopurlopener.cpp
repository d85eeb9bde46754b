/*
 * Launches addresses already checked by UrlOpener::open via QDesktopServices.
 */
#include "host/ui/desktopurlopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace lekhora::host {

bool DesktopUrlOpener::launch(const QString& address)
{
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace lekhora::host
