#pragma once

#include <QString>

#include <optional>

namespace lekhora::storage {

// A map from text keys to text values with the three operations every owner uses. All of them
// complete before they return and are used from the user-interface thread only.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // The stored text, or nothing when the key is absent.
    virtual std::optional<QString> getItem(const QString& key) = 0;
    // Stores the text under the key, replacing what was there. False when it could not be kept
    // (the previous value then stays).
    virtual bool setItem(const QString& key, const QString& value) = 0;
    // Removes the entry; removing an absent key does nothing. False when the change could not be
    // kept.
    virtual bool removeItem(const QString& key) = 0;
};

} // namespace lekhora::storage
