#pragma once

// The update check: the service's version document ({version, downloadUrl, notes}) compared with
// this program's version gives an update offer, or none.

#include <QByteArray>
#include <QString>

#include <optional>

namespace lekhora::feed {

struct UpdateOffer {
    QString current;      // this program's version
    QString latest;       // the document's `version`
    QString notes;        // empty when the document has none
    QString downloadUrl;  // the address "⬆ Update now!" opens

    bool operator==(const UpdateOffer&) const = default;
};

// Version documents are tiny; a larger body is not read.
inline constexpr qint64 kMaxVersionDocumentBytes = 64 * 1024;

// The offer a version document makes, or nothing: when the body is not a JSON object, `version`
// or `downloadUrl` is missing, empty or not a text, or `version` is not newer than `current`.
// `systemIdentification` is the operating system's identification text (see below); on
// Windows NT 6.x (Windows 7 and 8) the download address gets "edition=win7".
std::optional<UpdateOffer> updateOfferFromDocument(const QByteArray& body, const QString& current,
                                                   const QString& systemIdentification);

// The download address with "edition=win7" added (after "&" when it has a "?", else after "?")
// when the identification text holds "Windows NT 6.", otherwise unchanged.
QString downloadAddressFor(const QString& downloadUrl, const QString& systemIdentification);

// This computer's identification in the form browsers use, e.g. "Windows NT 10.0" or
// "Linux 6.1.0".
QString systemIdentification();

} // namespace lekhora::feed
