/*
 * Cuts a passage into phrases with word counts, letter counts and pause weights, fits a speech
 * rate and a total pause time to a time budget, and lays out a timeline of the phrases.
 * planDictation() clamps the speed, calls splitIntoPhrases(), derives the planned seconds from the
 * word total, calls fitPace() over all phrases and shares the fitted pause time among the phrases
 * by weight. fitPace() also fits any tail of the phrases from `from` on. The speed helpers and
 * wordsPerMinute() stand alone.
 */
#include "steno/dictationplan.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lekhora::steno {

namespace {

bool isSentenceEnd(QChar c)
{
    // Any of these ends a sentence, which weighs 2.0, a longer pause than the 1.4 of a comma-like
    // mark.
    return c == u'.' || c == u'?' || c == u'!' || c == QChar(0x0964) || c == QChar(0x0965);
}

// Closing quotes and brackets after the punctuation do not hide it: `said."` ends a sentence.
QChar lastMeaningful(const QString& word)
{
    for (qsizetype i = word.size() - 1; i >= 0; --i) {
        const QChar c = word.at(i);
        if (c == u'"' || c == u'\'' || c == u')' || c == u']' || c == QChar(0x201D) || c == QChar(0x2019))
            continue;
        return c;
    }
    // A word made only of closing characters gives a null QChar, which weighs 0.
    return {};
}

// 0 for no punctuation, else the pause weight it asks for.
double punctuationWeight(const QString& word)
{
    const QChar c = lastMeaningful(word);
    if (c.isNull())
        return 0;
    if (isSentenceEnd(c))
        return 2.0;
    if (c == u',' || c == u';' || c == u':' || c == QChar(0x2014) || c == QChar(0x2013) || c == u'-')
        return 1.4;
    return 0;
}

int letterCount(const QString& word)
{
    // Only letters, digits and marks count as time to speak: "12," counts 2.
    int n = 0;
    for (QChar c : word)
        if (c.isLetterOrNumber() || c.isMark())
            ++n;
    return n;
}

} // namespace

QList<int> dictationSpeedChoices(int extra)
{
    QList<int> out;
    for (int w = kMinDictationWpm; w <= kMaxDictationWpm; w += kDictationWpmStep)
        out << w;
    // extra is added only when it is between 1 and 300 and not already offered, and sorting puts
    // it in place: 75 lands between 70 and 80.
    if (extra > 0 && extra <= 300 && !out.contains(extra)) {
        out << extra;
        std::sort(out.begin(), out.end());
    }
    return out;
}

int sanitisedDictationWpm(double wpm)
{
    // NaN, infinity and anything below 1 give 40 and anything above 300 gives 300; otherwise the
    // value is rounded half away from zero, so 99.5 gives 100.
    if (!std::isfinite(wpm) || wpm < 1)
        return kMinDictationWpm;
    if (wpm > 300)
        return 300;
    return int(std::lround(wpm));
}

QList<DictationPhrase> splitIntoPhrases(const QString& passage, int maxWords)
{
    maxWords = std::max(1, maxWords);
    // Splitting on runs of whitespace and skipping empty parts makes firstWord an index into this
    // word list.
    const QStringList words = passage.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<DictationPhrase> phrases;
    DictationPhrase current;
    QStringList currentWords;
    auto close = [&](double weight) {
        current.text = currentWords.join(QLatin1Char(' '));
        current.pauseWeight = weight;
        phrases << current;
        current = DictationPhrase{};
        currentWords.clear();
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (currentWords.isEmpty())
            current.firstWord = int(i);
        currentWords << word;
        ++current.words;
        current.letters += letterCount(word);
        const double weight = punctuationWeight(word);
        if (weight > 0) {
            close(weight);
            continue;
        }
        if (current.words >= maxWords) {
            // A punctuation mark one or two words on is a better place to breathe.
            bool soon = false;
            // Looks at most two words ahead and never past maxWords + 2 words in the phrase; with
            // maxWords 6, a phrase at 6 words stays open when word 7 or 8 ends in punctuation and
            // can then close at 8 words, otherwise it closes at 6 with weight 1.0.
            for (qsizetype k = i + 1; k < words.size() && k <= i + 2 && current.words + (k - i) <= maxWords + 2; ++k)
                if (punctuationWeight(words.at(k)) > 0) {
                    soon = true;
                    break;
                }
            if (!soon)
                close(1.0);
        }
    }
    if (!currentWords.isEmpty())
        close(1.0);
    // The last phrase has no pause after it, so no pause time goes after the last word.
    if (!phrases.isEmpty())
        phrases.last().pauseWeight = 0;
    return phrases;
}

