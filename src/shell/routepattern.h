#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace lekhora::shell {

// A screen address pattern such as "/exams/:slug": literal parts must be equal, ":name" parts take
// any one non-empty part, which becomes the parameter `name` (percent-decoded).
class RoutePattern {
public:
    explicit RoutePattern(const QString& pattern);

    const QString& text() const { return text_; }
    // The parameters when the path's parts match, else nothing.
    std::optional<QHash<QString, QString>> match(const QStringList& segments) const;
    // Higher for more literal parts, earlier: "/stenography/exams" wins over "/stenography/:x".
    int specificity() const { return specificity_; }

private:
    QString text_;
    QStringList parts_;
    int specificity_ = 0;
};

} // namespace lekhora::shell
