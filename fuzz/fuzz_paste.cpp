// Text pasted from other programs into both editors: into the grid at B2 (tab-separated fields,
// quoted cells, carriage returns, any size up to the fuzzer's), and into a word-processor
// paragraph. Every snapshot the word processor writes after the paste must validate.

#include "fuzzsupport.h"

#include "efficiency/sheet/editscript.h"
#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/word/documentvalidation.h"
#include "efficiency/word/editscript.h"
#include "efficiency/word/workingmatter.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz::textOf(data, size).toStdString();

    sheet::SheetDocument grid;
    grid.rows = 20;
    grid.cols = 8;
    nlohmann::ordered_json sheetScript = {
        {"steps", nlohmann::ordered_json::array({{{"select", "B2"}}, {{"paste", text}}, {{"key", "Ctrl+Z"}},
                                                 {{"select", "A1"}}, {{"paste", text}}, {{"command", "save"}}})}};
    sheet::runEditScript(grid, 20, 8, sheetScript);

    const efficiency::Json document = word::emptyDocument();
    const efficiency::Json wordScript = {
        {"steps", efficiency::Json::array({{{"type", "Dear Sir,"}}, {{"paste", text}}, {{"undo", true}},
                                           {{"redo", true}}, {{"save", true}}})}};
    const word::ScriptResult result = word::runEditScript(document, wordScript);
    if (result.ok)
        fuzz::require(word::validateStructuredDocument(result.snapshot).ok, "a pasted document validates");
    return 0;
}
