// The text commands of lekhora-cli, run as a student would run them.

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

using lekhora::test::CliRun;
using lekhora::test::runCli;

// Every test here runs lekhora-cli as a separate process through runCli, so the binary at
// LEKHORA_CLI_PATH has to exist.
class TextCommands : public ::testing::Test {
protected:
    // ASSERT_TRUE in SetUp stops the test before its body and prints the path, so a missing binary
    // fails here rather than as puzzling exit codes.
    void SetUp() override { ASSERT_TRUE(QFileInfo::exists(QStringLiteral(LEKHORA_CLI_PATH))) << QStringLiteral(LEKHORA_CLI_PATH).toStdString(); }
};

} // namespace

TEST_F(TextCommands, ConvertBothWaysKeepsLayout)
{
    // The input carries a CRLF, a blank line, leading spaces, a tab, "$" and "%". The expected
    // output turns CRLF into LF, keeps the white space, and turns "$" into "+" and "%" into the
    // visarga.
    const QByteArray kd = "f'k{kk O;fDr ds thou esa egRoiw.kZ Hkwfedk fuHkkrh gSA\r\n\n  ik'oZ\t$100 jke%";
    const QByteArray unicode = "शिक्षा व्यक्ति के जीवन में महत्वपूर्ण भूमिका निभाती है।\n\n  पार्श्व\t+100 रामः";
    // With no file argument, runCli feeds the bytes on standard input.
    CliRun r = runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("unicode")}, kd);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, unicode);

    // The joined "--to=krutidev" form and "-" naming standard input are both accepted.
    r = runCli({QStringLiteral("convert"), QStringLiteral("--to=krutidev"), QStringLiteral("-")},
               "शिक्षा व्यक्ति के जीवन में महत्वपूर्ण भूमिका निभाती है।\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "f'k{kk O;fDr ds thou esa egRoiw.kZ Hkwfedk fuHkkrh gSA\n");
}

TEST_F(TextCommands, ConvertReadsAFile)
{
    lekhora::test::TempDataFolder dir;
    QFile f(dir.file(QStringLiteral("passage.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF" "dk;Z D;k\n");  // as Notepad saves it, with a byte-order mark
    f.close();
    // The expected output starts with the first letter, so the byte-order mark is dropped before
    // conversion.
    const CliRun r = runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("unicode"), f.fileName()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "कार्य क्या\n");
}

TEST_F(TextCommands, ConvertFailsOnAnUnsupportedSign)
{
    // ॐ has no Kruti Dev form, so the whole conversion fails: exit 1, nothing on stdout, and the
    // sign named on stderr.
    const CliRun r = runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("krutidev")}, "भारत ॐ");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, "This Devanagari sign is not supported by Kruti Dev 010: ॐ\n");
}

TEST_F(TextCommands, BadArgumentsAndInvalidInput)
{
    // Exit code 2 is for usage errors: a missing --to, or a target other than unicode or krutidev.
    // Exit code 1 is for a failure while running, such as a file that cannot be read.
    EXPECT_EQ(runCli({QStringLiteral("convert")}, "x").exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("latin")}, "x").exitCode, 2);
    EXPECT_EQ(runCli({QStringLiteral("detect"), QStringLiteral("/no/such/file")}).exitCode, 1);
    // Invalid UTF-8, NUL and a lone surrogate's bytes convert without a crash.
    const CliRun r = runCli({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("unicode")},
                         QByteArray("dk\xFF;Z\0\xED\xA0\x80 D;k", 13));
    // The input above gives its length of 13 bytes explicitly because the literal holds a NUL,
    // where a char pointer alone would end. Only the tail is checked, since what the invalid bytes
    // become is not fixed.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.endsWith(" क्या"));
}

TEST_F(TextCommands, DetectAndFold)
{
    // Each stdin text and the single word detect prints for it. Blank input counts as empty, and
    // mixed needs both Devanagari and Kruti Dev.
    const struct {
        QByteArray input;
        QByteArray word;
    } cases[] = {{"", "empty\n"}, {"  \n", "empty\n"}, {"कार्य", "unicode\n"}, {"dk;Z", "krutidev\n"},
                 {"hello", "unknown\n"}, {"कार्य dk;Z", "mixed\n"}};
    for (const auto& c : cases) {
        const CliRun r = runCli({QStringLiteral("detect")}, c.input);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.word) << c.input.toStdString();
    }
    // Unlike convert, fold leaves the CRLF as it is.
    const CliRun r = runCli({QStringLiteral("fold")}, "“Hello” — ‘world’…\r\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "\"Hello\" - 'world'...\r\n");
}
