#include "storage/jsonreader.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <type_traits>
#include <vector>

namespace lekhora::storage {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Builds the value from the reader's events. The members and elements of the containers being read
// wait in two scratch lists and move into their container, sized exactly, when it closes: one
// allocation per container instead of a chain of doublings, and no member is copied. Repeated
// member names are found by a linear search in small objects and through a hash table of member
// positions in larger ones; nesting is counted.
template <class Json>
class Builder : public nlohmann::json_sax<Json> {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    Builder(Json& root, int maxNesting, const MemberSink* sink = nullptr)
        : root_(root), maxNesting_(maxNesting), sink_(sink)
    {
    }

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool v) override { return put(Json(v)); }
    bool number_integer(number_integer_t v) override { return put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
    bool string(string_t& v) override { return put(Json(std::move(v))); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return open(true); }
    bool key(string_t& k) override
    {
        key_ = std::move(k);
        if (sink_ && stack_.size() == 1) {
            sinkNamed_ = key_ == sink_->name;
            if (sinkNamed_ && sink_->start)
                sink_->start();
        }
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    static constexpr std::size_t kIndexFrom = 16;   // members from which an object's names are hashed

    struct Open {
        bool object;
        bool sunk;                            // its members go to the sink
        std::size_t first;                    // its first member or element in the scratch list
        string_t key;                         // the member it becomes in an enclosing object
        std::vector<std::uint32_t> slots;     // open-addressing table: member position + 1, or 0
    };

    bool put(Json&& v)
    {
        place(std::move(v), key_);
        return true;
    }

    // Places a finished value where the reader is: the root, the next element of the innermost
    // array or the member `key` of the innermost object.
    void place(Json&& v, string_t& key)
    {
        if (stack_.empty()) {
            root_ = std::move(v);
            return;
        }
        Open& top = stack_.back();
        if (!top.object) {
            elements_.push_back(std::move(v));
            return;
        }
        if constexpr (std::is_same_v<Json, ordered_json>) {
            if (top.sunk) {
                sink_->member(key, std::move(v));
                return;
            }
        }
        if constexpr (std::is_same_v<Json, ordered_json>) {
            if (Json* existing = findMember(top, key)) {
                *existing = std::move(v);
                return;
            }
        }
        members_.emplace_back(std::move(key), std::move(v));
        if constexpr (std::is_same_v<Json, ordered_json>)
            indexNewMember(top);
    }

    static std::size_t hashOf(const string_t& key) { return std::hash<string_t>{}(key); }

    Json* findMember(Open& top, const string_t& key)
    {
        if (top.slots.empty()) {
            for (std::size_t i = top.first; i < members_.size(); ++i)
                if (members_[i].first == key)
                    return &members_[i].second;
            return nullptr;
        }
        const std::size_t mask = top.slots.size() - 1;
        for (std::size_t s = hashOf(key) & mask; top.slots[s] != 0; s = (s + 1) & mask) {
            auto& member = members_[top.first + top.slots[s] - 1];
            if (member.first == key)
                return &member.second;
        }
        return nullptr;
    }

    // Records the member just added in the object's hash table, building or growing the table
    // once the object is large enough (kept at most half full).
    void indexNewMember(Open& top)
    {
        const std::size_t count = members_.size() - top.first;
        if (count < kIndexFrom)
            return;
        if (count * 2 > top.slots.size()) {
            top.slots.assign(std::max<std::size_t>(64, top.slots.size() * 2), 0);
            for (std::size_t i = 0; i < count; ++i)
                insertSlot(top, i);
        } else {
            insertSlot(top, count - 1);
        }
    }

    void insertSlot(Open& top, std::size_t position)
    {
        const std::size_t mask = top.slots.size() - 1;
        std::size_t s = hashOf(members_[top.first + position].first) & mask;
        while (top.slots[s] != 0)
            s = (s + 1) & mask;
        top.slots[s] = std::uint32_t(position + 1);
    }

    bool open(bool object)
    {
        if (static_cast<int>(stack_.size()) >= maxNesting_)
            return false;
        const bool sunk = object && sinkNamed_ && stack_.size() == 1;
        stack_.push_back({object, sunk, object ? members_.size() : elements_.size(), std::move(key_), {}});
        return true;
    }

    bool close()
    {
        Open done = std::move(stack_.back());
        stack_.pop_back();
        Json v;
        if (done.object) {
            v = Json(Json::value_t::object);
            const auto first = members_.begin() + std::ptrdiff_t(done.first);
            if constexpr (std::is_same_v<Json, ordered_json>) {
                auto& object = static_cast<ordered_json::object_t::Container&>(
                    v.template get_ref<ordered_json::object_t&>());
                object.reserve(members_.size() - done.first);
                for (auto it = first; it != members_.end(); ++it)
                    object.emplace_back(std::move(it->first), std::move(it->second));
            } else {
                auto& object = v.template get_ref<typename Json::object_t&>();
                for (auto it = first; it != members_.end(); ++it)
                    object[std::move(it->first)] = std::move(it->second);   // a repeated name keeps its last value
            }
            members_.erase(first, members_.end());
        } else {
            v = Json(Json::value_t::array);
            auto& array = v.template get_ref<typename Json::array_t&>();
            const auto first = elements_.begin() + std::ptrdiff_t(done.first);
            array.reserve(elements_.size() - done.first);
            std::move(first, elements_.end(), std::back_inserter(array));
            elements_.erase(first, elements_.end());
        }
        place(std::move(v), done.key);
        return true;
    }

    Json& root_;
    int maxNesting_;
    const MemberSink* sink_;
    bool sinkNamed_ = false;   // the root's member being read is the sink's
    std::vector<Open> stack_;
    std::vector<std::pair<string_t, Json>> members_;
    std::vector<Json> elements_;
    string_t key_;
};

template <class Json>
std::optional<Json> read(std::string_view text, int maxNesting, const MemberSink* sink = nullptr)
{
    try {
        Json root;
        Builder<Json> builder(root, maxNesting, sink);
        if (!Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true))
            return std::nullopt;
        return root;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

std::optional<ordered_json> readJsonText(std::string_view text, int maxNesting)
{
    return read<ordered_json>(text, maxNesting);
}

std::optional<ordered_json> readJsonText(const QByteArray& text, int maxNesting)
{
    return read<ordered_json>(std::string_view(text.constData(), size_t(text.size())), maxNesting);
}

std::optional<ordered_json> readJsonText(std::string_view text, const MemberSink& sink, int maxNesting)
{
    return read<ordered_json>(text, maxNesting, &sink);
}

std::optional<json> readSortedJsonText(std::string_view text, int maxNesting)
{
    return read<json>(text, maxNesting);
}

void appendMember(ordered_json& object, std::string key, ordered_json value)
{
    if (object.is_null())
        object = ordered_json::object();
    auto& members = object.get_ref<ordered_json::object_t&>();
    members.ordered_json::object_t::Container::emplace_back(std::move(key), std::move(value));
}

} // namespace lekhora::storage
