// Edit scripts (the command line's way of driving both editors, and the closest thing to a
// candidate pressing keys at random): the same script runs against the first word-processor
// paper's working matter and the first spreadsheet paper's sheet. Whatever the steps, the word
// processor's snapshot validates, so a submission can never be refused for what the editor made.

#include "fuzzsupport.h"

#include "efficiency/papers/jsontext.h"
#include "efficiency/papers/papercatalogue.h"
#include "efficiency/sheet/editscript.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/editscript.h"
#include "efficiency/word/workingmatter.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE(efficiency::builtInPapers(efficiency::PaperKind::Word); efficiency::builtInPapers(efficiency::PaperKind::Excel))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65536)
        return 0;
    const std::optional<efficiency::Json> script = efficiency::parseJson(fuzz::bytesOf(data, size));
    if (!script)
        return 0;

    const std::vector<efficiency::Paper>& wordPapers = efficiency::builtInPapers(efficiency::PaperKind::Word);
    if (!wordPapers.empty()) {
        const word::ConversionResult start = word::workingMatterToDocument(wordPapers.front().version.workingMatterSnapshot);
        if (start.document) {
            const word::ScriptResult result = word::runEditScript(*start.document, *script);
            if (result.ok)
                fuzz::require(word::validateStructuredDocument(result.snapshot).ok, "an edited document validates");
        }
    }

    const std::vector<efficiency::Paper>& sheetPapers = efficiency::builtInPapers(efficiency::PaperKind::Excel);
    if (!sheetPapers.empty()) {
        const sheet::SheetDocument start = sheet::startingDocument(sheetPapers.front().version.workingMatterSnapshot);
        sheet::runEditScript(start, start.rows, start.cols, *script);
    }
    return 0;
}
