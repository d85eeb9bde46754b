// Scoring of whole attempts: a 15-minute English test (750 passage words, about as many typed
// with the mistakes real candidates make) and the largest Hindi test (1,250 words), end to end and
// by stage; and the pathological inputs the engine must survive without exhausting memory.

#include "typing/characteralignment.h"
#include "typing/comparison.h"
#include "typing/presetcatalogue.h"
#include "typing/scoring.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <sys/resource.h>

#include <cmath>
#include <random>

using namespace lekhora::typing;

namespace {

// Common English words, then made-up ones, so that a passage holds a realistic share of
// distinct words (about half of a 750-word passage).
const char* const kCommonWords[] = {
    "the", "of", "and", "to", "in", "a", "is", "that", "for", "it", "as", "was", "with", "be", "by", "on",
    "not", "he", "this", "are", "or", "his", "from", "at", "which", "but", "have", "an", "had", "they",
    "you", "were", "their", "one", "all", "we", "can", "her", "has", "there", "been", "if", "more", "when",
    "will", "would", "who", "so", "no", "government", "office", "typing", "speed", "accuracy", "candidate",
    "examination", "department", "public", "service", "should", "practice", "keyboard", "passage", "minutes",
    "record", "letter", "report", "district", "officer", "order", "court", "application", "development",
    "national", "committee", "information", "education", "members", "between", "important", "policy",
    "financial", "administration", "through", "during", "without", "because", "however", "therefore",
};

// A seeded text generator. The same seed, with the same calls in the same order, gives the same
// vocabulary, passage and mistakes, because every draw comes from the single random_ engine.
class EnglishText {
public:
    explicit EnglishText(unsigned seed) : random_(seed)
    {
        for (const char* w : kCommonWords)
            vocabulary_ << QString::fromLatin1(w);
        std::uniform_int_distribution<int> length(3, 11);
        std::uniform_int_distribution<int> letter(0, 25);
        // The common words come first, then random lowercase words of 3 to 11 letters until there
        // are 700. A made-up word can repeat, or match a common one.
        while (vocabulary_.size() < 700) {
            QString w;
            for (int n = length(random_); n > 0; --n)
                w += QChar(u'a' + letter(random_));
            vocabulary_ << w;
        }
    }

    // Sentences of 8 to 20 words with capitals, commas and full stops.
    QStringList passage(int words)
    {
        // left counts down the words remaining in the current sentence. With a draw of 8, words
        // one to seven may get a comma (6% each), the eighth gets a full stop, and the ninth
        // starts a new sentence with a capital.
        QStringList out;
        std::uniform_int_distribution<int> sentence(8, 20);
        int left = 0;
        bool start = true;
        for (int i = 0; i < words; ++i) {
            if (left == 0)
                left = sentence(random_);
            QString w = pick();
            if (start)
                w[0] = w[0].toUpper();
            start = false;
            if (--left == 0) {
                w += QLatin1Char('.');
                start = true;
            } else if (chance(0.06)) {
                w += QLatin1Char(',');
            }
            out << w;
        }
        return out;
    }

    // What a candidate at a realistic 93–95 percent types: words left out, added and repeated,
    // one-letter slips, wrong case and punctuation, a double space now and then.
    QString typeWithMistakes(const QStringList& passage)
    {
        QString out;
        // A separator goes before every word but the first, and is doubled 0.5% of the time.
        auto add = [&](const QString& w) {
            if (!out.isEmpty())
                out += chance(0.005) ? QStringLiteral("  ") : QStringLiteral(" ");
            out += w;
        };
        // The chances are checked in order: drop the word (1%, which skips all later checks), add
        // a random word before it (1%), repeat the previous passage word (0.8%), misspell (3%),
        // flip the case of the first letter (1%), and toggle trailing punctuation (1%). Each check
        // takes one draw, which moves every later outcome.
        for (int i = 0; i < passage.size(); ++i) {
            QString w = passage[i];
            if (chance(0.01))
                continue;
            if (chance(0.01))
                add(pick());
            if (i > 0 && chance(0.008))
                add(passage[i - 1]);
            if (chance(0.03))
                w = misspell(w);
            if (chance(0.01))
                w[0] = w[0].isUpper() ? w[0].toLower() : w[0].toUpper();
            // A trailing full stop or comma is removed; otherwise a comma is added.
            if (chance(0.01))
                w = w.endsWith(QLatin1Char('.')) || w.endsWith(QLatin1Char(',')) ? w.chopped(1) : w + QLatin1Char(',');
            add(w);
        }
        return out;
    }

private:
    // Each call builds a new distribution but draws from the shared engine, so it still advances
    // the sequence.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    QString pick()
    {
        // Roughly Zipf: short common words most of the time.
        std::uniform_real_distribution<double> u(0, 1);
        // Raising u to 2.2 pulls indices toward the start, where the common words are. For
        // example, u = 0.5 gives about 0.218, which is index 152 of 700. The min keeps the index
        // in range.
        const int i = int(std::pow(u(random_), 2.2) * vocabulary_.size());
        return vocabulary_[std::min<int>(i, int(vocabulary_.size()) - 1)];
    }

