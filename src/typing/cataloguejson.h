#pragma once

// Lenient reading of the catalogue's built-in JSON content: a member that is missing or of the
// wrong type reads as absent, so a damaged data file never throws.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace lekhora::typing {

// The parsed document, or a discarded value when the text is not JSON.
nlohmann::ordered_json parseCatalogueJson(const QByteArray& json);

class CatalogueJsonReader {
public:
    explicit CatalogueJsonReader(const nlohmann::ordered_json& object) : object_(object) {}

    const nlohmann::ordered_json* member(const char* name) const;
    QString text(const char* name, const QString& fallback = {}) const;
    std::optional<QString> optionalText(const char* name) const;
    std::optional<double> number(const char* name) const;  // finite numbers only
    std::optional<bool> flag(const char* name) const;
    QStringList textList(const char* name) const;  // non-text items are skipped

private:
    const nlohmann::ordered_json& object_;
};

} // namespace lekhora::typing
