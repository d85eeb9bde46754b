/*
 * Gives every word-processor paper the catalogue finds the full capability profile, and an unknown
 * slug nothing.
 */
#include "efficiency/word/capabilityprofiles.h"

#include "efficiency/papers/papercatalogue.h"

namespace lekhora::efficiency {

std::optional<word::CapabilityProfile> capabilityProfileFor(const QString& slug)
{
    if (!findPaper(PaperKind::Word, slug))
        return std::nullopt;
    return word::fullCapabilityProfile();
}

} // namespace lekhora::efficiency
