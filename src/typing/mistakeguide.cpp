/*
 * Builds the data for the result report's error guide: the mistake kinds a scoring profile grades,
 * in display order, each with a label, an explanation, a full or half category and a
 * typed/expected example. It also re-prices the analysis entries with the profile's penalties and
 * compares the result with the saved total. mistakeGuide calls guideStatus, which calls
 * guidePenalty, and then mistakeGuideKinds. These functions share no state and read only the
 * Analysis, the ScoringProfile and the English flag passed in.
 */
#include "typing/mistakeguide.h"

#include "typing/reportformat.h"

#include <cmath>

namespace lekhora::typing {

// Reads only fullMistake, so the minor-spelling kind, whose flag follows the profile, changes
// category along with it.
QString MistakeGuideKind::scoringCategory() const
{
    return fullMistake ? QStringLiteral("Full mistake") : QStringLiteral("Half mistake");
}

// A missing example reads as "nothing", so the omission kind is spoken as "Omission error example:
// typed nothing; expected original word".
QString MistakeGuideKind::spokenLabel() const
{
    return label + QStringLiteral(" example: typed ") + typedExample.value_or(QStringLiteral("nothing"))
           + QStringLiteral("; expected ") + expectedExample.value_or(QStringLiteral("nothing"));
}

std::vector<MistakeGuideKind> mistakeGuideKinds(const ScoringProfile& profile, bool englishText)
{
    // A tolerance of zero or below allows no minor spelling distance, so the kind is graded full,
    // like a substitution, and its explanation gains a sentence saying so. With a tolerance of 1
    // or more it stays a half mistake.
    const bool spellingIsFull = profile.minorSpellingMaxDistance < 1;
    QString spellingExplanation = QStringLiteral(
        "One minor letter, matra, punctuation, transposition, addition, omission, or substitution occurred inside a "
        "word, according to the configured spelling tolerance.");
    if (spellingIsFull)
        spellingExplanation +=
            QStringLiteral(" Minor spelling tolerance is disabled for this test, so it is scored as a substitution.");

    // Brace initializers follow the member order key, label, explanation, fullMistake,
    // typedExample, expectedExample, typedStruckThrough, typedOnOrange. Trailing flags that are
    // left out stay false. The push order here is the order the guide shows.
    std::vector<MistakeGuideKind> kinds;
    kinds.push_back({QStringLiteral("missing"), QStringLiteral("Omission error"),
                     QStringLiteral("A word or figure from the original passage was not typed."), true, std::nullopt,
                     QStringLiteral("original word")});
    kinds.push_back({QStringLiteral("substituted"), QStringLiteral("Substitution error"),
                     QStringLiteral("A different word or figure was typed instead of the original."), true,
                     QStringLiteral("typed word"), QStringLiteral("expected word")});
    // An addition has no expected example, and its typed text is drawn struck through.
    kinds.push_back({QStringLiteral("extra"), QStringLiteral("Addition error"),
                     QStringLiteral("A word or figure was typed that does not exist at that position in the original "
                                    "passage."),
                     true, QStringLiteral("extra word"), std::nullopt, true});
    // A repetition is drawn struck through and on orange.
    kinds.push_back({QStringLiteral("repeated"), QStringLiteral("Repeated word error"),
                     QStringLiteral("A word or phrase was typed unnecessarily more than once."), true,
                     QStringLiteral("repeated word"), std::nullopt, true, true});
    // Its category follows spellingIsFull instead of being fixed.
    kinds.push_back({QStringLiteral("minorSpelling"), QStringLiteral("Minor spelling error"), spellingExplanation,
                     spellingIsFull, QStringLiteral("typed spelling"), QStringLiteral("correct spelling")});
    // Capitalization is listed only for English text, whatever the profile says.
    if (englishText)
        kinds.push_back({QStringLiteral("capitalization"), QStringLiteral("Capitalization error"),
                         QStringLiteral("An incorrect capital or lowercase letter was typed."), false,
                         QStringLiteral("Typed"), QStringLiteral("typed")});
    kinds.push_back({QStringLiteral("spacing"), QStringLiteral("Spacing error"),
                     QStringLiteral("A required space is missing, or an unnecessary space splits a word."), false,
                     QStringLiteral("Ihope"), QStringLiteral("I hope")});
    kinds.push_back({QStringLiteral("punctuation"), QStringLiteral("Punctuation error"),
                     QStringLiteral("Punctuation was omitted, added, or substituted."), false, QStringLiteral("word"),
                     QStringLiteral("word,")});
    // Each of the four Hindi classes appears only when its profile flag compares equal to true;
    // otherwise it gets no row of its own.
    if (profile.matraErrors == true)
        kinds.push_back({QStringLiteral("matra"), QStringLiteral("Matra error"),
                         QStringLiteral("The vowel sign (matra) attached to a consonant was typed incorrectly -- the "
                                        "rest of the word matches."),
                         false, QStringLiteral("कि"), QStringLiteral("की")});
    if (profile.halantErrors == true)
        kinds.push_back({QStringLiteral("halant"), QStringLiteral("Halant (viram) error"),
                         QStringLiteral("A halant (् , which joins consonants into a conjunct or suppresses the "
                                        "inherent vowel) was added or omitted."),
                         false, QStringLiteral("करता"), QStringLiteral("कर्ता")});
    if (profile.genderErrors == true)
        kinds.push_back({QStringLiteral("gender"), QStringLiteral("Gender error"),
                         QStringLiteral("The word's ending matches a well-known Hindi masculine/feminine agreement "
                                        "swap against the reference word. This flags the pattern, not full "
                                        "grammatical agreement -- it can't verify whether the reference passage's "
                                        "own grammar applies here."),
                         false, QStringLiteral("अच्छा"), QStringLiteral("अच्छी")});
    if (profile.vachanErrors == true)
        kinds.push_back({QStringLiteral("vachan"), QStringLiteral("Vachan (number) error"),
                         QStringLiteral("The word's ending matches a well-known Hindi singular/plural agreement swap "
                                        "against the reference word. Same caveat as gender: this flags the pattern, "
                                        "not full grammatical agreement."),
                         false, QStringLiteral("लड़का"), QStringLiteral("लड़के")});
    return kinds;
}

// Prices each entry's full and half mistake units with the profile's two penalties. For example, 2
// full and 1 half at penalties 1 and 0.5 add up to 2.5. An empty list gives 0.
double guidePenalty(const std::vector<Entry>& entries, const ScoringProfile& profile)
{
    double total = 0;
    for (const Entry& entry : entries) {
        const MistakeUnits units = mistakeUnits(entry, profile);
        total += units.full * profile.fullErrorPenalty + units.half * profile.halfErrorPenalty;
    }
    return total;
}

GuideStatus guideStatus(const Analysis& analysis, const ScoringProfile& profile)
{
    const double guide = guidePenalty(analysis.entries, profile);
    const double saved = analysis.totalPenalty;
    // The tolerance is an absolute 2^-52 (about 2.2e-16), so the totals must agree almost bit for
    // bit: 3 and 3 reconcile, while 3 and 3.0001 do not.
    if (std::fabs(guide - saved) < std::ldexp(1.0, -52))
        return {true, QStringLiteral("Guide penalties reconcile with the saved score: ") + reportNumber(saved)
                          + QLatin1Char('.')};
    return {false, QStringLiteral("Guide penalty ") + reportNumber(guide)
                       + QStringLiteral(" does not reconcile with saved penalty ") + reportNumber(saved)
                       + QLatin1Char('.')};
}

MistakeGuide mistakeGuide(const Analysis& analysis, const ScoringProfile& profile, bool englishText)
{
    MistakeGuide guide;
    // The heading, subheading and applied-penalty texts keep their struct defaults; only status,
    // columns and kinds are filled in here.
    guide.status = guideStatus(analysis, profile);
    guide.columns = {QStringLiteral("Visual example"), QStringLiteral("Error type"), QStringLiteral("Explanation"),
                     QStringLiteral("Scoring category"), QStringLiteral("Applied penalty")};
    guide.kinds = mistakeGuideKinds(profile, englishText);
    return guide;
}

} // namespace lekhora::typing
