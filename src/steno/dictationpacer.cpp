#include "steno/dictationpacer.h"

#include <algorithm>
#include <cmath>

namespace lekhora::steno {

namespace {

// What the speed learnt from the first phrases is weighed against: the assumption counts as
// this many letters heard, so one odd phrase cannot swing the estimate wildly.
constexpr double kPriorLetters = 12;

} // namespace

DictationPacer::DictationPacer(DictationPlan plan, SpeechEngine* speech, SpeechVoice voice, const typing::Clock& clock,
                               std::unique_ptr<Ticker> timer, VoicePace pace, QObject* parent)
    : QObject(parent), plan_(std::move(plan)), speech_(speech), voice_(std::move(voice)), clock_(clock),
      timer_(std::move(timer)), prior_(pace), pace_(pace)
{
    if (timer_)
        connect(timer_.get(), &Ticker::ticked, this, &DictationPacer::onPauseOver);
    if (speech_)
        connect(speech_, &SpeechEngine::finished, this, &DictationPacer::onSpoken);
}

DictationPacer::~DictationPacer()
{
    cancel();
}

void DictationPacer::setPlan(DictationPlan plan, SpeechVoice voice)
{
    cancel();
    plan_ = std::move(plan);
    voice_ = std::move(voice);
    index_ = -1;
    wordsSpoken_ = 0;
}

void DictationPacer::start()
{
    cancel();
    pace_ = prior_;
    lettersMeasured_ = 0;
    rateSecondsMeasured_ = 0;
    wordsSpoken_ = 0;
    lastSpokenEnd_ = 0;
    endMs_ = -1;
    index_ = -1;
    startMs_ = clock_.nowMs();
    running_ = true;
    speakNext();
}

void DictationPacer::cancel()
{
    if (timer_)
        timer_->stop();
    if (speaking_ && speech_)
        speech_->cancel();
    speaking_ = false;
    if (running_)
        endMs_ = clock_.nowMs();
    running_ = false;
}

double DictationPacer::secondsSinceStart() const
{
    return double(clock_.nowMs() - startMs_) / 1000.0;
}

double DictationPacer::elapsedSeconds() const
{
    if (index_ < 0)
        return 0;
    if (endMs_ >= 0)
        return double(endMs_ - startMs_) / 1000.0;
    return secondsSinceStart();
}

double DictationPacer::actualWpm() const
{
    return wordsPerMinute(wordsSpoken_, lastSpokenEnd_);
}

void DictationPacer::speakNext()
{
    ++index_;
    if (index_ >= plan_.phrases.size()) {
        running_ = false;
        endMs_ = clock_.nowMs();
        Q_EMIT progressed();
        Q_EMIT finished();
        return;
    }
    if (!speech_) {
        cancel();
        Q_EMIT finished();
        return;
    }
    const double left = plan_.plannedSeconds - secondsSinceStart();
    const PaceFit fit = fitPace(plan_.phrases, index_, left, pace_);
    lastRate_ = fit.rate;
    phraseStartMs_ = clock_.nowMs();
    speaking_ = true;
    Q_EMIT progressed();
    speech_->speak(plan_.phrases.at(index_).text, voice_, fit.rate);
}

void DictationPacer::onSpoken()
{
    if (!running_ || !speaking_)
        return;
    speaking_ = false;
    const DictationPhrase& phrase = plan_.phrases.at(index_);
    const double took = std::max(0.05, double(clock_.nowMs() - phraseStartMs_) / 1000.0);
    // Learn the voice's speed: letters over seconds at rate 1, from everything measured so far.
    lettersMeasured_ += phrase.letters;
    rateSecondsMeasured_ += took * lastRate_;
    pace_.lettersPerSecond = (lettersMeasured_ + kPriorLetters)
                             / (rateSecondsMeasured_ + kPriorLetters / prior_.lettersPerSecond);
    wordsSpoken_ += phrase.words;
    lastSpokenEnd_ = secondsSinceStart();

    if (index_ + 1 >= plan_.phrases.size()) {
        speakNext();  // the end
        return;
    }
    // The pause before the next phrase: its share of the pause time the rest still has.
    const double left = plan_.plannedSeconds - lastSpokenEnd_;
    const PaceFit fit = fitPace(plan_.phrases, index_ + 1, left, pace_);
    double weights = phrase.pauseWeight;
    for (int i = index_ + 1; i + 1 < plan_.phrases.size(); ++i)
        weights += plan_.phrases.at(i).pauseWeight;
    // The rest's pauses without this one are what fitPace gave for [index+1, end); this pause
    // comes from the whole remaining pause budget, shared by weight.
    const double budget = std::max(0.0, left - fit.speechSeconds);
    double pause = weights > 0 ? budget * phrase.pauseWeight / weights : VoicePace::kMinPauseSeconds;
    pause = std::max(VoicePace::kMinPauseSeconds, pause);
    Q_EMIT progressed();
    if (timer_)
        timer_->start(std::max(1, int(std::lround(pause * 1000))));
    else
        speakNext();
}

void DictationPacer::onPauseOver()
{
    if (timer_)
        timer_->stop();
    if (!running_ || speaking_)
        return;
    speakNext();
}

} // namespace lekhora::steno
