#pragma once

// The working-matter document a paper starts from, and its conversion to a structured document of
// schema "2" (what the editor opens and what marking compares against as "the original").

#include "efficiency/papers/jsontext.h"

#include <QString>

#include <optional>

namespace lekhora::word {

using efficiency::Json;

inline const char* const kConversionFailed = "Attempt original document cannot be converted";

struct ConversionResult {
    std::optional<Json> document;
    QString error;   // kConversionFailed when `document` is empty
};

// A working-matter document (an object with a `paragraphs` array) becomes schema "2": blocks
// "block-<i>", tables with only `rows` and one run of all cell texts, list items with
// `listStyle` "bullet", paragraphs with their indents ("…in"), spacing ("…pt") and line height.
// A schema "2" document is returned unchanged; anything else fails.
ConversionResult workingMatterToDocument(const Json& value);

// As above, but every run carries every run member (defaults for the missing ones); any failure
// gives the empty document.
Json workingMatterToDocumentWithDefaults(const Json& value);

// schemaVersion "2", no blocks, an empty page layout, no operations.
Json emptyDocument();

// The members a run takes when nothing else is known, in the order snapshots write them.
Json defaultRun();
// Adds every missing run member with its default, keeping the members already there.
void completeRunMembers(Json& run);

} // namespace lekhora::word
