/*
 * Gates every launch behind isOpenableAddress; rejected addresses return false without calling
 * launch.
 */
#include "host/urlopener.h"

#include "host/addresscheck.h"

namespace lekhora::host {

bool UrlOpener::open(const QString& address)
{
    if (!isOpenableAddress(address))
        return false;
    return launch(address);
}

} // namespace lekhora::host
