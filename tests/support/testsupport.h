#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

#include <memory>

namespace lekhora::test {

// A fresh per-test data folder; the application's data-folder override points at it while the
// object lives, so databases and stores created by the code under test never touch a real profile.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    QString path() const;
    QString file(const QString& name) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_;
};

// Reads a file from the source tree (test fixtures); empty when missing.
QByteArray readSourceFile(const QString& relativePath);

// Runs the event loop until `done` returns true or `timeoutMs` passes; returns done().
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Runs the built lekhora-cli with the arguments (and optional standard input) and waits for it.
struct CliRun {
    int exitCode = -1;
    QByteArray out;   // standard output
    QByteArray err;   // standard error
};
CliRun runCli(const QStringList& arguments, const QByteArray& input = {});

} // namespace lekhora::test
