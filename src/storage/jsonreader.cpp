#include "storage/jsonreader.h"

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace lekhora::storage {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Builds the value from the reader's events, the way nlohmann's own DOM builder does, except that
// object members are appended directly (duplicates found through a hash index, built only for
// larger objects) and nesting is counted.
template <class Json>
class Builder : public nlohmann::json_sax<Json> {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    Builder(Json& root, int maxNesting) : root_(root), maxNesting_(maxNesting) {}

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool v) override { return put(Json(v)); }
    bool number_integer(number_integer_t v) override { return put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
    bool string(string_t& v) override { return put(Json(std::move(v))); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return open(Json::value_t::object); }
    bool key(string_t& k) override
    {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::value_t::array); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Open {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;   // object members, once past a few
    };

    // Places a value where the reader is: the root, the next array element or the pending member.
    Json* place(Json&& v)
    {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Open& top = stack_.back();
        if (top.value->is_array()) {
            auto& array = top.value->template get_ref<typename Json::array_t&>();
            array.push_back(std::move(v));
            return &array.back();
        }
        return member(top, std::move(v));
    }

    Json* member(Open& top, Json&& v)
    {
        if constexpr (std::is_same_v<Json, ordered_json>) {
            auto& object = static_cast<ordered_json::object_t::Container&>(
                top.value->template get_ref<ordered_json::object_t&>());
            constexpr std::size_t kIndexFrom = 16;
            if (top.index.empty()) {
                for (auto it = object.begin(); it != object.end(); ++it)
                    if (it->first == key_) {
                        it->second = std::move(v);
                        return &it->second;
                    }
                if (object.size() + 1 >= kIndexFrom)
                    for (std::size_t i = 0; i < object.size(); ++i)
                        top.index.emplace(object[i].first, i);
            } else if (const auto found = top.index.find(key_); found != top.index.end()) {
                auto& slot = object[found->second].second;
                slot = std::move(v);
                return &slot;
            }
            if (!top.index.empty())
                top.index.emplace(key_, object.size());
            object.emplace_back(std::move(key_), std::move(v));
            return &object.back().second;
        } else {
            auto& slot = (*top.value)[key_];
            slot = std::move(v);
            return &slot;
        }
    }

    bool put(Json&& v)
    {
        place(std::move(v));
        return true;
    }

    bool open(typename Json::value_t type)
    {
        if (static_cast<int>(stack_.size()) >= maxNesting_)
            return false;
        Json* v = place(Json(type));
        stack_.push_back({v, {}});
        return true;
    }

    bool close()
    {
        stack_.pop_back();
        return true;
    }

    Json& root_;
    int maxNesting_;
    std::vector<Open> stack_;
    string_t key_;
};

template <class Json>
std::optional<Json> read(std::string_view text, int maxNesting)
{
    try {
        Json root;
        Builder<Json> builder(root, maxNesting);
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
