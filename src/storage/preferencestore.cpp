/*
 * Persists text preferences as one JSON object file. It reads the file lazily and reloads it when
 * its size or modification time differs from what this object last saw or wrote. Reads go through
 * refresh, which may call load. setItem and removeItem take a lock file, load again under it,
 * build the new object from those fresh entries and write it whole through a save file. The
 * in-memory entries change only after the write commits. load drops members that are not texts,
 * moves a broken file aside by rename or copy, and writes back what it could keep.
 */
#include "storage/preferencestore.h"

#include "host/datafolder.h"
#include "host/diagnosticlog.h"
#include "storage/jsonreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace lekhora::storage {

using nlohmann::ordered_json;

namespace {

// A free name next to the store for a broken file: preferences.broken-20260131-090507.json.
QString asideName(const QString& path)
{
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = info.completeBaseName() + QStringLiteral(".broken-") + stamp;
    QString candidate = info.dir().filePath(base + QStringLiteral(".json"));
    // Counts from 2, so a second broken file in the same second gets "-2", then "-3", and so on
    // until the name is free.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = info.dir().filePath(base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".json"));
    return candidate;
}

} // namespace

PreferenceStore::PreferenceStore(const QString& filePath)
    : path_(filePath.isEmpty() ? host::dataFilePath(defaultFileName()) : filePath)
{
}

void PreferenceStore::rememberFileState()
{
    const QFileInfo info(path_);
    // An absent file is remembered as a null time and size -1, the same values refresh computes
    // for an absent file, so a file that stays absent causes no reload.
    seenModified_ = info.exists() ? info.lastModified() : QDateTime();
    seenSize_ = info.exists() ? info.size() : -1;
}

void PreferenceStore::refresh()
{
    if (!loaded_) {
        load();
        return;
    }
    const QFileInfo info(path_);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    // Any change in size or time reloads, including the file appearing or vanishing; an edit that
    // keeps both the same is not noticed.
    if (size != seenSize_ || modified != seenModified_)
        load();
}

void PreferenceStore::load()
{
    // Marked loaded first so that every early return below still counts as a load, and entries are
    // cleared so a failed read leaves every key absent rather than stale.
    loaded_ = true;
    entries_ = ordered_json::object();
    QFile file(path_);
    if (!file.exists()) {
        rememberFileState();
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // Unreadable (permissions): work from defaults, leave the file alone.
        host::logDiagnostic(QStringLiteral("Failed to read preferences"), file.errorString());
        rememberFileState();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // Text that does not parse becomes a null value, which is not an object and so marks the file
    // broken.
    const ordered_json doc = readJsonText(bytes).value_or(ordered_json());
    bool broken = !doc.is_object();
    ordered_json kept = ordered_json::object();
    if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // Text members are kept even when others beside them are not texts; any non-text
            // member marks the whole file broken.
            if (it.value().is_string())
                appendMember(kept, it.key(), it.value());
            else
                broken = true;
        }
    }
    if (!broken) {
        entries_ = std::move(kept);
        rememberFileState();
        return;
    }

    // Keep the broken file as it is, under a new name, and carry on with what could be read.
    keptAside_ = asideName(path_);
    // Rename is tried first; when only the copy works, the original is still in place and is
    // removed just below.
    if (!QFile::rename(path_, keptAside_) && !QFile::copy(path_, keptAside_)) {
        host::logDiagnostic(QStringLiteral("Failed to keep the unreadable preferences aside"), path_);
        // With neither rename nor copy working, the broken file stays where it is and entries stay
        // empty, so every key reads as absent.
        keptAside_.clear();
        rememberFileState();
        return;
    }
    host::logDiagnostic(QStringLiteral("Preferences were unreadable; kept aside"), keptAside_);
    if (QFileInfo::exists(path_))
        QFile::remove(path_);
    // When no texts were kept, no file is written back and the store starts with no file.
    if (!kept.empty())
        write(kept);
    entries_ = std::move(kept);
    rememberFileState();
}

bool PreferenceStore::write(const ordered_json& entries)
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // One space of indent per level, with a trailing newline; invalid UTF-8 is replaced instead of
    // making dump throw.
    const std::string text = entries.dump(1, ' ', false, ordered_json::error_handler_t::replace) + '\n';
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        host::logDiagnostic(QStringLiteral("Failed to write preferences"), file.errorString());
        return false;
    }
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
        host::logDiagnostic(QStringLiteral("Failed to write preferences"), file.errorString());
        // Discards the temporary file so the existing file stays exactly as it was.
        file.cancelWriting();
        return false;
    }
    // Remembering the state of the file just written keeps the next refresh from reloading our own
    // write.
    rememberFileState();
    return true;
}

std::optional<QString> PreferenceStore::getItem(const QString& key)
{
    // Reloads only when the file changed since it was last seen, so most reads are served from
    // memory.
    refresh();
    const auto it = entries_.find(key.toStdString());
    if (it == entries_.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// Held around every read-modify-write of the file, so two programs writing to one data folder
// (the application and lekhora-cli, or two lekhora-cli runs) never lose each other's keys.
class PreferenceStore::WriteLock {
public:
    explicit WriteLock(const QString& storePath) : lock_(storePath + QStringLiteral(".lock"))
    {
        QDir().mkpath(QFileInfo(storePath).absolutePath());
        // A lock file older than 30 seconds may be treated as stale and taken over; otherwise
        // tryLock waits up to 10 seconds for the lock before giving up.
        lock_.setStaleLockTime(kStaleLockMs);
        held_ = lock_.tryLock(kLockWaitMs);
        if (!held_)
            host::logDiagnostic(QStringLiteral("Failed to lock preferences"), storePath);
    }
    bool held() const { return held_; }

private:
    static constexpr int kLockWaitMs = 10000;
    static constexpr int kStaleLockMs = 30000;
    QLockFile lock_;
    bool held_ = false;
};

bool PreferenceStore::setItem(const QString& key, const QString& value)
{
    // Without the lock nothing is read or written and false is returned; the in-memory entries
    // stay as they were.
    const WriteLock lock(path_);
    if (!lock.held())
        return false;
    load();   // what other programs wrote since, read under the lock
    // The change is made on a copy so that entries_ takes it only after the file write succeeds;
    // on failure memory still matches the file.
    ordered_json next = entries_;
    next[key.toStdString()] = value.toStdString();
    if (!write(next))
        return false;
    entries_ = std::move(next);
    return true;
}

bool PreferenceStore::removeItem(const QString& key)
{
    const WriteLock lock(path_);
    if (!lock.held())
        return false;
    load();
    const std::string k = key.toStdString();
    // Removing an absent key succeeds without rewriting the file.
    if (!entries_.contains(k))
        return true;
    ordered_json next = entries_;
    next.erase(k);
    if (!write(next))
        return false;
    entries_ = std::move(next);
    return true;
}

} // namespace lekhora::storage
