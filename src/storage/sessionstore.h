/*
 * Keeps string entries in a hash inside the object, so they last only as long as the object does.
 */
#pragma once

#include "storage/keyvaluestore.h"

#include <QHash>

namespace lekhora::storage {

// Entries that last only until the application exits.
class SessionStore : public KeyValueStore {
public:
    std::optional<QString> getItem(const QString& key) override
    {
        const auto it = entries_.constFind(key);
        if (it == entries_.constEnd())
            return std::nullopt;
        return *it;
    }
    bool setItem(const QString& key, const QString& value) override
    {
        // Writes and removals never fail: an existing key is overwritten, and removing an absent
        // key still reports true.
        entries_.insert(key, value);
        return true;
    }
    bool removeItem(const QString& key) override
    {
        entries_.remove(key);
        return true;
    }

private:
    QHash<QString, QString> entries_;
};

} // namespace lekhora::storage
