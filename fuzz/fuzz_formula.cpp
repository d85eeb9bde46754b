// Formulas as a candidate types them: the entry check, parsing, evaluation on a small sheet of
// numbers, texts and a date, and recalculation with the formula in a cell other formulas read
// (so circular references and errors travel through the dependency graph too).

#include "fuzzsupport.h"

#include "efficiency/sheet/formulaparser.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/recalculator.h"
#include "efficiency/sheet/sheetvalidation.h"
#include "efficiency/sheet/typedtext.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE()

namespace {

sheet::CellStore smallSheet()
{
    sheet::CellStore cells;
    const char* names[] = {"Asha", "Ravi", "asha", "Meena", ""};
    for (int row = 0; row < 5; ++row) {
        sheet::CellRecord number;
        number.value = sheet::CellValue(double(row * 12.5 - 10));
        cells.set(sheet::CellAddress{row, 0}, number);
        sheet::CellRecord text;
        text.value = sheet::CellValue(QString::fromLatin1(names[row]));
        cells.set(sheet::CellAddress{row, 1}, text);
    }
    sheet::CellRecord date;
    date.value = sheet::CellValue(45292.0);   // 1 January 2024
    date.numberFormat = QStringLiteral("dd-mm-yyyy");
    cells.set(sheet::CellAddress{5, 0}, date);
    return cells;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 20000)
        return 0;
    QString formula = fuzz::textOf(data, size);
    if (!formula.startsWith(u'='))
        formula.prepend(u'=');

    sheet::formulaEntryProblem(formula);
    sheet::parseFormula(formula);
    sheet::convertTypedText(formula.mid(1));

    sheet::CellStore cells = smallSheet();
    const sheet::DefinedNames names{{QStringLiteral("MARKS"), QStringLiteral("Sheet1!$A$1:$A$5")}};
    sheet::evaluateFormula(formula, cells, names, 46000.25);

    // D1 holds the formula; D2 and E1 read it, and C1 is read by it when it names C1.
    sheet::CellRecord cell;
    cell.formula = formula;
    cells.set(sheet::CellAddress{0, 3}, cell);
    sheet::CellRecord reader;
    reader.formula = QStringLiteral("=D1*2");
    cells.set(sheet::CellAddress{1, 3}, reader);
    reader.formula = QStringLiteral("=SUM(A1:D2)");
    cells.set(sheet::CellAddress{0, 4}, reader);
    sheet::CellRecord back;
    back.formula = QStringLiteral("=D1");
    cells.set(sheet::CellAddress{0, 2}, back);
    sheet::Recalculator calc;
    calc.recalculateAll(cells, names, 46000.25);
    for (const sheet::CellAddress& a : cells.addresses())
        sheet::displayText(*cells.find(a));
    return 0;
}
