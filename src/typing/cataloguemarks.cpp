/*
 * Finds named marks methods in one built-in document that holds a "correctWord" group and a
 * "speedBand" group. Each group maps names to entries, which the marksmethods converters turn into
 * typed methods.
 */
#include "typing/cataloguemarks.h"

#include "host/diagnosticlog.h"
#include "typing/cataloguejson.h"

#include <QFile>

namespace lekhora::typing {

using nlohmann::ordered_json;

namespace {

const ordered_json& marksDocument()
{
    // Read once on first use. A failed open is logged and leaves a null document, so every later
    // lookup finds nothing and the file is never retried.
    static const ordered_json doc = [] {
        QFile file(QStringLiteral(":/boards/marksmethods.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            host::logDiagnostic(QStringLiteral("Failed to load marks methods"), file.errorString());
            return ordered_json();
        }
        return parseCatalogueJson(file.readAll());
    }();
    return doc;
}

const ordered_json* entry(const char* kind, const QString& name)
{
    const ordered_json& doc = marksDocument();
    // An unreadable document, a missing group or a group that is not an object gives no entry.
    if (!doc.is_object() || !doc.contains(kind) || !doc[kind].is_object())
        return nullptr;
    const ordered_json& group = doc[kind];
    auto it = group.find(name.toStdString());
    return it == group.end() ? nullptr : &*it;
}

} // namespace

std::optional<CorrectWordMarksMethod> catalogueCorrectWordMarks(const QString& name)
{
    const ordered_json* j = entry("correctWord", name);
    return j ? correctWordMarksMethodFromJson(*j) : std::nullopt;
}

std::optional<SpeedBandMarksMethod> catalogueSpeedBandMarks(const QString& name)
{
    const ordered_json* j = entry("speedBand", name);
    return j ? speedBandMarksMethodFromJson(*j) : std::nullopt;
}

} // namespace lekhora::typing
