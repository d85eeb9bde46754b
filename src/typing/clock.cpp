/*
 * Holds the single application-wide SteadyClock, started when steadyClock is first called.
 */
#include "typing/clock.h"

namespace lekhora::typing {

Clock& steadyClock()
{
    static SteadyClock clock;
    return clock;
}

} // namespace lekhora::typing