    // Words shorter than two characters just gain an 'x'. Otherwise p stops one short of the end,
    // so p + 1 is still valid for the swap.
    QString misspell(QString w)
    {
        if (w.size() < 2)
            return w + QLatin1Char('x');
        std::uniform_int_distribution<int> pos(0, int(w.size()) - 2);
        const int p = pos(random_);
        // One of four edits, each equally likely: delete a letter, insert an 'e', replace a letter
        // with a 'z', or swap two neighbouring letters.
        switch (random_() % 4) {
        case 0: w.remove(p, 1); break;
        case 1: w.insert(p, QLatin1Char('e')); break;
        case 2: w[p] = QLatin1Char('z'); break;
        default: std::swap(w[p], w[p + 1]); break;
        }
        return w;
    }

    std::mt19937 random_;
    QStringList vocabulary_;
};

// Builds Devanagari-like text from a fixed vocabulary of 600 generated words, which may repeat.
// All draws come from the one seeded engine.
class HindiText {
public:
    explicit HindiText(unsigned seed) : random_(seed)
    {
        while (vocabulary_.size() < 600)
            vocabulary_ << makeWord();
    }

    // Unlike the English generator, this one uses no capitals or commas. Sentences run from 6 to
    // 16 words and each one ends with a danda.
    QStringList passage(int words)
    {
        QStringList out;
        std::uniform_int_distribution<int> sentence(6, 16);
        std::uniform_int_distribution<int> index(0, int(vocabulary_.size()) - 1);
        int left = sentence(random_);
        for (int i = 0; i < words; ++i) {
            QString w = vocabulary_[index(random_)];
            if (--left == 0) {
                w += QChar(0x0964);  // danda
                left = sentence(random_);
            }
            out << w;
        }
        return out;
    }

    // Hindi slips: a matra changed, a halant or anusvara dropped, a word-final ा/ी/े swapped,
    // words left out or added.
    QString typeWithMistakes(const QStringList& passage)
    {
        // Each word is dropped 1% of the time, preceded by a random vocabulary word 1% of the
        // time, and has one character changed 4% of the time. Words are joined by single spaces
        // only.
        QStringList out;
        std::uniform_int_distribution<int> index(0, int(vocabulary_.size()) - 1);
        for (const QString& original : passage) {
            QString w = original;
            if (chance(0.01))
                continue;
            if (chance(0.01))
                out << vocabulary_[index(random_)];
            if (chance(0.04)) {
                // w is never empty: generated words hold at least one consonant, and catalogue
                // words come from a split that skips empty parts.
                const int p = int(random_() % w.size());
                const char16_t c = w[p].unicode();
                // A halant or anusvara is removed. A vowel sign between 0x093E and 0x094C is
                // replaced by a random one from kMatras, which may be the same sign. Anything
                // else, including a word-final danda, becomes a consonant from 0x0915 to 0x0938.
                if (c == 0x094D || c == 0x0902)
                    w.remove(p, 1);
                else if (c >= 0x093E && c <= 0x094C)
                    w[p] = QChar(kMatras[random_() % std::size(kMatras)]);
                else
                    w[p] = QChar(char16_t(0x0915 + random_() % 36));
            }
            out << w;
        }
        return out.join(QLatin1Char(' '));
    }

private:
    // Nine vowel signs, each within the 0x093E to 0x094C range that typeWithMistakes checks.
    static constexpr char16_t kMatras[] = {0x093E, 0x093F, 0x0940, 0x0941, 0x0942, 0x0947, 0x0948, 0x094B, 0x094C};

    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    // Each word has 1 to 4 syllables. A syllable is a consonant, joined in one case of six by a
    // halant and a second consonant, then given a vowel sign in two cases of three and an anusvara
    // in one of ten.
    QString makeWord()
    {
        QString w;
        const int syllables = 1 + int(random_() % 4);
        for (int s = 0; s < syllables; ++s) {
            w += QChar(char16_t(0x0915 + random_() % 36));
            if (random_() % 6 == 0) {
                w += QChar(char16_t(0x094D));  // conjunct
                w += QChar(char16_t(0x0915 + random_() % 36));
            }
            if (random_() % 3 != 0)
                w += QChar(kMatras[random_() % std::size(kMatras)]);
            if (random_() % 10 == 0)
                w += QChar(char16_t(0x0902));
        }
        return w;
    }

