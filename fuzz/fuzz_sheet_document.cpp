// Spreadsheet documents as they come from drafts and submissions: reading, validation, opening,
// recalculation, display texts, writing back and marking against a built-in paper. A document
// that validates must open, and what is written back must validate again.

#include "fuzzsupport.h"

#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/numberdisplay.h"
#include "efficiency/sheet/recalculator.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/sheet/sheetjson.h"
#include "efficiency/sheet/sheetsubmission.h"
#include "efficiency/sheet/sheetvalidation.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE(efficiency::builtInPapers(efficiency::PaperKind::Word); efficiency::builtInPapers(efficiency::PaperKind::Excel))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<nlohmann::ordered_json> input = sheet::parseJson(fuzz::bytesOf(data, size));
    if (!input)
        return 0;
    const bool valid = !sheet::sheetDocumentProblem(*input).has_value();
    std::optional<sheet::SheetDocument> document = sheet::openSheetDocument(*input);
    if (valid)
        fuzz::require(document.has_value(), "a valid sheet document opens");
    if (!document)
        return 0;

    sheet::Recalculator calc;
    calc.recalculateAll(document->cells, sheet::definedNamesFrom(document->sheet), 46000.5);
    for (const sheet::CellAddress& a : document->cells.addresses()) {
        if (const sheet::CellRecord* r = document->cells.find(a))
            sheet::displayText(*r);
    }
    const nlohmann::ordered_json written = sheet::documentToJson(*document);
    if (valid)
        fuzz::require(!sheet::sheetDocumentProblem(written).has_value(), "a written document validates");

    const std::vector<efficiency::Paper>& papers = efficiency::builtInPapers(efficiency::PaperKind::Excel);
    if (!papers.empty())
        sheet::submitSheet(papers[size % papers.size()], *input, 0);
    return 0;
}
