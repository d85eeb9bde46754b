/*
 * Builds nlohmann ordered_json objects from scoring records; ordered_json keeps insertion order,
 * so the order of assignments here is the key order of the output. Fractional or possibly
 * fractional values go through jsonNumber, while counts and flags are assigned directly.
 * scoreToJson nests analysisToJson, which in turn nests the status counts, category counts, top
 * repeated mistakes and the per-word entries. The two marks records share putWarning, so both
 * always carry a durationWarning key.
 */
#include "typing/scoringjson.h"

#include "typing/jsonnumber.h"

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

// One count per word status; this key order is the order written.
ordered_json countsToJson(const StatusCounts& c)
{
    ordered_json out;
    out["correct"] = c.correct;
    out["substituted"] = c.substituted;
    out["missing"] = c.missing;
    out["remaining"] = c.remaining;
    out["extra"] = c.extra;
    out["repeated"] = c.repeated;
    out["halfError"] = c.halfError;
    return out;
}

// Counts per mistake category, covering both the full kinds and the half-mistake kinds.
ordered_json categoryCountsToJson(const CategoryCounts& c)
{
    ordered_json out;
    out["missing"] = c.missing;
    out["extra"] = c.extra;
    out["repeated"] = c.repeated;
    out["substituted"] = c.substituted;
    out["capitalization"] = c.capitalization;
    out["punctuation"] = c.punctuation;
    out["spacing"] = c.spacing;
    out["minorSpelling"] = c.minorSpelling;
    out["matra"] = c.matra;
    out["halant"] = c.halant;
    out["gender"] = c.gender;
    out["vachan"] = c.vachan;
    return out;
}

// An absent warning is written as an explicit null rather than left out, so readers always find
// the key.
void putWarning(ordered_json& out, const std::optional<QString>& warning)
{
    out["durationWarning"] = warning ? ordered_json(warning->toStdString()) : ordered_json(nullptr);
}

} // namespace

ordered_json analysisToJson(const Analysis& a)
{
    ordered_json out;
    out["counts"] = countsToJson(a.counts);
    out["categoryCounts"] = categoryCountsToJson(a.categoryCounts);
    out["fullErrors"] = a.fullErrors;
    out["halfErrors"] = a.halfErrors;
    // The penalty can be fractional once half mistakes count, so it goes through jsonNumber while
    // the mistake counts stay integers.
    out["totalPenalty"] = jsonNumber(a.totalPenalty);
    out["remainingWords"] = a.remainingWords;
    out["remainingCharacters"] = a.remainingCharacters;
    // Starting from an explicit empty array writes [] when there are no repeated mistakes, where a
    // default-constructed value would be written as null.
    ordered_json top = ordered_json::array();
    for (const RepeatedMistake& m : a.topRepeatedMistakes)
        top.push_back({{"label", m.label.toStdString()}, {"count", m.count}});
    out["topRepeatedMistakes"] = std::move(top);
    out["entries"] = entriesToJson(a.entries);
    return out;
}

// The attempted flag is not among the fields written here.
ordered_json scoreToJson(const Score& s)
{
    ordered_json out;
    out["totalCharacters"] = s.totalCharacters;
    out["correctCharacters"] = s.correctCharacters;
    out["incorrectCharacters"] = s.incorrectCharacters;
    out["accuracy"] = jsonNumber(s.accuracy);
    out["fiveCharacterWords"] = s.fiveCharacterWords;
    out["spaceWords"] = s.spaceWords;
    out["grossWpm"] = s.grossWpm;
    out["netWpm"] = s.netWpm;
    out["efficiency"] = s.efficiency;
    out["correctWords"] = s.correctWords;
    out["elapsedSeconds"] = jsonNumber(s.elapsedSeconds);
    // The whole analysis is nested, per-word entries included, so this output grows with the
    // length of the passage.
    out["analysis"] = analysisToJson(s.analysis);
    out["passed"] = s.passed;
    return out;
}

