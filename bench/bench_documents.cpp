// Reading and writing the documents the program keeps as JSON, and scoring a giant word.
// Targets: the whole `lekhora-cli sheet-eval` process on a 500 × 25 workbook with 4,167 formulas
// (1.9 MB) < 100 ms; reading a 10,000-cell sheet < 30 ms; reading (and checking) a 1000-block
// word-processor document < 20 ms; a 200,000-character word pair scored < 100 ms.
// BM_StockParser* read the same texts with the stock ordered parser, for comparison.

#include "efficiency/papers/jsontext.h"
#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/cellstore.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/workingmatter.h"
#include "storage/jsonreader.h"
#include "typing/scoring.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace lekhora;
using nlohmann::ordered_json;

namespace {

// A workbook of `rows` × 25 cells, every third one a formula over its row, each cell with every
// member written (as the editor saves them).
QByteArray workbookText(int rows)
{
    // n counts cells across the whole sheet, not per row, so the formula pattern shifts from row
    // to row.
    sheet::SheetDocument doc;
    doc.rows = rows;
    doc.cols = 25;
    int n = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < 25; ++c, ++n) {
            sheet::CellRecord cell;
            const QString row = QString::number(r);
            // Formulas appear only from column D on (c >= 3), so columns A–C always hold numbers
            // and every formula reads plain values. Among cells with n % 3 == 0, n % 4 picks the
            // kind: row 1 gives n=3 → SUM, n=6 → IF, n=9 → ROUND, n=12 → A+B*2.
            if (n % 3 == 0 && c >= 3) {
                switch (n % 4) {
                case 0: cell.formula = QStringLiteral("=A%1+B%1*2").arg(row); break;
                case 1: cell.formula = QStringLiteral("=ROUND(AVERAGE(A%1:C%1),2)").arg(row); break;
                case 2: cell.formula = QStringLiteral("=IF(A%1>50,\"HIGH\",\"LOW\")").arg(row); break;
                default: cell.formula = QStringLiteral("=SUM(A%1:C%1)").arg(row); break;
                }
            } else {
                // Values run from 0 to 99; for example r=1, c=0 gives 31 % 100 = 31.
                cell.value = sheet::CellValue(double((r * 31 + c * 7) % 100));
            }
            // Every cell gets a number format, so the text carries that member for each cell, as
            // the editor writes it.
            cell.numberFormat = QStringLiteral("General");
            doc.cells.set({r, c}, cell);
        }
    return QByteArray::fromStdString(sheet::documentToJson(doc).dump());
}

void BM_SheetEvalProcess(benchmark::State& state)
{
    // QTemporaryDir removes itself at the end. The same folder serves as the child's data folder
    // and holds the workbook.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("workbook.json"));
    const QByteArray text = workbookText(500);
    int formulas = 0;
    // Counts formula cells by searching the compact dump() output, which puts no space after ':';
    // each search starts one byte past the last hit.
    for (qsizetype at = text.indexOf("\"formula\":\"="); at >= 0; at = text.indexOf("\"formula\":\"=", at + 1))
        ++formulas;
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    // Each iteration starts a fresh process, so the time covers process start, reading, evaluating
    // and writing the output.
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(LEKHORA_CLI_PATH), {QStringLiteral("--data-dir"), dir.path(), QStringLiteral("sheet-eval"), file});
        // Waits up to 60 seconds; a non-zero exit code marks the benchmark as failed.
        p.waitForFinished(60000);
        if (p.exitCode() != 0)
            state.SkipWithError("sheet-eval failed");
        benchmark::DoNotOptimize(p.readAllStandardOutput().size());
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KB, " + std::to_string(formulas) + " formulas");
}

