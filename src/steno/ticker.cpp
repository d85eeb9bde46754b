/*
 * TimerTicker passes start, stop and isActive straight to one precise QTimer and re-emits each of
 * its timeouts as the Ticker's ticked signal.
 */
#include "steno/ticker.h"

namespace lekhora::steno {

TimerTicker::TimerTicker(QObject* parent) : Ticker(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Ticker::ticked);
}

void TimerTicker::start(int intervalMs)
{
    timer_.start(intervalMs);
}

void TimerTicker::stop()
{
    timer_.stop();
}

bool TimerTicker::isActive() const
{
    return timer_.isActive();
}

} // namespace lekhora::steno
