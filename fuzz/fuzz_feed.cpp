// The content feed as received from a server: reading, normalisation and writing the normalised
// form. Every test the feed keeps is one a student can take: a language the program has and a
// passage that is neither blank nor over the passage limit.

#include "fuzzsupport.h"

#include "feed/feeddocument.h"
#include "owntests/testrecord.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<feed::NormalisedFeed> feed = feed::normaliseFeed(fuzz::bytesOf(data, size));
    if (!feed)
        return 0;
    for (const owntests::TestRecord& test : feed->tests) {
        fuzz::require(test.language == owntests::kEnglish || test.language == owntests::kHindi, "a kept test has a known language");
        fuzz::require(!test.passage.trimmed().isEmpty() && test.passage.size() <= owntests::kMaxPassageCharacters,
                      "a kept test has a usable passage");
    }
    feed::normalisedFeedToJson(*feed);
    return 0;
}