void BM_ReadSheet10000Cells(benchmark::State& state)
{
    // 400 rows × 25 columns = 10,000 cells; every cell is set, so exactly 10,000 addresses are
    // expected.
    const QByteArray text = workbookText(400);   // 400 × 25
    for (auto _ : state) {
        // Two timed stages: bytes to a generic JSON tree, then the tree to a SheetDocument.
        const std::optional<ordered_json> json = storage::readJsonText(text);
        std::optional<sheet::SheetDocument> doc = sheet::openSheetDocument(*json);
        if (!doc || doc->cells.addresses().size() != 10000)
            state.SkipWithError("not 10,000 cells");
        benchmark::DoNotOptimize(doc);
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KB");
}

// The same text read as sheet-eval reads it: the cell map straight into the cell store.
void BM_ReadSheet10000CellsStraight(benchmark::State& state)
{
    const QByteArray text = workbookText(400);   // 400 × 25
    for (auto _ : state) {
        // The string_view points into text, which stays alive for the whole loop. This path skips
        // the generic JSON tree.
        std::optional<sheet::SheetRecord> record = sheet::readSheetRecord(std::string_view(text.constData(), size_t(text.size())));
        std::optional<sheet::SheetDocument> doc = sheet::openSheetDocument(std::move(*record));
        if (!doc || doc->cells.addresses().size() != 10000)
            state.SkipWithError("not 10,000 cells");
        benchmark::DoNotOptimize(doc);
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KB");
}

void BM_WriteSheet10000Cells(benchmark::State& state)
{
    // The document is built once outside the loop, so only serialisation is timed.
    const std::optional<sheet::SheetDocument> doc = sheet::openSheetDocument(*storage::readJsonText(workbookText(400)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sheet::documentToJson(*doc).dump());
}

void BM_StockParserSheet10000Cells(benchmark::State& state)
{
    const QByteArray text = workbookText(400);
    // Parses the same bytes with the nlohmann ordered parser, as the baseline for the two read
    // benchmarks.
    for (auto _ : state)
        benchmark::DoNotOptimize(ordered_json::parse(text.constBegin(), text.constEnd()));
}

// A 1000-block document: the blocks of a paper's starting document, repeated with fresh ids.
QByteArray wordDocumentText()
{
    const efficiency::Paper* paper = efficiency::findPaper(efficiency::PaperKind::Word, QStringLiteral("efficiency-test-2"));
    efficiency::Json doc = *word::workingMatterToDocument(paper->version.workingMatterSnapshot).document;
    const efficiency::Json blocks = doc["blocks"];
    efficiency::Json many = efficiency::Json::array();
    for (int i = 0; i < 1000; ++i) {
        // The paper's blocks are copied in turn with i % size; with 7 blocks, block-7 is another
        // copy of the first.
        efficiency::Json b = blocks[size_t(i) % blocks.size()];
        // Each copy gets its own id, "block-0" to "block-999".
        b["id"] = "block-" + std::to_string(i);
        many.push_back(std::move(b));
    }
    doc["blocks"] = std::move(many);
    return efficiency::toJsonText(doc);
}

void BM_ReadWordDocument1000Blocks(benchmark::State& state)
{
    const QByteArray text = wordDocumentText();
    for (auto _ : state) {
        const std::optional<efficiency::Json> doc = efficiency::parseJson(text);
        // Validation is inside the timed loop, as the label says.
        if (!doc || !word::validateStructuredDocument(*doc).ok)
            state.SkipWithError("not a valid document");
        benchmark::DoNotOptimize(doc);
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KB, read and validated");
}

void BM_WriteWordDocument1000Blocks(benchmark::State& state)
{
    const efficiency::Json doc = *efficiency::parseJson(wordDocumentText());
    for (auto _ : state)
        benchmark::DoNotOptimize(efficiency::toJsonText(doc));
}

void BM_ScoreGiantWord(benchmark::State& state)
{
    // Neither text contains a space, so splitting on spaces leaves one word of 200,000 characters
    // on each side. The two words differ only at index 100000.
    const QString passage = QString(200000, QLatin1Char('a'));
    QString typed = passage;
    typed[100000] = QLatin1Char('b');
    for (auto _ : state) {
        const typing::Score s = typing::scoreAttempt(typed, passage, 600, typing::WordMethod::Spaces);
        benchmark::DoNotOptimize(s.accuracy);
    }
}

} // namespace

// UseRealTime, because the work runs in a child process whose CPU time this thread does not see.
BENCHMARK(BM_SheetEvalProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadSheet10000Cells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSheet10000CellsStraight)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSheet10000Cells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockParserSheet10000Cells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWordDocument1000Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWordDocument1000Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoreGiantWord)->Unit(benchmark::kMillisecond);
