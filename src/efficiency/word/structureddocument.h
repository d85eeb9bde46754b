#pragma once

// The structured document (schema "2") as plain values, for the editor and the block-editor page
// to work on. Reading is lenient (it is meant for documents that passed validation); writing gives
// the snapshot form: every run member, block ids as stored, the page layout's seven members always
// and its extras only when set.

#include "efficiency/papers/jsontext.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::word {

using efficiency::Json;

struct Run {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool superscript = false;
    bool subscript = false;
    std::optional<QString> fontFamily;
    std::optional<double> fontSize;
    std::optional<QString> color;
    std::optional<QString> highlight;
    bool doubleStrike = false;
    std::optional<QString> href;
    std::optional<QString> bookmark;
    std::optional<QString> field;
    std::optional<QString> underlineStyle;
    std::optional<QString> underlineColor;
    std::optional<int> underlineThickness;
    bool underlineWordsOnly = false;
    bool smallCaps = false;
    bool allCaps = false;
    bool hidden = false;
    std::optional<double> charScale = 100;
    std::optional<double> charSpacing = 0;
    std::optional<double> charPosition = 0;
    bool kerningEnabled = false;
    std::optional<double> kerningMin = 0;
    bool outline = false;
    bool emboss = false;

    // Every member but `text` equal.
    bool sameFormatting(const Run& other) const;
};

struct Block {
    QString id;
    QString type = QStringLiteral("paragraph");
    QString alignment = QStringLiteral("left");
    std::vector<Run> runs;
    Json attrs = Json::object();   // keys depend on the type (documentformat.h)
};

struct PageLayout {
    std::optional<QString> padding, maxWidth, aspectRatio, columnCount, backgroundColor, border, watermark;
    // Written only when set.
    std::optional<QString> gutter, gutterPosition;
    std::optional<QString> watermarkFont, watermarkSize, watermarkColor, watermarkSemitransparent, watermarkLayout;
};

struct StructuredDocument {
    std::vector<Block> blocks;
    PageLayout pageLayout;
    QStringList operations;
    QString savedAt = QStringLiteral("1970-01-01T00:00:00.000Z");
};

Run runFromJson(const Json& value);
Json runToJson(const Run& run);
Block blockFromJson(const Json& value);
Json blockToJson(const Block& block);
PageLayout pageLayoutFromJson(const Json& value);
Json pageLayoutToJson(const PageLayout& layout);
StructuredDocument documentFromJson(const Json& value);
Json documentToJson(const StructuredDocument& document);

} // namespace lekhora::word
