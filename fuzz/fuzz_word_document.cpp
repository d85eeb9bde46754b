// Word-processor documents as they come from drafts, submissions and edit scripts: reading,
// validation, loading into the editor, writing the snapshot back, and marking against a built-in
// paper. A document that validates must load, and what the editor writes must validate again.

#include "fuzzsupport.h"

#include "efficiency/papers/jsontext.h"
#include "efficiency/papers/papercatalogue.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/editorcontent.h"
#include "efficiency/word/wordmarking.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE(efficiency::builtInPapers(efficiency::PaperKind::Word); efficiency::builtInPapers(efficiency::PaperKind::Excel))

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<efficiency::Json> document = efficiency::parseJson(fuzz::bytesOf(data, size));
    if (!document)
        return 0;
    const word::ValidationResult validation = word::validateStructuredDocument(*document);
    const word::LoadResult loaded = word::loadDocument(*document);
    if (!validation.ok)
        return 0;
    fuzz::require(loaded.content.has_value(), "a valid document loads into the editor");
    const efficiency::Json snapshot = word::writeSnapshot(*loaded.content, QStringLiteral("2026-01-05T10:00:00.000Z"));
    fuzz::require(word::validateStructuredDocument(snapshot).ok, "the editor's snapshot validates");

    const std::vector<efficiency::Paper>& papers = efficiency::builtInPapers(efficiency::PaperKind::Word);
    if (!papers.empty()) {
        const efficiency::Paper& paper = papers[size % papers.size()];
        const word::PaperResult result = word::markPaper(paper, *document);
        word::paperResultToJson(result);
    }
    return 0;
}
