// Patterns that papers and criteria carry: the first line of the input is the pattern, the rest
// the text it is tried on. Regular expressions in the papers' dialect (translated and run with
// limits), and the spreadsheet's * and ? wildcards. None may hang or crash.

#include "fuzzsupport.h"

#include "efficiency/sheet/criteria.h"
#include "efficiency/word/ecmaregex.h"

using namespace lekhora;

LEKHORA_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    const QString input = fuzz::textOf(data, size);
    const qsizetype newline = input.indexOf(u'\n');
    const QString pattern = newline < 0 ? input : input.left(newline);
    const QString subject = newline < 0 ? QString() : input.mid(newline + 1);

    word::translateEcmaPattern(pattern);
    const bool compiles = word::ecmaPatternCompiles(pattern);
    const std::optional<bool> found = word::ecmaSearch(pattern, subject);
    fuzz::require(compiles || !found.has_value(), "a pattern that does not compile finds nothing");
    sheet::wildcardMatch(pattern, subject);
    return 0;
}
