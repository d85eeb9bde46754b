#include "host/instancelock.h"

#include "host/datafolder.h"

#include <QDir>
#include <QFileInfo>

namespace lekhora::host {

InstanceLock::InstanceLock(const QString& folder)
    : path_(QDir(folder.isEmpty() ? dataFolder() : folder).filePath(QStringLiteral("lekhora.instance.lock")))
{
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::claim()
{
    if (lock_ && lock_->isLocked())
        return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    lock_ = std::make_unique<QLockFile>(path_);
    // The window holds the lock for the whole run: never treat it as stale by age, only when the
    // process that holds it is gone (QLockFile checks the process id and host name).
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}

} // namespace lekhora::host
