#pragma once

// The one JSON reader behind every format the program reads (documents, sheets, drafts, papers,
// preference values, the content feed). It reads in linear time, whatever the size of an object:
// members go straight into the insertion-ordered store instead of through its linear key search.
// It refuses nesting deeper than a limit while reading, so no later walk over a value (copying,
// writing, validation) can be driven into deep recursion by the input.

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lekhora::storage {

// Deepest nesting of arrays and objects any stored or received JSON text may have ([] is 1).
// Real documents, sheets and papers stay far below it.
inline constexpr int kMaxJsonNesting = 256;

// Parses JSON text (RFC 8259, UTF-8). Nothing on a syntax error, invalid UTF-8 or nesting deeper
// than `maxNesting`. A member repeated in one object keeps its first place and its last value.
// Never throws.
std::optional<nlohmann::ordered_json> readJsonText(std::string_view text, int maxNesting = kMaxJsonNesting);
std::optional<nlohmann::ordered_json> readJsonText(const QByteArray& text, int maxNesting = kMaxJsonNesting);
// The same for the key-sorted value type.
std::optional<nlohmann::json> readSortedJsonText(std::string_view text, int maxNesting = kMaxJsonNesting);

// Receives the members of one object instead of their being stored: the object that is the value
// of the root object's member `name` (a sheet's cell map, say). Each member goes to `member` as
// soon as its value is read, in text order, a repeated name as often as it occurs; the root then
// holds an empty object under `name`. `start` is called each time the root names that member,
// whatever its value, so a repeated member starts over. Everything else is read as usual.
struct MemberSink {
    std::string_view name;
    std::function<void()> start;
    std::function<void(std::string& key, nlohmann::ordered_json&& value)> member;
};
std::optional<nlohmann::ordered_json> readJsonText(std::string_view text, const MemberSink& sink,
                                                   int maxNesting = kMaxJsonNesting);

// Appends a member to an object without looking for an existing one of the same name: the caller
// guarantees names are distinct (cell addresses, ids). Linear where `object[key] = value` in a loop
// is quadratic. `object` becomes an object when it is null.
void appendMember(nlohmann::ordered_json& object, std::string key, nlohmann::ordered_json value);

} // namespace lekhora::storage
