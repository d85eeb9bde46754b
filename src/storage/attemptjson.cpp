/*
 * Writes each Attempt field into an insertion-ordered JSON object, with scores passed through
 * jsonNumber so that whole values lose their fraction.
 */
#include "storage/attemptjson.h"

#include "storage/jsonvalue.h"

namespace lekhora::storage {

nlohmann::ordered_json attemptToJson(const Attempt& a)
{
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    o["id"] = a.id;
    o["presetId"] = a.presetId.toStdString();
    o["presetTitle"] = a.presetTitle.toStdString();
    o["language"] = a.language.toStdString();
    o["inputSystemLabel"] = a.inputSystemLabel.toStdString();
    o["durationSeconds"] = a.durationSeconds;
    // Through jsonNumber, 42.0 becomes 42 and a NaN or infinite score becomes null.
    o["grossWpm"] = jsonNumber(a.grossWpm);
    o["netWpm"] = jsonNumber(a.netWpm);
    o["accuracy"] = jsonNumber(a.accuracy);
    o["fullMistakes"] = jsonNumber(a.fullMistakes);
    o["halfMistakes"] = jsonNumber(a.halfMistakes);
    o["passed"] = a.passed;
    // passageId, mode and unofficialReason are left out when empty, while createdAt is written
    // even when empty. details is not written at all.
    if (!a.passageId.isEmpty())
        o["passageId"] = a.passageId.toStdString();
    o["createdAt"] = a.createdAt.toStdString();
    if (!a.mode.isEmpty())
        o["mode"] = a.mode.toStdString();
    if (!a.unofficialReason.isEmpty())
        o["unofficialReason"] = a.unofficialReason.toStdString();
    return o;
}

} // namespace lekhora::storage