// Flat counts first; full and half mistake kinds are grouped into sub-objects, each built from a
// braced list of key/value pairs that nlohmann turns into an object in the listed order.
ordered_json resultSummaryToJson(const ResultSummary& r)
{
    ordered_json out;
    out["totalCharacters"] = r.totalCharacters;
    out["typedCharacters"] = r.typedCharacters;
    out["rightCharacters"] = r.rightCharacters;
    out["wrongCharacters"] = r.wrongCharacters;
    out["accuracy"] = jsonNumber(r.accuracy);
    out["errorPercentage"] = jsonNumber(r.errorPercentage);
    out["passageWords"] = r.passageWords;
    out["totalWordsTyped"] = r.totalWordsTyped;
    out["correctWordsTyped"] = r.correctWordsTyped;
    out["incorrectWordsTyped"] = r.incorrectWordsTyped;
    out["substitutedWords"] = r.substitutedWords;
    out["addedWords"] = r.addedWords;
    out["repeatedWords"] = r.repeatedWords;
    out["halfMistakeWords"] = r.halfMistakeWords;
    out["omittedWords"] = r.omittedWords;
    out["grossWpm"] = r.grossWpm;
    out["netWpm"] = r.netWpm;
    out["backspaces"] = r.backspaces;
    out["fullMistakes"] = r.fullMistakes;
    out["halfMistakes"] = r.halfMistakes;
    out["fullCategories"] = {{"omissions", r.fullCategories.omissions},
                             {"substitutions", r.fullCategories.substitutions},
                             {"additions", r.fullCategories.additions},
                             {"repetitions", r.fullCategories.repetitions}};
    const HalfMistakeCategories& h = r.halfCategories;
    out["halfCategories"] = {{"capitalization", h.capitalization}, {"punctuation", h.punctuation},
                             {"spacing", h.spacing},               {"spelling", h.spelling},
                             {"matra", h.matra},                   {"halant", h.halant},
                             {"gender", h.gender},                 {"vachan", h.vachan}};
    out["remainingWords"] = r.remainingWords;
    out["remainingCharacters"] = r.remainingCharacters;
    out["passed"] = r.passed;
    // The rate fields are doubles, so they go through jsonNumber, unlike the whole-number wpm
    // fields above.
    out["elapsedSeconds"] = jsonNumber(r.elapsedSeconds);
    out["grossWordsPerMinute"] = jsonNumber(r.grossWordsPerMinute);
    out["grossCharactersPerMinute"] = jsonNumber(r.grossCharactersPerMinute);
    out["grossKeystrokesPerHour"] = jsonNumber(r.grossKeystrokesPerHour);
    out["netWordsPerMinute"] = jsonNumber(r.netWordsPerMinute);
    out["netCharactersPerMinute"] = jsonNumber(r.netCharactersPerMinute);
    out["netKeystrokesPerHour"] = jsonNumber(r.netKeystrokesPerHour);
    out["penaltyAdjustedNetWpm"] = r.penaltyAdjustedNetWpm;
    return out;
}

// Marks and pass thresholds are doubles; the correct-word count and the flags are written as they
// are.
ordered_json correctWordMarksToJson(const CorrectWordMarks& m)
{
    ordered_json out;
    out["durationMatches"] = m.durationMatches;
    out["maximumMarks"] = jsonNumber(m.maximumMarks);
    out["minimumPassingMarks"] = jsonNumber(m.minimumPassingMarks);
    out["marksPerCorrectWord"] = jsonNumber(m.marksPerCorrectWord);
    out["correctWords"] = m.correctWords;
    out["marksObtained"] = jsonNumber(m.marksObtained);
    out["qualified"] = m.qualified;
    putWarning(out, m.durationWarning);
    return out;
}

// Qualifying speed and marks are doubles, while both wpm figures are written as integers.
ordered_json speedBandMarksToJson(const SpeedBandMarks& m)
{
    ordered_json out;
    out["durationMatches"] = m.durationMatches;
    out["maximumMarks"] = jsonNumber(m.maximumMarks);
    out["qualifyingWpm"] = jsonNumber(m.qualifyingWpm);
    out["grossWpm"] = m.grossWpm;
    out["actualWpm"] = m.actualWpm;
    out["marksObtained"] = jsonNumber(m.marksObtained);
    out["qualified"] = m.qualified;
    putWarning(out, m.durationWarning);
    return out;
}

} // namespace lekhora::typing
