#pragma once

// What the word-processor editor holds: the blocks of the structured document with their runs and
// attributes as the canonical values (never as drawn), the page settings and the recorded
// operations. Blocks are shared, immutable values, so undo states and drafts share every block
// (and every picture) they did not change. Loading a document into the editor and writing the
// snapshot out of it follow the document rules exactly; writing never fails.

#include "efficiency/word/structureddocument.h"

#include <memory>
#include <optional>
#include <vector>

namespace lekhora::word {

using BlockPtr = std::shared_ptr<const Block>;

// Sizes of one block as the snapshot will write it, kept beside the block so the editor can refuse
// content beyond the document limits without writing the whole document on every keystroke.
struct BlockSize {
    qint64 jsonLength = 0;   // compact JSON text, UTF-16 units, with the longest block id
    qint64 textLength = 0;   // characters of every run
    int runs = 0;
    int longestRun = 0;
};

struct EditorContent {
    std::vector<BlockPtr> blocks;
    std::vector<BlockSize> sizes;   // parallel to blocks
    PageLayout pageLayout;
    QStringList operations;

    int blockCount() const { return int(blocks.size()); }
    const Block& block(int i) const { return *blocks[size_t(i)]; }
    void setBlock(int i, Block block);
    void insertBlock(int i, Block block);
    void removeBlocks(int first, int count);
    void appendBlock(Block block) { insertBlock(blockCount(), std::move(block)); }

    // Totals of the document as the snapshot would write it.
    qint64 jsonLength() const;
    qint64 textLength() const;
    int runCount() const;

    // Same blocks (by identity or value), page settings and operations.
    bool sameAs(const EditorContent& other) const;
};

BlockSize measureBlock(const Block& block);

// Block kinds whose runs hold editable text (everything but tables, pictures and breaks).
bool isTextBlock(const Block& block);
// The characters of a text block's runs, or of a table's cells joined by spaces.
QString blockText(const Block& block);

struct LoadResult {
    std::optional<EditorContent> content;
    QString error;
};

// Opens a schema "2" document, or a working-matter document (converted first). An empty body
// opens as one empty paragraph.
LoadResult loadDocument(const Json& document);
EditorContent contentFromDocument(const StructuredDocument& document);

// The snapshot: schema "2" with every run member, block ids "block-<position>", runs joined and
// values in their canonical forms, at most 1000 blocks and 256 operations.
Json writeSnapshot(const EditorContent& content, const QString& savedAt);

// The canonical forms the snapshot writes, also used by commands so the content already holds
// what will be written.
Run canonicalRun(const Run& run);
Block canonicalBlock(const Block& block, int position);
// The runs of a text block tidied: empty runs dropped, neighbours of equal formatting joined, one
// run kept when nothing is left.
std::vector<Run> joinedRuns(const std::vector<Run>& runs);
// A run with every mark false and every value null (what an empty block is written with).
Run nullRun();

// An ISO 8601 UTC time with milliseconds for a time in milliseconds since the epoch.
QString isoTimestamp(qint64 msSinceEpoch);

} // namespace lekhora::word
