#pragma once

#include <QString>

#include <optional>

namespace lekhora::storage {

class KeyValueStore;

// Passage and typing font sizes of one script and input encoding.
struct FontSizes {
    static constexpr int kMinSize = 14;
    static constexpr int kMaxSize = 40;
    static constexpr int kDefaultSize = 20;

    int originalSize = kDefaultSize;   // even, 14 to 40
    int typingSize = kDefaultSize;     // even, 14 to 40
    bool linked = true;
    std::optional<QString> englishFont; // "courier" or "default"; Latin script only

    friend bool operator==(const FontSizes&, const FontSizes&) = default;
};

// "vidhara-typing-font-sizes-v1-" + script in lower case ("latin", "devanagari") + "-" + encoding
// ("unicode" when empty, "krutidev-legacy").
QString fontSizesKey(const QString& script, const QString& encoding);
// The defaults of a script: sizes 20, linked, and "courier" for Latin script.
FontSizes defaultFontSizes(const QString& script);
// A stored value (or nothing) read as font sizes: each field checked alone and replaced by its
// default when wrong; a missing or unreadable value gives the defaults.
FontSizes fontSizesFromText(const std::optional<QString>& stored, const QString& script);
// Each stored field checked alone and replaced by its default when wrong.
FontSizes readFontSizes(KeyValueStore& store, const QString& script, const QString& encoding);
bool writeFontSizes(KeyValueStore& store, const QString& script, const QString& encoding, const FontSizes& sizes);

} // namespace lekhora::storage
