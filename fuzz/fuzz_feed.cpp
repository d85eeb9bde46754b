// The content feed as received from a server: reading, normalisation, the tests it carries and
// writing the normalised form back. What is written back must normalise to itself.

#include "fuzzsupport.h"

#include "feed/feeddocument.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<feed::NormalisedFeed> feed = feed::normaliseFeed(fuzz::bytesOf(data, size));
    if (!feed)
        return 0;
    const nlohmann::ordered_json written = feed::normalisedFeedToJson(*feed);
    const std::optional<feed::NormalisedFeed> again = feed::normaliseFeed(written);
    fuzz::require(again.has_value(), "a normalised feed reads again");
    fuzz::require(feed::normalisedFeedToJson(*again) == written, "normalising is idempotent");
    return 0;
}
