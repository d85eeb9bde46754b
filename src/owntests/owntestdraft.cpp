/*
 * Saves and restores the half-filled own-test form as one JSON object per kind of test, under
 * ownTestDraftKey. The draft is removed when it is blank or cleared. Reading starts from a default
 * form and overwrites only the members the stored object holds as text.
 */
#include "owntests/owntestdraft.h"

#include "storage/jsonvalue.h"
#include "storage/keyvaluestore.h"

namespace lekhora::owntests {

using nlohmann::ordered_json;

bool OwnTestDraft::isBlank() const
{
    return form.name.trimmed().isEmpty() && form.passage.trimmed().isEmpty() && audioFile.isEmpty();
}

QString ownTestDraftKey(OwnTestKind kind)
{
    // Any kind other than Steno uses the typing key, so the two kinds keep separate drafts.
    return QStringLiteral("lekhora-own-test-draft:") + (kind == OwnTestKind::Steno ? QStringLiteral("steno")
                                                                                    : QStringLiteral("typing"));
}

std::optional<OwnTestDraft> readOwnTestDraft(storage::KeyValueStore& store, OwnTestKind kind)
{
    const std::optional<ordered_json> value = storage::readJsonValue(store, ownTestDraftKey(kind));
    if (!value || !value->is_object())
        return std::nullopt;
    OwnTestDraft draft;
    OwnTestForm& f = draft.form;
    const auto text = [&value](const char* member, QString& into) {
        if (std::optional<QString> t = storage::jsonText(*value, member))
            into = *t;
    };
    text("name", f.name);
    text("minutes", f.minutes);
    text("speed", f.speed);
    text("passage", f.passage);
    text("audioFile", draft.audioFile);
    // The language is read into a copy and accepted only when it is one of the two known values; a
    // stored "French", for example, leaves the default.
    QString language = f.language;
    text("language", language);
    if (language == kEnglish || language == kHindi)
        f.language = language;
    QString encoding = f.encoding;
    text("encoding", encoding);
    if (encoding == kEncodingKrutiDev || encoding == kEncodingUnicode)
        f.encoding = encoding;
    return draft;
}

bool writeOwnTestDraft(storage::KeyValueStore& store, OwnTestKind kind, const OwnTestDraft& draft)
{
    // A blank draft is not written; any stored one is removed and the store's result is returned.
    if (draft.isBlank())
        return store.removeItem(ownTestDraftKey(kind));
    const OwnTestForm& f = draft.form;
    ordered_json value = ordered_json::object();
    value["name"] = f.name.toStdString();
    value["language"] = f.language.toStdString();
    value["minutes"] = f.minutes.toStdString();
    value["speed"] = f.speed.toStdString();
    value["encoding"] = f.encoding.toStdString();
    value["passage"] = f.passage.toStdString();
    value["audioFile"] = draft.audioFile.toStdString();
    return storage::writeJsonValue(store, ownTestDraftKey(kind), value);
}

void clearOwnTestDraft(storage::KeyValueStore& store, OwnTestKind kind)
{
    // The result of removeItem is ignored here, unlike in writeOwnTestDraft.
    store.removeItem(ownTestDraftKey(kind));
}

} // namespace lekhora::owntests
