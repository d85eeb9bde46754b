#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lekhora::typing {

// How a test's text is typed and shown: the script, the encoding the keys produce, the fonts.
struct InputSystem {
    QString id;
    QString label;          // shown in the chooser and stored with the attempt
    QString language;       // "English" or "Hindi"
    QString script;         // "Latin" or "Devanagari"
    QString inputEncoding;  // "unicode" or "krutidev-legacy"
    QStringList fontStack;  // font families in order of preference
    std::optional<QString> requiredFontAsset;  // Kruti Dev only: the compiled-in font's path
    std::optional<QString> passageOverride;    // Kruti Dev only: the passage in Kruti Dev
};

inline const QString kUnicodeEncoding = QStringLiteral("unicode");
inline const QString kKrutiDevEncoding = QStringLiteral("krutidev-legacy");

inline bool isKrutiDev(const InputSystem& inputSystem)
{
    return inputSystem.inputEncoding == kKrutiDevEncoding;
}

} // namespace lekhora::typing
