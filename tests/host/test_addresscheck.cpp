/*
 * Checks which addresses may be handed to the system: isOpenableAddress is tried on a table of
 * accepted and refused strings, and UrlOpener is shown to call its launch step only for addresses
 * that pass.
 */
#include "host/addresscheck.h"
#include "host/urlopener.h"

#include <gtest/gtest.h>

using namespace lekhora::host;

TEST(AddressCheck, AcceptsMailTelephoneAndWebOnly)
{
    const struct {
        const char* address;
        bool ok;
    } cases[] = {
        {"https://vidhara.example/download?edition=win7", true},
        {"http://example.com", true},
        {"mailto:help@vidhara.example", true},
        {"tel:919876543210", true},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://a", false},            // needs a word character and at least one more
        {"https://-evil.example", false},
        {"/exams", false},
        {"HTTPS://EXAMPLE.COM", false},  // the pattern is case-sensitive
        {"https://example.com/a b", false},
        {"https://example.com\nfile:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOpenableAddress(QString::fromUtf8(c.address)), c.ok) << c.address;
}

namespace {
// Replaces the system launch with a counter, so the test can see whether open() got as far as
// launching.
class CountingOpener : public UrlOpener {
public:
    int launched = 0;

protected:
    bool launch(const QString&) override
    {
        ++launched;
        return true;
    }
};
} // namespace

TEST(AddressCheck, RefusedAddressesNeverReachTheSystem)
{
    CountingOpener opener;
    // A refused address makes open() return false with the count still 0.
    EXPECT_FALSE(opener.open(QStringLiteral("file:///tmp/x")));
    EXPECT_EQ(opener.launched, 0);
    EXPECT_TRUE(opener.open(QStringLiteral("https://example.com")));
    EXPECT_EQ(opener.launched, 1);
}
