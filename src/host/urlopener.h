#pragma once

#include <QString>

namespace lekhora::host {

// Opens an address with the system's default handler (browser, mail, telephone). Only addresses
// that pass isOpenableAddress are handed on; any other fails and nothing is opened, by this or any
// other means. Implementations supply `launch`; tests use a fake that records the addresses.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the address passed the check and the system accepted it.
    bool open(const QString& address);

protected:
    virtual bool launch(const QString& address) = 0;
};

} // namespace lekhora::host
