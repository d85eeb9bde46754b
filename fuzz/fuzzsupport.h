#pragma once
// Shared pieces of the libFuzzer targets: a core application for Qt's text and resource classes,
// and the input as UTF-8 text or raw bytes. Every target checks its own invariants with
// `require`, which stops the run (a crash the fuzzer keeps) when one does not hold.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace lekhora::fuzz {

inline void startApplication()
{
    static int argc = 1;
    static char name[] = "lekhora-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString textOf(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

} // namespace lekhora::fuzz

// Starts the application, then runs the statements given (loading what every input shares, such
// as the built-in papers, once, so that its cost is not taken for a slow input).
#define LEKHORA_FUZZ_INITIALIZE(...)                                                               \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                             \
    {                                                                                              \
        lekhora::fuzz::startApplication();                                                         \
        __VA_ARGS__;                                                                               \
        return 0;                                                                                  \
    }
