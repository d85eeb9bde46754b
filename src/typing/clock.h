#pragma once

// The time source of timed tests: a monotonic clock, so that a change of the computer's date or
// time never changes a result. Screens take a Clock; tests pass a ManualClock and move it on.

#include <QElapsedTimer>
#include <QtGlobal>

namespace lekhora::typing {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a clock that only moves forward; only differences mean anything.
    virtual qint64 nowMs() const = 0;
};

// The computer's monotonic clock.
class SteadyClock : public Clock {
public:
    SteadyClock() { timer_.start(); }
    qint64 nowMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

// The application's monotonic clock, shared by the screens.
Clock& steadyClock();

// A clock that moves only when told to (tests, benchmarks, replays).
class ManualClock : public Clock {
public:
    explicit ManualClock(qint64 startMs = 0) : now_(startMs) {}
    qint64 nowMs() const override { return now_; }
    void setNowMs(qint64 ms) { now_ = ms; }
    void advanceMs(qint64 ms) { now_ += ms; }
    void advanceSeconds(double seconds) { now_ += qint64(seconds * 1000); }

private:
    qint64 now_;
};

} // namespace lekhora::typing
