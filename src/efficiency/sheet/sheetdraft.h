#pragma once

#include "efficiency/sheet/sheetdocument.h"
#include "efficiency/sheet/sheetsubmission.h"
#include "storage/attempt.h"

#include <QString>

#include <optional>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::sheet {

// A spreadsheet test's draft in the preference store: the sheet document and the end time.
struct SheetDraft {
    SheetDocument document;
    qint64 endsAt = 0;   // milliseconds since the epoch
};

QString sheetDraftKey(const QString& slug);   // "excel2013-draft:" + slug
// The draft for a paper while its end time is later than `nowMs`; an unreadable or expired draft
// counts as none (it is not deleted).
std::optional<SheetDraft> readLiveSheetDraft(storage::KeyValueStore* store, const QString& slug, qint64 nowMs);
bool writeSheetDraft(storage::KeyValueStore* store, const QString& slug, const SheetDocument& document, qint64 endsAt);
void removeSheetDraft(storage::KeyValueStore* store, const QString& slug);

// The attempt record saved for a marked submission.
storage::Attempt sheetAttempt(const SheetSubmission& submission);

} // namespace lekhora::sheet
