// Papers from outside (a teacher's or the feed's): reading the envelope, its questions, rules and
// criteria, then marking the paper's own working matter and model answer with them, for both
// kinds of paper.

#include "fuzzsupport.h"

#include "efficiency/papers/paper.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/sheet/sheetsubmission.h"
#include "efficiency/word/wordmarking.h"
#include "efficiency/word/workingmatter.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);

    const efficiency::PaperReadResult word = efficiency::readPaperText(bytes, efficiency::PaperKind::Word);
    if (word.paper) {
        for (const efficiency::Json* snapshot :
             {&word.paper->version.workingMatterSnapshot, &word.paper->version.modelAnswerSnapshot}) {
            const word::ConversionResult converted = word::workingMatterToDocument(*snapshot);
            if (converted.document)
                word::paperResultToJson(word::markPaper(*word.paper, *converted.document));
        }
    }

    const efficiency::PaperReadResult excel = efficiency::readPaperText(bytes, efficiency::PaperKind::Excel);
    if (excel.paper) {
        for (const efficiency::Json* snapshot :
             {&excel.paper->version.workingMatterSnapshot, &excel.paper->version.modelAnswerSnapshot}) {
            const sheet::SheetDocument document = sheet::startingDocument(*snapshot);
            sheet::markSheetDocument(*excel.paper, document, 0);
        }
    }
    return 0;
}
