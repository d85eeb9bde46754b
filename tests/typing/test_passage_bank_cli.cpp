// `lekhora-cli passages` and `lekhora-cli passage ID`.

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using nlohmann::json;
using lekhora::test::runCli;

namespace {

// Parsing runs without exceptions (no callback, allow_exceptions false). Bad output gives a
// discarded value, so is_array fails instead of throwing.
json parsed(const QByteArray& out)
{
    return json::parse(out.constData(), out.constData() + out.size(), nullptr, false);
}

} // namespace

TEST(PassageBankCli, ListsFilteredPassagesAndShowsOneInFull)
{
    // The language is given in lower case, yet each entry reports "Hindi".
    const auto hindiSteno = runCli({"passages", "--language", "hindi", "--kind", "steno"});
    ASSERT_EQ(hindiSteno.exitCode, 0) << hindiSteno.err.toStdString();
    const json list = parsed(hindiSteno.out);
    ASSERT_TRUE(list.is_array());
    EXPECT_GE(list.size(), 20u);
    for (const json& p : list) {
        EXPECT_EQ(p["language"], "Hindi");
        EXPECT_EQ(p["kind"], "steno");
        EXPECT_TRUE(p.contains("wpm") && p.contains("words") && p.contains("level") && p.contains("topic"));
        // A listing carries metadata only; the text appears only through `passage ID`.
        EXPECT_FALSE(p.contains("text"));
    }

    const auto all = runCli({"passages"});
    ASSERT_EQ(all.exitCode, 0);
    EXPECT_GE(parsed(all.out).size(), 120u);

    const auto one = runCli({"passage", "en-typing-01"});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    const json p = parsed(one.out);
    EXPECT_EQ(p["id"], "en-typing-01");
    EXPECT_EQ(p["kind"], "typing");
    EXPECT_GE(p["text"].get<std::string>().size(), 1000u);
}

TEST(PassageBankCli, RefusesUnknownPassagesAndOptions)
{
    // Exit 1 for an unknown id. Exit 2 for usage errors: a missing id, an unknown kind or
    // language, or a stray argument. Each case must also write to stderr.
    const struct {
        QStringList args;
        int code;
    } cases[] = {
        {{"passage", "en-typing-999"}, 1},
        {{"passage"}, 2},
        {{"passages", "--kind", "poetry"}, 2},
        {{"passages", "--language", "French"}, 2},
        {{"passages", "extra"}, 2},
    };
    for (const auto& c : cases) {
        const auto r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}
