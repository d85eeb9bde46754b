#pragma once

#include <QString>
#include <QStringList>
#include <QUrlQuery>

namespace lekhora::shell {

// A screen address: a path ("/exams/ssc-chsl") with an optional query ("mode=practice").
struct Address {
    QString path = QStringLiteral("/");
    QUrlQuery query;

    // Reads "/path?query#fragment" (the fragment is dropped). A missing leading "/" is added and
    // an empty text is the home address "/".
    static Address parse(const QString& text);

    // The path's parts between "/", percent-decoded, empty parts dropped.
    QStringList segments() const;
    // The decoded value of a query item; empty when absent.
    QString queryValue(const QString& key) const;
    bool hasQueryItem(const QString& key) const { return query.hasQueryItem(key); }

    QString toString() const;

    friend bool operator==(const Address& a, const Address& b)
    {
        return a.path == b.path && a.query.toString(QUrl::FullyEncoded) == b.query.toString(QUrl::FullyEncoded);
    }
    friend bool operator!=(const Address& a, const Address& b) { return !(a == b); }
};

} // namespace lekhora::shell
