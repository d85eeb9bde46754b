// Kruti Dev ↔ Unicode conversion of a whole passage file: 1 MB of Kruti Dev text made from real
// Hindi sentences, converted to Unicode, and the Unicode result converted back.

#include "typing/graphemes.h"
#include "typing/krutidev.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <random>

using namespace lekhora::typing;

namespace {

// 1 << 20 = 1,048,576 bytes, counted in UTF-8.
constexpr qsizetype kTargetBytes = 1 << 20;

const QString& krutiDevText()
{
    static const QString text = [] {
        // Run from the source tree (make bench) or from build/bench.
        const QString name = QStringLiteral("tests/typing/data/hindi-sentences.json");
        QFile f(name);
        if (!f.exists())
            f.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/../../") + name);
        QStringList sentences;
        // Each Unicode sentence from the file is converted with unicodeToKrutiDev, and a sentence
        // whose conversion fails is left out.
        if (f.open(QIODevice::ReadOnly))
            for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
                const TextResult kd = unicodeToKrutiDev(v.toString());
                if (kd.ok())
                    sentences += kd.text;
            }
        // The fallback is used when the file is missing or yields no sentences, so the benchmark
        // still runs.
        if (sentences.isEmpty())
            sentences += QStringLiteral("f'k{kk O;fDr ds thou esa egRoiw.kZ Hkwfedk fuHkkrh gSA");
        QString out;
        qsizetype bytes = 0;
        // Sentences repeat in turn until the byte count reaches the target, so the text ends
        // slightly past 1 MiB. Every fifth separator (i % 5 == 4) is a newline, and each separator
        // counts as one byte.
        for (qsizetype i = 0; bytes < kTargetBytes; ++i) {
            const QString& sentence = sentences[i % sentences.size()];
            out += sentence;
            out += i % 5 == 4 ? QLatin1Char('\n') : QLatin1Char(' ');
            bytes += sentence.toUtf8().size() + 1;
        }
        return out;
    }();
    return text;
}

// 1 MB of words that hardly ever repeat (random syllables), so no word is converted twice:
// the cost of the conversion rules themselves.
const QString& distinctKrutiDevText()
{
    static const QString text = [] {
        // The fixed seed 1 makes the random text the same on every run.
        std::mt19937 rng(1);
        const QString consonants = QStringLiteral("कखगघचछजझटठडढणतथदधनपफबभमयरलवशषसह");
        // Two empty entries make a bare consonant 2 chances in 13, against 1 in 13 for each vowel
        // sign.
        const QStringList signs = {QString(), QString(), QStringLiteral("ा"), QStringLiteral("ि"), QStringLiteral("ी"),
                                   QStringLiteral("ु"), QStringLiteral("ू"), QStringLiteral("े"), QStringLiteral("ै"),
                                   QStringLiteral("ो"), QStringLiteral("ौ"), QStringLiteral("ं"), QStringLiteral("्र")};
        // pick(n) draws uniformly from 0 to n−1, with each call's distribution using the one
        // shared rng.
        auto pick = [&](qsizetype n) { return std::uniform_int_distribution<qsizetype>(0, n - 1)(rng); };
        QString out;
        qsizetype bytes = 0;
        QString sentence;
        while (bytes < kTargetBytes) {
            sentence.clear();
            for (int w = 0; w < 12; ++w) {
                // Each word has 2 to 4 syllables; a syllable has a 1 in 6 chance of a consonant
                // with virama (्) before it.
                const qsizetype syllables = 2 + pick(3);
                for (qsizetype s = 0; s < syllables; ++s) {
                    if (pick(6) == 0)
                        sentence += consonants.at(pick(consonants.size())) + QStringLiteral("्");
                    sentence += consonants.at(pick(consonants.size())) + signs.at(pick(signs.size()));
                }
                sentence += QLatin1Char(' ');
            }
            // The whole 12-word sentence is converted at once, and the byte count uses the
            // converted output.
            const TextResult kd = unicodeToKrutiDev(sentence);
            out += kd.text;
            bytes += kd.text.toUtf8().size();
        }
        return out;
    }();
    return text;
}

const QString& unicodeText()
{
    // The reverse direction reads the conversion of the same passage, built once and kept.
    static const QString text = krutiDevToUnicode(krutiDevText());
    return text;
}

void KrutiDevToUnicode(benchmark::State& state)
{
    const QString& in = krutiDevText();
    const qsizetype bytes = in.toUtf8().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(krutiDevToUnicode(in));
    // Bytes are the UTF-8 size of the input, so the result reports throughput per passage.
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(KrutiDevToUnicode)->Unit(benchmark::kMillisecond);

void KrutiDevToUnicodeDistinctWords(benchmark::State& state)
{
    const QString& in = distinctKrutiDevText();
    const qsizetype bytes = in.toUtf8().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(krutiDevToUnicode(in));
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(KrutiDevToUnicodeDistinctWords)->Unit(benchmark::kMillisecond);

void UnicodeToKrutiDev(benchmark::State& state)
{
    const QString& in = unicodeText();
    const qsizetype bytes = krutiDevText().toUtf8().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(unicodeToKrutiDev(in));
    // Counted as the Kruti Dev bytes produced, so both directions measure the same passage.
    state.SetBytesProcessed(state.iterations() * bytes);
    // The Unicode text's own size is reported as a separate counter.
    state.counters["unicode_bytes"] = double(in.toUtf8().size());
}
BENCHMARK(UnicodeToKrutiDev)->Unit(benchmark::kMillisecond);

void GraphemesOfWords(benchmark::State& state)
{
    // The first 20,000 UTF-16 units are split on spaces; the cut may shorten the last word.
    const QStringList words = unicodeText().left(20000).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (auto _ : state)
        for (const QString& w : words)
            benchmark::DoNotOptimize(graphemes(w));
    // Items are words, so the result reads as words per second.
    state.SetItemsProcessed(state.iterations() * words.size());
}
BENCHMARK(GraphemesOfWords);

} // namespace
