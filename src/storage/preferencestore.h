#pragma once

#include "storage/keyvaluestore.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

namespace lekhora::storage {

// The persisted preference store: one JSON object file ("preferences.json" in the data folder)
// whose members are the keys and whose values are texts.
//
// Every setItem/removeItem rewrites the whole file atomically (a temporary file renamed over the
// old one), so a crash leaves either the old or the new file, never a mix. Writes hold a lock file
// ("preferences.json.lock") and read the file again under it, so programs sharing the data folder
// never lose each other's writes. The file is read on first use and read again when another
// program (lekhora-cli) has changed it since.
//
// A broken file — not JSON, truncated, not an object, or holding values that are not texts — is
// renamed aside ("preferences.broken-<time>.json") so it is never overwritten; the texts it still
// held are kept and every other key reads as absent, so owners fall back to their defaults.
class PreferenceStore : public KeyValueStore {
public:
    static QString defaultFileName() { return QStringLiteral("preferences.json"); }

    // `filePath` empty: "preferences.json" in the data folder as it is now.
    explicit PreferenceStore(const QString& filePath = {});

    std::optional<QString> getItem(const QString& key) override;
    bool setItem(const QString& key, const QString& value) override;
    bool removeItem(const QString& key) override;

    const QString& filePath() const { return path_; }
    // Where the last broken file was put aside; empty when none was found in this run.
    const QString& keptAsidePath() const { return keptAside_; }

private:
    class WriteLock;
    void refresh();
    void load();
    bool write(const nlohmann::ordered_json& entries);
    void rememberFileState();

    QString path_;
    QString keptAside_;
    nlohmann::ordered_json entries_ = nlohmann::ordered_json::object();
    bool loaded_ = false;
    QDateTime seenModified_;
    qint64 seenSize_ = -1;
};

} // namespace lekhora::storage
