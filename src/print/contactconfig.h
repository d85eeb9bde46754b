#pragma once

// The contact texts printed on every passage page. They are configuration, not code: the
// built-in values come from ":/print/contact.json", and a "print-contact.json" in the data folder
// replaces any of them member by member.

#include <QByteArray>
#include <QString>

namespace lekhora::print {

struct ContactConfig {
    QString telephone;
    QString website;        // host name without scheme
    QString postalAddress;
    QString closingNotice;  // one short line naming the maker, practice use only

    bool operator==(const ContactConfig&) const = default;
};

// The members of a JSON object laid over `base`: text members replace, anything else is ignored.
ContactConfig overlayContactConfig(ContactConfig base, const QByteArray& json);

// The built-in configuration with the data folder's override laid over it.
ContactConfig loadContactConfig();

inline QString contactOverrideFileName() { return QStringLiteral("print-contact.json"); }

} // namespace lekhora::print
