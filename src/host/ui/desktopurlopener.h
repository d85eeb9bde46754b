#pragma once

#include "host/urlopener.h"

namespace lekhora::host {

// Hands checked addresses to the desktop's default browser, mail or telephone program.
class DesktopUrlOpener : public UrlOpener {
protected:
    bool launch(const QString& address) override;
};

} // namespace lekhora::host
