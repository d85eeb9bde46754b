#pragma once

// A structured document as marking sees it: its blocks sorted into classes once (filled blocks,
// body, header, footer, table), and values read by document path ("blocks.5.runs.0.bold",
// "pageLayout.borderSides"). Marking never trusts the document's shape: anything missing or of the
// wrong type reads as null or as "no match".

#include "efficiency/papers/jsontext.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::word {

using efficiency::Json;

// The result of reading a path: `matched` false means "no match" (a named block does not exist, or
// a run path finds no run); otherwise `value()` is the value read (null when nothing is there).
class PathValue {
public:
    static PathValue noMatch() { return {}; }
    static PathValue of(const Json* ref) { PathValue v; v.matched_ = true; v.ref_ = ref; return v; }
    static PathValue owned(Json value) { PathValue v; v.matched_ = true; v.owned_ = std::move(value); return v; }
    bool matched() const { return matched_; }
    const Json* value() const { return ref_ ? ref_ : &owned_; }

private:
    bool matched_ = false;
    const Json* ref_ = nullptr;
    Json owned_;
};

// True for the characters a script engine's trim() removes.
bool isScriptWhitespace(QChar c);
bool isBlankText(const QString& text);
bool hasAsciiLetterOrDigit(const QString& text);
QString textOfRun(const Json& run);   // "" unless the run has a string `text`

class MarkedDocument {
public:
    explicit MarkedDocument(const Json& document);   // borrows: the document must outlive this
    explicit MarkedDocument(Json&& document);        // owns
    MarkedDocument(const MarkedDocument&) = delete;
    MarkedDocument& operator=(const MarkedDocument&) = delete;

    const Json& json() const { return *doc_; }
    int blockCount() const { return int(blocks_ ? blocks_->size() : 0); }
    const Json* block(qsizetype index) const;          // null when there is no such block
    const Json* runs(qsizetype index) const;           // the block's runs array, or null
    QString blockText(qsizetype index) const;          // all runs' texts joined
    bool isFilled(qsizetype index) const;

    // Block indices of a kind in document order: "header", "footer", "table", "any", and "body"
    // for anything else (filled blocks that are neither header nor footer).
    const std::vector<int>& blocksOfKind(const QString& kind) const;
    const std::vector<int>& filledBlocks() const { return filled_; }

    // Reads a document path directly (runs counted directly).
    PathValue read(const QString& path) const;

private:
    void classify();

    Json owned_;
    const Json* doc_ = nullptr;
    const Json* blocks_ = nullptr;
    std::vector<char> filledFlags_;
    std::vector<int> filled_, body_, header_, footer_, table_, any_;
};

// A block path split up: "blocks.<N>.<rest…>".
struct BlockPath {
    qsizetype block = -1;
    QStringList rest;     // at least one step
};
std::optional<BlockPath> parseBlockPath(const QString& path);
QString joinBlockPath(qsizetype block, const QStringList& rest);

} // namespace lekhora::word
