/*
 * Builds the printed contact texts in two layers. The built-in resource is laid over empty values,
 * then the data folder's file is laid over that result.
 */
#include "print/contactconfig.h"
#include "storage/jsonreader.h"

#include "host/datafolder.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace lekhora::print {

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives empty bytes, which overlayContactConfig treats as no
    // change.
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void take(const nlohmann::ordered_json& o, const char* member, QString& into)
{
    const auto it = o.find(member);
    // Only string members replace a value, after trimming; a number, null or absent member keeps
    // the earlier one.
    if (it != o.end() && it->is_string())
        into = QString::fromStdString(it->get<std::string>()).trimmed();
}

} // namespace

ContactConfig overlayContactConfig(ContactConfig base, const QByteArray& json)
{
    if (json.isEmpty())
        return base;
    // JSON that fails to parse becomes null, which is not an object, so base comes back unchanged.
    const nlohmann::ordered_json o = storage::readJsonText(json).value_or(nlohmann::ordered_json());
    if (!o.is_object())
        return base;
    take(o, "telephone", base.telephone);
    take(o, "website", base.website);
    take(o, "postalAddress", base.postalAddress);
    take(o, "closingNotice", base.closingNotice);
    return base;
}

ContactConfig loadContactConfig()
{
    ContactConfig config = overlayContactConfig({}, readFile(QStringLiteral(":/print/contact.json")));
    return overlayContactConfig(config, readFile(host::dataFilePath(contactOverrideFileName())));
}

} // namespace lekhora::print
