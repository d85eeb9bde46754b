// Random and mutated input for the formula reader and the document checks: nothing may crash, hang
// or store anything but a finite number or a text of at most 1000 characters.

#include "sheetfixture.h"

#include "efficiency/sheet/formulatext.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetvalidation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace lekhora::sheet;
using namespace lekhora::sheet::test;
using nlohmann::ordered_json;

namespace {

// These are reference, function, operator, quote and number fragments. Joined at random they make
// mostly malformed formulas and some that are well-formed, including NAME1, which the test
// defines.
const char* const kPieces[] = {
    "A1", "B2", "$C$3", "A1:B3", "Z500", "ZZ999", "SUM(", "IF(", "IFERROR(", "VLOOKUP(", "INDEX(", "MATCH(",
    "ROUND(", "REPT(", "COUNTIF(", "SUMPRODUCT(", "DATE(", "MID(", "TRUE", "FALSE", "NAME1", ")", "(", ",", ",,",
    ":", "+", "-", "*", "/", "^", "&", "%", "=", "<>", "<=", ">", "\"", "\"x\"", "\"\"", "1", "0", "-1", "1E308",
    "2.5", " ", "!", "#", "'", ";", "_", ".", "1E", "0x1F", "\"*\"", "\">=1\"", "1000000000",
};

// The result is "=" followed by 1 to 14 pieces drawn uniformly with repeats. For example, drawing
// 3 pieces "SUM(", "A1:B3" and ")" gives "=SUM(A1:B3)".
QString randomFormula(std::mt19937& rng)
{
    std::uniform_int_distribution<int> count(1, 14);
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    QString f = QStringLiteral("=");
    for (int i = count(rng); i > 0; --i)
        f += QString::fromLatin1(kPieces[piece(rng)]);
    return f;
}

// A number must be finite. Any other value is judged by the length of its text. The formula is
// streamed on failure so the failing input can be reproduced.
void expectStorable(const CellValue& v, const QString& formula)
{
    if (v.isNumber())
        EXPECT_TRUE(std::isfinite(v.number())) << formula.toStdString();
    else
        EXPECT_LE(v.text().size(), 1000) << formula.toStdString();
}

} // namespace

TEST(Fuzz, FormulasNeverCrashTheEngine)
{
    // The fixed seed gives the same 20000 formulas on every run, so a failure can be repeated.
    std::mt19937 rng(20240607);
    // The targets are a number, text, a formula, an error text and a thousands-separated text, so
    // references meet varied values.
    CellStore base = sheetOf({{"A1", "5"}, {"B2", "text"}, {"C3", "=A1*2"}, {"A2", "#N/A"}, {"B3", "1,000"}});
    DefinedNames names{{QStringLiteral("NAME1"), QStringLiteral("$A$1:$B$3")}};
    for (int i = 0; i < 20000; ++i) {
        const QString f = randomFormula(rng);
        // Each formula gets a fresh copy so results from earlier iterations cannot carry over.
        CellStore s = base;
        CellRecord r;
        r.formula = f;
        // {4, 3} is D4. D5 then joins D4 to "", so the fuzzed result also flows through a
        // dependent cell.
        s.set({4, 3}, r);
        CellRecord r2;
        r2.formula = QStringLiteral("=D4&\"\"");
        s.set({5, 3}, r2);
        Recalculator calc;
        calc.recalculateAll(s, names, 45000);
        expectStorable(s.find({4, 3})->value, f);
        // Row and column offsets are each rng() % 7 − 3, giving −3 to 3. The cursor position runs
        // from 0 to f.size() inclusive. The results are discarded because only crashes and hangs
        // matter here.
        const QString shifted = shiftReferences(f, static_cast<int>(rng() % 7) - 3, static_cast<int>(rng() % 7) - 3);
        (void)parseFormula(shifted);
        (void)completionToken(f, static_cast<int>(rng() % (f.size() + 1)));
        (void)displayText(s.find({4, 3})->value, QStringLiteral("Scientific"), 3.0);
    }
}

TEST(Fuzz, DocumentChecksSurviveMutations)
{
    std::mt19937 rng(7);
    SheetDocument d;
    d.cells = sheetOf({{"A1", "1"}, {"B1", "=A1+1"}, {"C1", "hello"}});
    d.merges = {QStringLiteral("A2:B2")};
    d.sheet = {{"printArea", "A1:C3"}, {"conditionalFormats", {{{"range", "A1"}, {"type", "top"}, {"style", "redText"}}}}};
    d.operations = {QStringLiteral("bold")};
    // The starting text is a valid document with cells, a merge, a print area, a conditional
    // format and an operation, so edits can reach every section.
    const std::string text = dumpCompact(documentToJson(d));
    const std::string alphabet = "{}[]\":,0123456789abcAZ-.$=nultrefs ";
    for (int i = 0; i < 4000; ++i) {
        std::string t = text;
        // Each copy gets 1 to 4 random replacements, erasures or insertions. The text is far
        // longer than the 32 characters four erasures can remove, so t.size() never reaches zero.
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % t.size();
            switch (rng() % 3) {
            case 0: t[at] = alphabet[rng() % alphabet.size()]; break;
            // std::string::erase clips the count at the end of the string, so an erase near the
            // end cannot overrun.
            case 1: t.erase(at, 1 + rng() % 8); break;
            default: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
            }
        }
        const auto parsed = parseJson(QByteArray::fromStdString(t));
        // Text that fails to parse is skipped. Only well-formed JSON reaches the document checks.
        if (!parsed)
            continue;
        (void)sheetDocumentProblem(*parsed);
        // Only documents that open are recalculated, with defined names taken from their own
        // settings.
        if (auto doc = openSheetDocument(*parsed)) {
            Recalculator calc;
            calc.recalculateAll(doc->cells, definedNamesFrom(doc->sheet), 45000);
        }
    }
    // Deep nesting and odd top-level values are refused, not crashed on.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // The reader may refuse text nested 20000 deep. If it parses anyway, validation must still
    // report a problem.
    if (const auto j = parseJson(QByteArray::fromStdString(deep)))
        EXPECT_TRUE(sheetDocumentProblem(*j));
    EXPECT_TRUE(sheetDocumentProblem(ordered_json(42)));
}
