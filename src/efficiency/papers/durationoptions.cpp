/*
 * Keeps one static list of test lengths, built on first use; the default is its first entry, 600
 * seconds.
 */
#include "efficiency/papers/durationoptions.h"

namespace lekhora::efficiency {

const std::vector<int>& paperDurationOptions()
{
    static const std::vector<int> options{600, 900, 1200, 1500, 1800};
    return options;
}

int defaultPaperDuration() { return paperDurationOptions().front(); }

} // namespace lekhora::efficiency
