#include "storage/jsonreader.h"
#include "storage/jsonvalue.h"
#include "storage/sessionstore.h"

#include <gtest/gtest.h>

#include <string>

using namespace lekhora::storage;
using nlohmann::ordered_json;

namespace {

std::string nested(int depth, const std::string& inner = "0")
{
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
}

} // namespace

TEST(JsonReader, ReadsWhatTheStandardParserReads)
{
    const char* cases[] = {
        R"({"b":1,"a":[true,false,null],"c":{"x":"y","n":-2.5e3,"u":18446744073709551615}})",
        R"("just a text")",
        R"(42)",
        R"([])",
        R"({})",
        R"({"hindi":"कार्य","escape":"\u0915\n\"q\""})",
    };
    for (const char* text : cases) {
        const auto read = readJsonText(std::string_view(text));
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, ordered_json::parse(text)) << text;
        EXPECT_EQ(read->dump(), ordered_json::parse(text).dump()) << "member order kept: " << text;
    }
}

TEST(JsonReader, RefusesWhatIsNotJson)
{
    const std::string cases[] = {
        "",
        "{",
        R"({"a":1,})",
        "[1] trailing",
        "{\"a\":\"\xff\xfe\"}",   // invalid UTF-8
        "[1,2",
        "nul",
    };
    for (const std::string& text : cases)
        EXPECT_FALSE(readJsonText(text)) << text;
}

TEST(JsonReader, RepeatedMemberKeepsFirstPlaceAndLastValue)
{
    // Small objects (linear look-up) and large ones (hashed look-up) behave the same.
    for (int members : {3, 40}) {
        std::string text = "{";
        for (int i = 0; i < members; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k1\":\"again\",\"k0\":\"last\"}";
        const auto read = readJsonText(text);
        ASSERT_TRUE(read) << members;
        ASSERT_EQ(read->size(), size_t(members));
        EXPECT_EQ(read->begin().key(), "k0");
        EXPECT_EQ((*read)["k0"], "last");
        EXPECT_EQ((*read)["k1"], "again");
        EXPECT_EQ((*read)["k2"], 2);
    }
}

TEST(JsonReader, NestingIsLimitedWhileReading)
{
    EXPECT_TRUE(readJsonText(nested(kMaxJsonNesting)));
    EXPECT_FALSE(readJsonText(nested(kMaxJsonNesting + 1)));
    EXPECT_TRUE(readJsonText(nested(10), 10));
    EXPECT_FALSE(readJsonText(nested(11), 10));
    // Objects count like arrays.
    std::string objects;
    for (int i = 0; i < kMaxJsonNesting + 1; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(size_t(kMaxJsonNesting + 1), '}');
    EXPECT_FALSE(readJsonText(objects));
    // A hostile document (100,000 nested arrays inside a member) is refused, not crashed on.
    const std::string hostile = R"({"blocks":[],"bookmark":)" + nested(100000) + "}";
    EXPECT_FALSE(readJsonText(hostile));
    EXPECT_FALSE(readSortedJsonText(hostile));
}

TEST(JsonReader, LargeObjectsKeepEveryMemberInOrder)
{
    std::string text = "{";
    constexpr int kMembers = 20000;
    for (int i = 0; i < kMembers; ++i)
        text += (i ? ",\"" : "\"") + std::to_string(kMembers - i) + "\":" + std::to_string(i);
    text += "}";
    const auto read = readJsonText(text);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), size_t(kMembers));
    int expected = 0;
    for (auto it = read->begin(); it != read->end(); ++it, ++expected) {
        ASSERT_EQ(it.key(), std::to_string(kMembers - expected));
        ASSERT_EQ(it.value(), expected);
    }
}

TEST(JsonReader, AppendMemberBuildsAnObjectInOrder)
{
    ordered_json object;
    appendMember(object, "z", 1);
    appendMember(object, "a", "two");
    EXPECT_EQ(object.dump(), R"({"z":1,"a":"two"})");
    EXPECT_EQ(object["a"], "two");
}

TEST(JsonReader, StoredValuesNestedTooDeeplyReadAsAbsent)
{
    // Drafts and other JSON values under preference keys are read through the same reader.
    SessionStore store;
    store.setItem(QStringLiteral("word2013-draft:a"), QString::fromStdString(nested(100000)));
    store.setItem(QStringLiteral("word2013-draft:b"), QString::fromStdString(nested(3, "\"ok\"")));
    EXPECT_FALSE(readJsonValue(store, QStringLiteral("word2013-draft:a")));
    ASSERT_TRUE(readJsonValue(store, QStringLiteral("word2013-draft:b")));
    EXPECT_EQ(*readJsonValue(store, QStringLiteral("word2013-draft:b")), ordered_json::parse(R"([[["ok"]]])"));
}
