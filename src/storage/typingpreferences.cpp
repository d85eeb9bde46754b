/*
 * Reads and writes the typing settings as one JSON object stored under
 * TypingPreferences::storeKey().
 */
#include "storage/typingpreferences.h"

#include "storage/jsonvalue.h"

namespace lekhora::storage {

using nlohmann::ordered_json;

TypingPreferences readTypingPreferences(KeyValueStore& store)
{
    TypingPreferences p;
    const std::optional<ordered_json> v = readJsonValue(store, TypingPreferences::storeKey());
    // A missing value, or a stored value that is not an object, leaves every field at its default.
    if (!v || !v->is_object())
        return p;
    const ordered_json& o = *v;
    // Each field is replaced only when its helper yields a value, so one bad field keeps its own
    // default without disturbing the others.
    p.fontSize = jsonDouble(o, "fontSize").value_or(p.fontSize);
    p.highlightMode = jsonText(o, "highlightMode").value_or(p.highlightMode);
    p.highlightColor = jsonText(o, "highlightColor").value_or(p.highlightColor);
    p.autoScroll = jsonBool(o, "autoScroll").value_or(p.autoScroll);
    p.keyboardSound = jsonBool(o, "keyboardSound").value_or(p.keyboardSound);
    p.errorSound = jsonBool(o, "errorSound").value_or(p.errorSound);
    p.showKeyboard = jsonBool(o, "showKeyboard").value_or(p.showKeyboard);
    p.showScrollbar = jsonBool(o, "showScrollbar").value_or(p.showScrollbar);
    p.scrollByLine = jsonBool(o, "scrollByLine").value_or(p.scrollByLine);
    p.highlightErrors = jsonBool(o, "highlightErrors").value_or(p.highlightErrors);
    return p;
}

bool writeTypingPreferences(KeyValueStore& store, const TypingPreferences& p)
{
    // An ordered object keeps the keys in the order they are written here; the result is whatever
    // writeJsonValue reports.
    ordered_json o = ordered_json::object();
    // fontSize goes through jsonNumber, while the booleans and texts are assigned directly.
    o["fontSize"] = jsonNumber(p.fontSize);
    o["highlightMode"] = p.highlightMode.toStdString();
    o["highlightColor"] = p.highlightColor.toStdString();
    o["autoScroll"] = p.autoScroll;
    o["keyboardSound"] = p.keyboardSound;
    o["errorSound"] = p.errorSound;
    o["showKeyboard"] = p.showKeyboard;
    o["showScrollbar"] = p.showScrollbar;
    o["scrollByLine"] = p.scrollByLine;
    o["highlightErrors"] = p.highlightErrors;
    return writeJsonValue(store, TypingPreferences::storeKey(), o);
}

} // namespace lekhora::storage
