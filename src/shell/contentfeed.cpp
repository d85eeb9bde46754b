/*
 * An address with no rule keys is always open; a single switched-off key closes it.
 */
#include "shell/contentfeed.h"

namespace lekhora::shell {

bool ContentFeed::isOpen(const Address& address) const
{
    const QStringList keys = ruleKeysFor(address.path, address.query);
    for (const QString& key : keys)
        if (!isVisible(key))
            return false;
    return true;
}

} // namespace lekhora::shell
