/*
 * Tests readJsonText and readSortedJsonText against nlohmann's ordered_json. Accepted text must
 * equal what ordered_json::parse gives, member order included. Malformed text, invalid UTF-8 and
 * nesting beyond kMaxJsonNesting (or a limit passed in) are refused. A repeated object member
 * keeps its first position and its last value, in small and large objects alike. A MemberSink
 * named after a root member receives that member's entries one at a time instead of having them
 * stored in the result. appendMember and readJsonValue over a SessionStore are checked as well.
 */
#include "storage/jsonreader.h"
#include "storage/jsonvalue.h"
#include "storage/sessionstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lekhora::storage;
using nlohmann::ordered_json;

namespace {

// Wraps the inner text in `depth` pairs of brackets. For example, nested(2) gives "[[0]]", which
// is two levels deep.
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
        // dump() writes members in the order they are stored, so matching dumps also prove that
        // "b" stays ahead of "a" instead of being sorted.
        EXPECT_EQ(read->dump(), ordered_json::parse(text).dump()) << "member order kept: " << text;
    }
}

TEST(JsonReader, RefusesWhatIsNotJson)
{
    // "nul" is a cut-off literal, "[1] trailing" has content after a complete value, and the
    // \xff\xfe bytes are not valid UTF-8.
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
        // With members=3 the text is {"k0":0,"k1":1,"k2":2,"k1":"again","k0":"last"}. The expected
        // result has 3 members, k0 first with "last", k1 "again" and k2 2.
        std::string text = "{";
        for (int i = 0; i < members; ++i)
            text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        // The repeats arrive in the reverse of their first order, so a reader that moved a
        // repeated key to the end would make begin() land on k1 instead of k0.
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
    // Exactly kMaxJsonNesting levels are accepted and one more is refused. The second argument
    // replaces that limit, so with a limit of 10, 10 levels pass and 11 fail.
    EXPECT_TRUE(readJsonText(nested(kMaxJsonNesting)));
    EXPECT_FALSE(readJsonText(nested(kMaxJsonNesting + 1)));
    EXPECT_TRUE(readJsonText(nested(10), 10));
    EXPECT_FALSE(readJsonText(nested(11), 10));
    // Objects count like arrays.
    std::string objects;
    // Builds kMaxJsonNesting+1 objects, each nested under the key "a", with a 1 at the bottom and
    // all the braces closed.
    for (int i = 0; i < kMaxJsonNesting + 1; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(size_t(kMaxJsonNesting + 1), '}');
    EXPECT_FALSE(readJsonText(objects));
    // A hostile document (100,000 nested arrays inside a member) is refused, not crashed on.
    const std::string hostile = R"({"blocks":[],"bookmark":)" + nested(100000) + "}";
    // Both readers refuse the same text, so the sorted reader keeps the same depth limit.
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

TEST(JsonReader, NestedContainersAndRepeatedMembersAtDepth)
{
    // Containers inside containers, and a repeated member whose values are containers, deep down.
    const std::string text =
        R"({"a":[{"x":[1,{"y":2}],"x":{"z":[3,4]},"w":[]},[[],{}]],"b":{"c":{"d":1,"e":2,"d":{"f":[5]}}}})";
    const auto read = readJsonText(text);
    ASSERT_TRUE(read);
    // In the ordered dump, the repeated "x" keeps its place ahead of "w" and takes the later
    // object. Likewise "d" under "c" stays ahead of "e" and takes {"f":[5]}. The sorted dump
    // resolves repeats the same way but orders keys alphabetically at every level, so "w" moves
    // ahead of "x".
    EXPECT_EQ(read->dump(), R"({"a":[{"x":{"z":[3,4]},"w":[]},[[],{}]],"b":{"c":{"d":{"f":[5]},"e":2}}})");
    const auto sorted = readSortedJsonText(text);
    ASSERT_TRUE(sorted);
    EXPECT_EQ(sorted->dump(), R"({"a":[{"w":[],"x":{"z":[3,4]}},[[],{}]],"b":{"c":{"d":{"f":[5]},"e":2}}})");
}

TEST(JsonReader, AMemberSinkReceivesOneObjectsMembersInOrder)
{
    std::vector<std::string> received;
    int starts = 0;
    MemberSink sink;
    sink.name = "cells";
    // start clears `received`, so after a read only the members of the last occurrence of the
    // named member remain.
    sink.start = [&] {
        ++starts;
        received.clear();
    };
    sink.member = [&](std::string& key, ordered_json&& value) { received.push_back(key + "=" + value.dump()); };

    // The sink matches only the root's "cells": the nested more.cells stays in the result, and the
    // root's "cells" is left there as an empty object. The B1 repeated inside cells reaches the
    // sink twice, in text order, without being merged.
    const auto read = readJsonText(R"({"rows":2,"cells":{"B1":{"v":[1]},"A1":2,"B1":3},"more":{"cells":{"x":1}}})", sink);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dump(), R"({"rows":2,"cells":{},"more":{"cells":{"x":1}}})");   // only the root's member
    EXPECT_EQ(received, (std::vector<std::string>{R"(B1={"v":[1]})", "A1=2", "B1=3"}));
    EXPECT_EQ(starts, 1);

    // A repeated member starts over, whatever its value; text that is not JSON is refused.
    ASSERT_TRUE(readJsonText(R"({"cells":{"A1":1},"cells":[7]})", sink));
    // starts goes from 1 to 3, one call for each of the two "cells" members. The second one is the
    // array [7], which delivers no members, so `received` ends up empty.
    EXPECT_EQ(starts, 3);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(readJsonText(R"({"cells":{"A1":1},)", sink));
    EXPECT_FALSE(readJsonText(R"({"cells":{"A1":)" + nested(kMaxJsonNesting), sink));
}

TEST(JsonReader, AppendMemberBuildsAnObjectInOrder)
{
    ordered_json object;
    // appendMember adds members in call order, so "z" stays ahead of "a" in the dump while "a" can
    // still be looked up by key.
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
    // The store holds plain text. readJsonValue parses it under the same nesting limit, so the
    // 100,000-level draft reads as absent while the 3-level one reads as [[["ok"]]].
    EXPECT_FALSE(readJsonValue(store, QStringLiteral("word2013-draft:a")));
    ASSERT_TRUE(readJsonValue(store, QStringLiteral("word2013-draft:b")));
    EXPECT_EQ(*readJsonValue(store, QStringLiteral("word2013-draft:b")), ordered_json::parse(R"([[["ok"]]])"));
}
