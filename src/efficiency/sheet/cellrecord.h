#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <variant>

namespace lekhora::sheet {

// A stored cell value: nothing, a number or a text (logical results are stored as TRUE/FALSE).
class CellValue {
public:
    CellValue() = default;
    CellValue(double n) : v_(n) {}
    CellValue(const QString& t) : v_(t) {}
    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }
    double number() const { return isNumber() ? std::get<double>(v_) : 0.0; }
    const QString& text() const;
    bool operator==(const CellValue& o) const;

private:
    std::variant<std::monostate, double, QString> v_;
};

// One cell. The ten always-present fields come first; the optional ones are unset (std::nullopt)
// when absent or null in the stored form, which means "the default".
struct CellRecord {
    CellValue value;
    std::optional<QString> formula;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<QString> fontColor;
    std::optional<QString> fillColor;
    std::optional<QString> border;
    std::optional<QString> numberFormat;
    std::optional<QString> align;

    std::optional<double> fontSize;
    std::optional<QString> fontFamily;
    std::optional<QString> vAlign;
    std::optional<bool> wrap;
    std::optional<double> rotate;
    std::optional<double> indent;
    std::optional<bool> strike;
    std::optional<double> decimals;
    std::optional<QString> comment;
    std::optional<QString> underlineStyle;
    std::optional<QString> vertAlign;
    std::optional<bool> locked;
    std::optional<bool> hiddenFormula;
    std::optional<QString> link;
    std::optional<bool> shrink;
    std::optional<QString> currency;

    bool hasFormula() const { return formula && formula->size() > 1 && formula->startsWith(u'='); }
    // No value, no formula and every formatting field at its default.
    bool isEmpty() const;
    // Copies the style fields (what the format painter and "Formats" copy) from `from`.
    void copyStyleFrom(const CellRecord& from);
    // The cell format used for display: `numberFormat` or General.
    QString effectiveNumberFormat() const
    {
        return numberFormat && !numberFormat->isEmpty() ? *numberFormat : QStringLiteral("General");
    }
    bool operator==(const CellRecord&) const = default;
};

// The style fields in the order the format painter copies them.
const QStringList& styleFieldNames();

// JSON form: the ten required fields, then the set optional fields in table order.
nlohmann::ordered_json cellToJson(const CellRecord& cell);
// Reads a cell record leniently (wrong types read as the default); a value that is neither a
// number nor a text reads as null, and a text value is cut to 1000 characters.
CellRecord cellFromJson(const nlohmann::ordered_json& j);
// The JSON form of one field of the record by its name (null when unset or unknown).
nlohmann::ordered_json cellField(const CellRecord& cell, const std::string& name);

} // namespace lekhora::sheet
