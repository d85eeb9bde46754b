#pragma once

// Simulated time for paced dictations: a manual clock with a queue of timed events, a one-shot
// ticker on that queue, and a speech engine that takes a known time to say a text (a fixed
// start-up delay plus its letters at a known speed, scaled by the rate to a chosen power, so that
// it is neither as fast nor as linear as the dictation planner assumes).

#include "steno/speechengine.h"
#include "steno/ticker.h"
#include "typing/clock.h"

#include <QString>

#include <cmath>
#include <functional>
#include <map>

namespace lekhora::test {

class SimulatedTime {
public:
    typing::ManualClock clock{5000};

    // Runs `what` at `delayMs` from now; the returned id can be dropped with `cancel`.
    int after(qint64 delayMs, std::function<void()> what)
    {
        const int id = ++nextId_;
        events_.emplace(std::make_pair(clock.nowMs() + std::max<qint64>(0, delayMs), id), std::move(what));
        return id;
    }
    void cancel(int id)
    {
        for (auto it = events_.begin(); it != events_.end(); ++it)
            if (it->first.second == id) {
                events_.erase(it);
                return;
            }
    }
    // Runs the events in time order, moving the clock, until none is left or `limitMs` has passed.
    void run(qint64 limitMs = 3600 * 1000)
    {
        const qint64 end = clock.nowMs() + limitMs;
        while (!events_.empty()) {
            auto it = events_.begin();
            if (it->first.first > end)
                break;
            clock.setNowMs(it->first.first);
            std::function<void()> what = std::move(it->second);
            events_.erase(it);
            what();
        }
    }
    bool idle() const { return events_.empty(); }

private:
    std::map<std::pair<qint64, int>, std::function<void()>> events_;
    int nextId_ = 0;
};

class SimulatedTicker : public steno::Ticker {
public:
    explicit SimulatedTicker(SimulatedTime& time) : time_(time) {}
    void start(int intervalMs) override
    {
        stop();
        interval_ = intervalMs;
        event_ = time_.after(intervalMs, [this] { fire(); });
    }
    void stop() override
    {
        if (event_)
            time_.cancel(event_);
        event_ = 0;
    }
    bool isActive() const override { return event_ != 0; }

private:
    void fire()
    {
        event_ = time_.after(interval_, [this] { fire(); });
        Q_EMIT ticked();
    }
    SimulatedTime& time_;
    int interval_ = 1000;
    int event_ = 0;
};

class TimedSpeechEngine : public steno::SpeechEngine {
public:
    TimedSpeechEngine(SimulatedTime& time, double lettersPerSecond, double rateExponent = 1.0, int startMs = 150)
        : time_(time), lettersPerSecond_(lettersPerSecond), rateExponent_(rateExponent), startMs_(startMs)
    {}

    QList<steno::SpeechVoice> voices() const override { return voices_; }
    bool voicesSettled() const override { return true; }
    void speak(const QString& text, const steno::SpeechVoice&, double rate) override
    {
        cancel();
        int letters = 0;
        for (QChar c : text)
            if (c.isLetterOrNumber() || c.isMark())
                ++letters;
        const double seconds = letters / (lettersPerSecond_ * std::pow(rate, rateExponent_));
        rates << rate;
        texts << text;
        event_ = time_.after(startMs_ + qint64(seconds * 1000), [this] {
            event_ = 0;
            Q_EMIT finished();
        });
    }
    void cancel() override
    {
        if (event_)
            time_.cancel(event_);
        event_ = 0;
    }
    bool speaking() const override { return event_ != 0; }

    QList<steno::SpeechVoice> voices_;
    QList<double> rates;
    QStringList texts;

private:
    SimulatedTime& time_;
    double lettersPerSecond_;
    double rateExponent_;
    int startMs_;
    int event_ = 0;
};

} // namespace lekhora::test
