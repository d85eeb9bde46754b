/*
 * Tests the rules that map an address to the feed rule keys guarding it, the part-by-part version
 * comparison, and the update offer built from an update document, including the extra edition
 * given to Windows 7 download addresses.
 */
#include "shell/address.h"
#include "feed/rulekeys.h"
#include "feed/updatecheck.h"
#include "feed/versioncompare.h"

#include <gtest/gtest.h>

using namespace lekhora::shell;
using namespace lekhora::feed;

namespace {

QStringList keys(const QString& address)
{
    // Address::parse splits the address into a path and a query, both of which ruleKeysFor uses.
    const Address a = Address::parse(address);
    return ruleKeysFor(a.path, a.query);
}

const QString kId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

} // namespace

TEST(FeedRuleKeys, AddressesAreGuardedByTheirSectionAndItem)
{
    // Pages outside the guarded sections give no keys. A preset id names its board through
    // "exam-cat-<board>-<language>" or a "--<board>" suffix, and mode=practice replaces the exam
    // keys with the practice section.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"/", {}},
        {"/results", {}},
        {"/own-tests?kind=steno", {}},
        {"/learn", {"section:learn"}},
        {"/learn/krutidev", {"section:learn", "learn:krutidev"}},
        {"/practice", {"section:practice"}},
        {"/exams", {"section:exam"}},
        {"/exams/ssc-cgl", {"section:exam", "exam:ssc-cgl"}},
        {"/run/exam-cat-ssc-cgl-hindi", {"section:exam", "exam:ssc-cgl"}},
        {"/run/exam-cat-ssc-cgl-hindi?mode=practice", {"section:practice"}},
        {"/run/rssb-ldc-english?mode=practice", {"section:practice"}},
        {"/run/rssb-ldc-english", {"section:exam"}},
        {"/run/remote-" + kId + "--ssc-cgl", {"section:exam", "exam:ssc-cgl"}},
        {"/run/remote-" + kId, {"section:exam"}},
        {"/run/own-lx3k9a2b", {"section:exam"}},
        // A stenography Preset in the typing runner is guarded by the exam section only.
        {"/run/steno-cat-cbi-steno-english", {"section:exam"}},
        {"/stenography", {"section:steno"}},
        {"/stenography/practice", {"section:steno"}},
        {"/stenography/exams", {"section:steno"}},
        {"/stenography/exams/cbi-steno", {"section:steno", "steno:cbi-steno"}},
        {"/dictation/steno-cat-cbi-steno-english", {"section:steno", "steno:cbi-steno"}},
        {"/dictation/remote-" + kId + "--cbi-steno", {"section:steno", "steno:cbi-steno"}},
        {"/dictation/english-stenography", {"section:steno"}},
        {"/efficiency", {"section:efficiency"}},
        {"/efficiency/word", {"section:efficiency"}},
        {"/efficiency/word/letter-1", {"section:efficiency", "word:letter-1"}},
        {"/efficiency/word2013/letter-1", {"section:efficiency", "word:letter-1"}},
        {"/efficiency/excel/salary", {"section:efficiency", "excel:salary"}},
        {"//exams//ssc-chsl/", {"section:exam", "exam:ssc-chsl"}},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(keys(address), expected) << address.toStdString();
}

TEST(VersionCompare, ComparesPartByPartAsNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        bool newer;
    };
    // Parts compare as numbers, so 10.0 beats 9.9; missing parts act as zero, so 1.0 and 1.0.0 are
    // equal either way. A part that is not a number makes the answer "not newer" unless an earlier
    // part has already decided it.
    for (const Case& c : std::vector<Case>{
             {"0.1.30", "0.1.29", true},
             {"0.2", "0.1.99", true},
             {"1.0", "1.0.0", false},
             {"1.0.0", "1.0", false},
             {"0.1.29", "0.1.29", false},
             {"0.1.29", "0.1.30", false},
             {"1.0.1", "1.0", true},
             {"10.0", "9.9", true},
             {"1.x", "1.0", false},
             {"2.x", "1.0", true},   // decided before the part that is not a number
             {"1.0.x", "1.0.0", false},
             {"", "0.0", false},
             {"0.1", "", true},
         })
        EXPECT_EQ(isVersionNewer(c.a, c.b), c.newer) << c.a << " vs " << c.b;
}

TEST(UpdateCheck, OffersOnlyANewerVersionWithADownloadAddress)
{
    const QString win10 = QStringLiteral("Windows NT 10.0");
    // The offer carries the running version, the new version, the notes and the download address.
    const auto offer = updateOfferFromDocument(
        R"({"version": "0.2.0", "downloadUrl": "https://example.org/setup.exe", "notes": "Faster start"})", "0.1.9", win10);
    ASSERT_TRUE(offer);
    EXPECT_EQ(*offer, (UpdateOffer{"0.1.9", "0.2.0", "Faster start", "https://example.org/setup.exe"}));
    // Missing notes become an empty string.
    EXPECT_EQ(updateOfferFromDocument(R"({"version": "0.2.0", "downloadUrl": "https://e.org/s"})", "0.1", win10)->notes, "");

    // No offer when the version is the same or older, empty or not text, when the download address
    // is empty or missing, or when the document is not a JSON object.
    for (const char* none : {R"({"version": "0.1.9", "downloadUrl": "https://e.org/s"})",
                             R"({"version": "0.1.8", "downloadUrl": "https://e.org/s"})",
                             R"({"version": "", "downloadUrl": "https://e.org/s"})",
                             R"({"version": "0.2", "downloadUrl": ""})",
                             R"({"version": "0.2"})",
                             R"({"version": 2, "downloadUrl": "https://e.org/s"})",
                             R"(["0.2"])", "not json", ""})
        EXPECT_FALSE(updateOfferFromDocument(none, "0.1.9", win10)) << none;
}

TEST(UpdateCheck, WindowsSevenGetsItsEdition)
{
    const QString win7 = QStringLiteral("Windows NT 6.1.7601");
    // Only a "Windows NT 6.1" system gets edition=win7, joined with "?" or with "&" when the
    // address already has a query.
    EXPECT_EQ(downloadAddressFor("https://e.org/setup.exe", win7), "https://e.org/setup.exe?edition=win7");
    EXPECT_EQ(downloadAddressFor("https://e.org/get?v=2", win7), "https://e.org/get?v=2&edition=win7");
    EXPECT_EQ(downloadAddressFor("https://e.org/setup.exe", "Windows NT 10.0"), "https://e.org/setup.exe");
    // "Windows NT 6" and a Linux kernel 6.1 do not match.
    EXPECT_EQ(downloadAddressFor("https://e.org/setup.exe", "Windows NT 6"), "https://e.org/setup.exe");
    EXPECT_EQ(downloadAddressFor("https://e.org/setup.exe", "Debian 12 linux 6.1.0"), "https://e.org/setup.exe");
    // The offer applies the same edition rule to its download address.
    EXPECT_EQ(updateOfferFromDocument(R"({"version": "9", "downloadUrl": "https://e.org/s"})", "1", win7)->downloadUrl,
              "https://e.org/s?edition=win7");
}
