#pragma once

// The vocabulary of the structured document formats (schema "2" and the older schema "1"): member
// names, block types, attribute keys per block type and the closed value lists. Validation, the
// typed document model and conversion all read these lists so they can never drift apart.

#include <QString>
#include <QStringList>

namespace lekhora::word {

// Top-level members, blocks and runs.
const QStringList& documentMembers(int schema);          // schema 1 or 2
const QStringList& blockMembers(int schema);
const QStringList& blockTypes(int schema);
const QStringList& alignments();                          // left, center, right, justify
const QStringList& requiredRunMembers(int schema);        // 11 (schema 1) or 15 (schema 2)
const QStringList& optionalRunMembers();                  // the 14 further schema-2 members

// Block attributes.
const QStringList& paragraphKeys();                       // marginLeft … hyphens
const QStringList& tableSettingKeys();
QStringList allowedAttributeKeys(const QString& blockType);

// Closed value lists.
const QStringList& listStyles();
bool isMultilevelListStyle(const QString& style);
const QStringList& breakKinds();
const QStringList& specialIndentModes();
const QStringList& underlineStyles();
const QStringList& tableLayouts();
const QStringList& tableStyles();
const QStringList& cellFormatKeys();

// Page layout.
const QStringList& requiredPageLayoutMembers();           // the seven always present
const QStringList& optionalPageLayoutMembers();           // gutter and watermark extras (seven)

// Field codes: "date-time", "symbol", "special-character", "page-number" and
// "page-number|<top|bottom|current>|<left|center|right>".
bool isFieldCode(const QString& code);

// Limits of the formats.
inline constexpr int kMaxBlocks = 1000;
inline constexpr int kMaxRunsPerBlock = 5000;
inline constexpr int kMaxRunsPerDocument = 20000;
inline constexpr int kMaxRunText = 200000;
inline constexpr int kMaxDocumentText = 1000000;
inline constexpr int kMaxDocumentJson = 2097152;
inline constexpr int kMaxImages = 20;
inline constexpr int kMaxImageBytes = 524288;
inline constexpr int kMaxTotalImageBytes = 1048576;
inline constexpr int kMaxOperations = 256;
inline constexpr int kMaxTableRows = 50;
inline constexpr int kMaxTableColumns = 20;
inline constexpr int kMaxCellText = 10000;

} // namespace lekhora::word
