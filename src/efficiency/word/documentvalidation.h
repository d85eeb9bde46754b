#pragma once

// Validation of a structured document (schema "1" or "2") before it is marked or stored. Checks run
// in a fixed order and the first failure ends validation with its fixed message, so a document with
// several faults always reports the same one. Nothing is repaired.

#include "efficiency/papers/jsontext.h"

#include <QString>

namespace lekhora::word {

using efficiency::Json;

struct ValidationResult {
    bool ok = true;
    QString message;   // one of the fixed messages when !ok
};

ValidationResult validateStructuredDocument(const Json& document);

// Checks of parts of a document, in the same order and with the same messages; used by the whole
// document check and available to the editor for single blocks.
ValidationResult validatePageLayout(const Json& layout);
ValidationResult validateOperations(const Json& operations);

struct ImageTally {
    int count = 0;
    qint64 bytes = 0;
};
ValidationResult validateBlockAttributes(const QString& blockType, const Json& attrs, ImageTally& images);

// Value forms shared with marking and the editor.
bool isColourValue(const QString& value);          // six hex digits, or 1 to 30 letters
bool isSafeHyperlink(const QString& href);         // http(s) address, mailto: address, #bookmark-…
bool isBookmarkName(const QString& name);          // 1 to 50 letters, digits, "_" or "-"
bool isBlockId(const QString& id);
bool isMillimetreList(const QString& value);       // "25.4mm 19.1mm 25.4mm 19.1mm" or one length
bool isSavedAtTimestamp(const QString& value);

} // namespace lekhora::word
