/*
 * Builds a copy of the document in which every block with at least two runs loses its runs that
 * have no ASCII letter or digit. Neighbouring kept runs with identical formatting are merged,
 * their texts joined by one space. Top-level members other than "blocks" are copied unchanged, as
 * are blocks without a runs array of two or more. sameFormatting decides a merge by comparing
 * every member except "text" through strictEqual.
 */
#include "efficiency/word/mergedview.h"

#include "efficiency/word/markeddocument.h"
#include "efficiency/word/propertymatch.h"

namespace lekhora::word {

namespace {

// Members other than `text` equal (a member missing on one side counts as null).
bool sameFormatting(const Json& a, const Json& b)
{
    // A run that is not an object never merges with anything.
    if (!a.is_object() || !b.is_object())
        return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (it.key() == "text")
            continue;
        const auto other = b.find(it.key());
        // A member missing from b is passed as a null pointer, so strictEqual decides how a
        // missing member compares.
        if (!strictEqual(&it.value(), other == b.end() ? nullptr : &*other))
            return false;
    }
    // Catches members that only b has. A null one there still counts as matching its absence in a.
    for (auto it = b.begin(); it != b.end(); ++it)
        if (it.key() != "text" && !a.contains(it.key()) && !it->is_null())
            return false;
    return true;
}

} // namespace

Json wordMergedView(const Json& document)
{
    // A document that is not an object, or that has no blocks array, is returned unchanged.
    if (!document.is_object())
        return document;
    const auto blocksIt = document.find("blocks");
    if (blocksIt == document.end() || !blocksIt->is_array())
        return document;

    Json view = Json::object();
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "blocks")
            view[it.key()] = it.value();
    Json blocks = Json::array();
    for (const Json& block : *blocksIt) {
        const auto runsIt = block.is_object() ? block.find("runs") : block.end();
        if (!block.is_object() || runsIt == block.end() || !runsIt->is_array() || runsIt->size() < 2) {
            blocks.push_back(block);
            continue;
        }
        Json kept = Json::array();
        for (const Json& run : *runsIt) {
            const QString text = textOfRun(run);
            // Drops punctuation-only or whitespace-only runs, and also runs written only in
            // non-Latin letters. Bold "Hello", bold "," and bold "world" become one bold "Hello
            // world".
            if (!hasAsciiLetterOrDigit(text))
                continue;
            // Compares with the last kept run, which may already be a merge of earlier runs. Only
            // formatting is compared, so a chain of equal runs collapses into one.
            if (!kept.empty() && sameFormatting(kept.back(), run)) {
                Json& last = kept.back();
                last["text"] = QString(textOfRun(last) + QLatin1Char(' ') + text).toStdString();
                continue;
            }
            kept.push_back(run);
        }
        // When every run would be dropped, the original block is kept whole, including those runs.
        if (kept.empty()) {
            blocks.push_back(block);
            continue;
        }
        Json merged = Json::object();
        // Every member of the block is copied and only "runs" is replaced by the kept list.
        for (auto it = block.begin(); it != block.end(); ++it)
            merged[it.key()] = it.key() == "runs" ? kept : it.value();
        blocks.push_back(std::move(merged));
    }
    view["blocks"] = std::move(blocks);
    return view;
}

} // namespace lekhora::word
