#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace lekhora::host {

// Claims the data folder for one running window ("lekhora.instance.lock" in the folder). The claim
// lasts as long as the object; a lock left by a program that died is taken over.
class InstanceLock {
public:
    // `folder` empty: the data folder as it is now.
    explicit InstanceLock(const QString& folder = {});
    ~InstanceLock();

    // True when this run now owns the folder; false when another live program does.
    bool claim();
    const QString& lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace lekhora::host