PaceFit fitPace(const QList<DictationPhrase>& phrases, int from, double seconds, const VoicePace& voice)
{
    PaceFit fit;
    const int n = int(phrases.size());
    // A start past the end gives the default fit: rate 1, no time, reachable.
    if (from >= n)
        return fit;
    int letters = 0;
    for (int i = from; i < n; ++i)
        letters += phrases.at(i).letters;
    // The floor of one letter keeps the speech time and the rate finite when the phrases hold no
    // letters.
    letters = std::max(1, letters);
    const int pauses = n - from - 1;
    const double lps = std::max(0.1, voice.lettersPerSecond);
    const double minPauses = pauses * VoicePace::kMinPauseSeconds;
    auto speechAt = [&](double rate) { return letters / (lps * rate); };
    auto clampRate = [](double r) {
        return std::isfinite(r) ? std::clamp(r, VoicePace::kMinRate, VoicePace::kMaxRate) : VoicePace::kMaxRate;
    };

    // When the time left is no more than the shortest pauses, the fastest rate is used and the fit
    // is unreachable: the speech then runs past the time left.
    if (seconds <= minPauses + 1e-6) {
        fit.rate = VoicePace::kMaxRate;
        fit.speechSeconds = speechAt(fit.rate);
        fit.pauseSeconds = minPauses;
        fit.reachable = false;
        return fit;
    }
    const double share = pauses > 0 ? VoicePace::kSpeechShare : 1.0;
    // Example: 130 letters at 13 letters a second with 12.5 s and pauses between phrases gives
    // rate 130 / (13 × 12.5 × 0.8) = 1, 10 s of speech and 2.5 s of pauses.
    fit.rate = clampRate(letters / (lps * seconds * share));
    if (speechAt(fit.rate) + minPauses > seconds)
        fit.rate = clampRate(letters / (lps * (seconds - minPauses)));
    fit.speechSeconds = speechAt(fit.rate);
    fit.pauseSeconds = pauses > 0 ? std::max(minPauses, seconds - fit.speechSeconds) : 0.0;
    // The 0.1% margin lets rounding pass as reachable.
    fit.reachable = fit.speechSeconds + minPauses <= seconds * 1.001;
    return fit;
}

DictationPlan planDictation(const QString& passage, int wpm, const VoicePace& voice)
{
    DictationPlan plan;
    plan.wpm = sanitisedDictationWpm(wpm);
    plan.phrases = splitIntoPhrases(passage);
    for (const DictationPhrase& p : std::as_const(plan.phrases))
        plan.words += p.words;
    // 120 words at 80 words a minute plan 90 seconds.
    plan.plannedSeconds = plan.words * 60.0 / plan.wpm;
    if (plan.phrases.isEmpty())
        return plan;
    const PaceFit fit = fitPace(plan.phrases, 0, plan.plannedSeconds, voice);
    plan.rate = fit.rate;
    plan.reachable = fit.reachable;
    double weights = 0;
    for (const DictationPhrase& p : std::as_const(plan.phrases))
        weights += p.pauseWeight;
    double at = 0;
    for (DictationPhrase& p : plan.phrases) {
        p.startSeconds = at;
        p.speakSeconds = p.letters / (std::max(0.1, voice.lettersPerSecond) * fit.rate);
        // Each phrase takes its weight's share of the fitted pause time; the last phrase weighs 0
        // and gets none.
        p.pauseSeconds = weights > 0 ? fit.pauseSeconds * p.pauseWeight / weights : 0.0;
        at += p.speakSeconds + p.pauseSeconds;
    }
    return plan;
}

double wordsPerMinute(int words, double seconds)
{
    return seconds > 0 ? words * 60.0 / seconds : 0.0;
}

} // namespace lekhora::steno
