/*
 * Builds the JSON documents that the word tests compare against. run starts from defaultRun() and
 * overlays changed members, block and paragraph wrap runs with a type, an alignment, attrs and a
 * placeholder id, and document puts blocks into a schema "2" document with a page layout whose
 * members are all null, no operations and a fixed savedAt value, so two built documents compare
 * equal.
 */
#pragma once

// Small builders for structured documents used by the word-processor tests.

#include "efficiency/papers/jsontext.h"
#include "efficiency/word/workingmatter.h"

#include <initializer_list>

namespace lekhora::word::test {

using efficiency::Json;

// A run with every member at its default, then the given members changed.
inline Json run(const std::string& text, const Json& changes = Json::object())
{
    Json r = defaultRun();
    r["text"] = text;
    // Every key of changes overwrites the default or adds a new member, e.g. {"bold": true} gives
    // the default run with bold set.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        r[it.key()] = it.value();
    return r;
}

inline Json block(const std::string& type, std::initializer_list<Json> runs, const Json& attrs = Json::object(),
                  const std::string& alignment = "left")
{
    Json b = Json::object();
    // A placeholder: document() replaces it with a numbered id.
    b["id"] = "tmp";
    b["type"] = type;
    b["alignment"] = alignment;
    b["runs"] = Json::array();
    for (const Json& r : runs)
        b["runs"].push_back(r);
    b["attrs"] = attrs;
    return b;
}

inline Json paragraph(std::initializer_list<Json> runs, const Json& attrs = Json::object(),
                      const std::string& alignment = "left")
{
    return block("paragraph", runs, attrs, alignment);
}

inline Json pageLayout()
{
    return Json::parse(R"({"padding":null,"maxWidth":null,"aspectRatio":null,"columnCount":null,
                           "backgroundColor":null,"border":null,"watermark":null})");
}

// A schema "2" document; block ids are renumbered "block-<i>".
inline Json document(std::initializer_list<Json> blocks)
{
    Json d = Json::object();
    d["schemaVersion"] = "2";
    d["blocks"] = Json::array();
    int i = 0;
    // Taken by value because the initializer_list elements are const, so the renumbering works on
    // a copy.
    for (Json b : blocks) {
        // The third block given becomes "block-2".
        b["id"] = std::string("block-") + std::to_string(i++);
        d["blocks"].push_back(std::move(b));
    }
    d["pageLayout"] = pageLayout();
    d["operations"] = Json::array();
    d["savedAt"] = "2026-11-04T10:18:21.338Z";
    return d;
}

} // namespace lekhora::word::test
