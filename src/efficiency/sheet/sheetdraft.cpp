/*
 * Keeps one draft per paper slug in a key-value store as compact JSON holding "document" and
 * "endsAt". A read gives the draft only while its end time lies ahead of the given time, and it
 * opens the document through openSheetDocument, so a version 2 draft is upgraded. sheetAttempt
 * copies a submission's result fields into an attempt record.
 */
#include "efficiency/sheet/sheetdraft.h"

#include "efficiency/sheet/sheetjson.h"
#include "storage/keyvaluestore.h"

namespace lekhora::sheet {

using nlohmann::ordered_json;

QString sheetDraftKey(const QString& slug) { return QStringLiteral("excel2013-draft:") + slug; }

// Gives nullopt for a null store, a missing key, unparsable JSON, a missing or non-numeric endsAt,
// a missing document, or a document that openSheetDocument rejects.
std::optional<SheetDraft> readLiveSheetDraft(storage::KeyValueStore* store, const QString& slug, qint64 nowMs)
{
    if (!store)
        return std::nullopt;
    const std::optional<QString> text = store->getItem(sheetDraftKey(slug));
    if (!text)
        return std::nullopt;
    const std::optional<ordered_json> j = parseJson(text->toUtf8());
    if (!j || !j->is_object())
        return std::nullopt;
    const auto endsAt = j->find("endsAt");
    const auto document = j->find("document");
    if (endsAt == j->end() || !endsAt->is_number() || document == j->end())
        return std::nullopt;
    const double end = endsAt->get<double>();
    // An end equal to nowMs already counts as expired, and ends above 9e15 are refused before the
    // conversion to qint64.
    if (!(end > double(nowMs)) || end > 9e15)
        return std::nullopt;
    std::optional<SheetDocument> doc = openSheetDocument(*document);
    if (!doc)
        return std::nullopt;
    return SheetDraft{std::move(*doc), qint64(end)};
}

// Returns false without a store, otherwise whatever setItem reports.
bool writeSheetDraft(storage::KeyValueStore* store, const QString& slug, const SheetDocument& document, qint64 endsAt)
{
    if (!store)
        return false;
    ordered_json j = ordered_json::object();
    j["document"] = documentToJson(document);
    j["endsAt"] = endsAt;
    return store->setItem(sheetDraftKey(slug), QString::fromStdString(dumpCompact(j)));
}

void removeSheetDraft(storage::KeyValueStore* store, const QString& slug)
{
    if (store)
        store->removeItem(sheetDraftKey(slug));
}

// Sets only these seven fields; every other Attempt member keeps its default.
storage::Attempt sheetAttempt(const SheetSubmission& s)
{
    storage::Attempt a;
    a.presetId = s.presetId;
    a.presetTitle = s.presetTitle;
    a.language = s.language;
    a.inputSystemLabel = s.inputSystemLabel;
    a.durationSeconds = s.durationSeconds;
    a.accuracy = s.accuracy;
    a.passed = s.passed;
    return a;
}

} // namespace lekhora::sheet