    std::mt19937 random_;
    QStringList vocabulary_;
};

struct Attempt {
    QString passage;
    QString typed;
};

// Built on first use and kept for the process. The fixed seed makes every run and every benchmark
// score the same English text.
const Attempt& englishAttempt()
{
    static const Attempt attempt = [] {
        EnglishText text(15);
        const QStringList passage = text.passage(750);
        return Attempt{passage.join(QLatin1Char(' ')), text.typeWithMistakes(passage)};
    }();
    return attempt;
}

const Attempt& hindiAttempt()
{
    static const Attempt attempt = [] {
        // The seed of 1250 fixes the Hindi passage and mistakes for every run.
        HindiText text(1250);
        const QStringList passage = text.passage(1250);
        return Attempt{passage.join(QLatin1Char(' ')), text.typeWithMistakes(passage)};
    }();
    return attempt;
}

// The English and Hindi profiles differ only in whether capitalisation counts as an error; all
// other fields keep their defaults.
ScoringProfile englishProfile()
{
    ScoringProfile p;
    p.capitalizationErrors = true;
    return p;
}

ScoringProfile hindiProfile()
{
    ScoringProfile p;
    p.capitalizationErrors = false;
    return p;
}

// getrusage reports the process's peak so far, so the figure includes earlier benchmarks.
// ru_maxrss is in kilobytes on Linux, hence the division by 1024.
double peakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Called after the loop, so the counters show the last score together with the attempt's word
// counts.
void describe(benchmark::State& state, const Attempt& attempt, const Score& score)
{
    state.counters["passageWords"] = countWords(attempt.passage);
    state.counters["typedWords"] = countWords(attempt.typed);
    state.counters["netWpm"] = score.netWpm;
    state.counters["accuracy"] = score.accuracy;
}

void BM_ScoreEnglish15Minutes(benchmark::State& state)
{
    const Attempt& a = englishAttempt();
    const ScoringProfile profile = englishProfile();
    Score score;
    for (auto _ : state) {
        // 900 seconds is the 15-minute test length. Words are counted by characters for English.
        score = scoreAttempt(a.typed, a.passage, 900, WordMethod::Characters, profile);
        benchmark::DoNotOptimize(score);
    }
    describe(state, a, score);
}
BENCHMARK(BM_ScoreEnglish15Minutes)->Unit(benchmark::kMillisecond);

void BM_ScoreHindiLargest(benchmark::State& state)
{
    const Attempt& a = hindiAttempt();
    const ScoringProfile profile = hindiProfile();
    Score score;
    for (auto _ : state) {
        // The Hindi attempt is scored with words counted by spaces, over the same 900 seconds.
        score = scoreAttempt(a.typed, a.passage, 900, WordMethod::Spaces, profile);
        benchmark::DoNotOptimize(score);
    }
    describe(state, a, score);
}
BENCHMARK(BM_ScoreHindiLargest)->Unit(benchmark::kMillisecond);

// The real largest Hindi test: the data-entry board's 1,250-word passage from the catalogue.
void BM_ScoreHindiCataloguePassage(benchmark::State& state)
{
    const PresetCatalogue presets;
    const auto preset = presets.find(QStringLiteral("exam-cat-rajasthan-deo-hindi"));
    if (!preset) {
        state.SkipWithError("preset not found");
        return;
    }
    // Seed 2 only drives the mistakes. Its generated vocabulary supplies the words added to the
    // catalogue text.
    HindiText text(2);
    const QStringList words = preset->passage.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const Attempt a{preset->passage, text.typeWithMistakes(words)};
    Score score;
    for (auto _ : state) {
        // This benchmark uses the preset's own scoring profile instead of hindiProfile().
        score = scoreAttempt(a.typed, a.passage, 900, WordMethod::Spaces, preset->scoringProfile);
        benchmark::DoNotOptimize(score);
    }
    describe(state, a, score);
}
BENCHMARK(BM_ScoreHindiCataloguePassage)->Unit(benchmark::kMillisecond);

void BM_CompareEnglish15Minutes(benchmark::State& state)
{
    const Attempt& a = englishAttempt();
    const ScoringProfile profile = englishProfile();
    // compareTexts takes the passage first, while scoreAttempt takes the typed text first.
    for (auto _ : state)
        benchmark::DoNotOptimize(compareTexts(a.passage, a.typed, profile));
}
BENCHMARK(BM_CompareEnglish15Minutes)->Unit(benchmark::kMillisecond);

void BM_AlignCharactersEnglish15Minutes(benchmark::State& state)
{
    const Attempt& a = englishAttempt();
    CharacterAlignment result;
    for (auto _ : state) {
        result = alignCharacters(a.typed, a.passage);
        benchmark::DoNotOptimize(result);
    }
    // Set after the loop, from the last alignment.
    state.counters["edits"] = result.errorCount;
    // This counts UTF-16 code units of the typed text.
    state.counters["typedClusters"] = double(a.typed.size());
}
BENCHMARK(BM_AlignCharactersEnglish15Minutes)->Unit(benchmark::kMillisecond);

void BM_CompareHindiLargest(benchmark::State& state)
{
    const Attempt& a = hindiAttempt();
    const ScoringProfile profile = hindiProfile();
    for (auto _ : state)
        benchmark::DoNotOptimize(compareTexts(a.passage, a.typed, profile));
}
BENCHMARK(BM_CompareHindiLargest)->Unit(benchmark::kMillisecond);

// A 100,000-word paste against the 750-word passage.
void BM_ScoreHugePaste(benchmark::State& state)
{
    const Attempt& a = englishAttempt();
    // A different seed from the passage gives a different made-up vocabulary. Only the common
    // words are shared, so the paste mostly mismatches.
    EnglishText text(100000);
    // The 100,000-word paste is built outside the timed loop.
    const QString paste = text.passage(100000).join(QLatin1Char(' '));
    Score score;
    for (auto _ : state) {
        score = scoreAttempt(paste, a.passage, 900, WordMethod::Characters, englishProfile());
        benchmark::DoNotOptimize(score);
    }
    // The peak covers the whole process so far, not just this one iteration.
    state.counters["peakRssMiB"] = peakResidentMiB();
}
// A single iteration, since the input is huge and the peak memory is the figure of interest.
BENCHMARK(BM_ScoreHugePaste)->Unit(benchmark::kMillisecond)->Iterations(1);

// Unrelated texts of 20,000 words each: the largest word table still aligned whole, and a
// character table past the work limit.
void BM_ScorePathological20000(benchmark::State& state)
{
    // Seeds 20000 and 20001 give unrelated texts, which share only the common words.
    EnglishText passageText(20000);
    EnglishText typedText(20001);
    const QString passage = passageText.passage(20000).join(QLatin1Char(' '));
    const QString typed = typedText.passage(20000).join(QLatin1Char(' '));
    Score score;
    for (auto _ : state) {
        score = scoreAttempt(typed, passage, 900, WordMethod::Characters, englishProfile());
        benchmark::DoNotOptimize(score);
    }
    state.counters["peakRssMiB"] = peakResidentMiB();
}
BENCHMARK(BM_ScorePathological20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Twice that: the word table passes its limit and a band of it is aligned.
void BM_ComparePathological40000(benchmark::State& state)
{
    // The same construction at 40,000 words, with seeds 40000 and 40001.
    EnglishText passageText(40000);
    EnglishText typedText(40001);
    const QString passage = passageText.passage(40000).join(QLatin1Char(' '));
    const QString typed = typedText.passage(40000).join(QLatin1Char(' '));
    for (auto _ : state)
        benchmark::DoNotOptimize(compareTexts(passage, typed, englishProfile()));
    // Again the process peak, which includes everything run before.
    state.counters["peakRssMiB"] = peakResidentMiB();
}
BENCHMARK(BM_ComparePathological40000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
