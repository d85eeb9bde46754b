/*
 * Checks how a preset, an input system, a duration and a passage become a print request, then how
 * that request becomes page texts and a file name. runnerPrintRequest sets the title, detail
 * strings, font choice and logo path, and passagePageTexts and suggestedPdfName read them. The
 * contact tests write an override file into a temporary data folder, so loadContactConfig gives
 * built-in values until that file exists. The print-passage tests run the program itself and judge
 * it by exit code, output text and file size.
 */
#include "print/contactconfig.h"
#include "print/passagepage.h"
#include "print/printrequest.h"
#include "support/testsupport.h"
#include "typing/runnerprint.h"
#include "typing/presetcatalogue.h"
#include "typing/submitpipeline.h"
#include "support/presets.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::print;
using lekhora::typing::runnerPrintRequest;

namespace {

// Looks up a preset by id in the shipped catalogue; every caller passes an id it expects to exist.
typing::Preset preset(const QString& id)
{
    return lekhora::test::findPreset(id).value();
}

TEST(PrintRequest, RunnerDetailsAndSizes)
{
    const typing::Preset chsl = preset(QStringLiteral("exam-cat-ssc-chsl-english"));  // 93% accuracy
    const typing::Preset ntpc = preset(QStringLiteral("exam-cat-rrb-ntpc-english"));  // no accuracy
    const typing::InputSystem& qwerty = chsl.inputSystems.front();
    const QStringList font = {QStringLiteral("Courier New"), QStringLiteral("monospace")};

    // 300 seconds become "5 minutes", and the word count treats any run of white space as one
    // break, so the double space and the newline still give 4 words.
    const PrintRequest five = runnerPrintRequest(chsl, qwerty, 300, QStringLiteral("one two  three\nfour"), font, 14);
    EXPECT_EQ(five.title, QStringLiteral("SSC CHSL — English Typing"));
    EXPECT_EQ(five.details, (QStringList{QStringLiteral("English"), QStringLiteral("5 minutes"),
                                         QStringLiteral("35 WPM required"), QStringLiteral("93% accuracy"),
                                         QStringLiteral("4 words")}));
    // A requested size of 14 is raised to 16, while the 24 asked for further down passes through
    // unchanged.
    EXPECT_EQ(five.fontSize, 16);  // never below 16
    EXPECT_EQ(five.fontFamily, font);
    // A plain font stack attaches no face file for embedding.
    EXPECT_FALSE(five.fontFace.has_value());
    EXPECT_EQ(five.logoUrl, QStringLiteral("/logo-256.png"));

    // This preset sets no accuracy, so that entry is left out and four details remain; 600 seconds
    // give "10 minutes".
    const PrintRequest four = runnerPrintRequest(ntpc, qwerty, 600, QStringLiteral("a b"), font, 24);
    EXPECT_EQ(four.details.size(), 4);
    EXPECT_EQ(four.details.at(1), QStringLiteral("10 minutes"));
    EXPECT_EQ(four.details.at(2), QStringLiteral("30 WPM required"));
    EXPECT_EQ(four.fontSize, 24);
}

TEST(PrintRequest, KrutiDevCarriesItsFont)
{
    const typing::Preset hindi = preset(QStringLiteral("exam-cat-ssc-chsl-hindi"));
    const typing::InputSystem& kruti = hindi.inputSystems.front();
    const QString passage = typing::passageShown(hindi, kruti).text;
    // The first input system of the Hindi preset names a bundled font, so the request carries its
    // family and a resource path for the PDF writer to embed.
    const PrintRequest r = runnerPrintRequest(hindi, kruti, hindi.durationSeconds, passage, kruti.fontStack, 20);
    ASSERT_TRUE(r.fontFace.has_value());
    EXPECT_EQ(r.fontFace->family, QStringLiteral("Kruti Dev 010"));
    EXPECT_EQ(r.fontFace->source, QStringLiteral("/fonts/KrutiDev010.ttf"));
    EXPECT_EQ(r.passage, passage);
    // The word count follows the passage shown for each input system: 400 words here, 600 for the
    // second system below.
    EXPECT_EQ(r.details.last(), QStringLiteral("400 words"));
    // The second input system of the same preset attaches no face file.
    const PrintRequest unicode = runnerPrintRequest(hindi, hindi.inputSystems.at(1), 900,
                                                    typing::passageShown(hindi, hindi.inputSystems.at(1)).text,
                                                    hindi.inputSystems.at(1).fontStack, 20);
    EXPECT_FALSE(unicode.fontFace.has_value());
    EXPECT_EQ(unicode.details.last(), QStringLiteral("600 words"));
}

TEST(PrintRequest, FontListAndResources)
{
    // Names with spaces get single quotes, and surrounding double quotes are swapped for them;
    // one-word names stay bare.
    EXPECT_EQ(fontListText({QStringLiteral("\"Kruti Dev 010\""), QStringLiteral("sans-serif")}),
              QStringLiteral("'Kruti Dev 010', sans-serif"));
    EXPECT_EQ(fontListText({QStringLiteral("Nirmala UI"), QStringLiteral("Mangal")}), QStringLiteral("'Nirmala UI', Mangal"));
    // Only an absolute web path of a known image maps into the compiled resources; an unknown
    // file, or a path without the leading slash, gives an empty string.
    EXPECT_EQ(resourcePath(QStringLiteral("/logo-256.png")), QStringLiteral(":/images/logo-256.png"));
    EXPECT_TRUE(resourcePath(QStringLiteral("/nothing.png")).isEmpty());
    EXPECT_TRUE(resourcePath(QStringLiteral("logo-256.png")).isEmpty());
}

TEST(PassagePage, TextsOfThePage)
{
    // A default request with only a title and details set is enough to build the page texts.
    PrintRequest r;
    r.title = QStringLiteral("A & B <test>");
    r.details = {QStringLiteral("English"), QStringLiteral("10 minutes")};
    const ContactConfig contact{QStringLiteral("+91 1"), QStringLiteral("example.in"), QStringLiteral("Street 1"),
                                QStringLiteral("Practice only.")};
    const PassagePageTexts t = passagePageTexts(r, contact);
    // Details are joined with a middle dot, the watermark pairs the upper-cased brand with the
    // website, and the title keeps & and angle brackets as plain text.
    EXPECT_EQ(t.details, QStringLiteral("English · 10 minutes"));
    EXPECT_EQ(t.watermark, QStringLiteral("VIDHARA · example.in"));
    EXPECT_EQ(t.documentTitle, QStringLiteral("A & B <test> — Vidhara"));
    QString footer;
    QStringList bold;
    // The footer is a list of runs: joining their texts gives the sentence, and the bold flags
    // mark the app name, the website and the telephone.
    for (const TextRun& run : t.footer) {
        footer += run.text;
        if (run.bold)
            bold << run.text;
    }
    EXPECT_EQ(footer, QStringLiteral("Practise this test with live speed & accuracy on the Lekhora app — free download at "
                                     "example.in · Admissions & enquiry: +91 1 · Practice only."));
    EXPECT_EQ(bold, (QStringList{QStringLiteral("Lekhora"), QStringLiteral("example.in"), QStringLiteral("+91 1")}));
    EXPECT_EQ(t.contact.at(0).label, QStringLiteral("Call / WhatsApp:"));
    EXPECT_EQ(t.contact.at(1).value, QStringLiteral("example.in"));
    // The file name swaps the title's angle brackets for hyphens and keeps the ampersand.
    EXPECT_EQ(suggestedPdfName(r), QStringLiteral("A & B -test- — Vidhara.pdf"));
}

TEST(ContactConfig, BuiltInValuesAndTheDataFolderOverride)
{
    test::TempDataFolder folder;
    // The temporary folder starts without an override file, so this first load gives the built-in
    // contact values.
    const ContactConfig builtIn = loadContactConfig();
    EXPECT_FALSE(builtIn.telephone.isEmpty());
    EXPECT_FALSE(builtIn.website.isEmpty());
    // The built-in website is a bare host name with no scheme, the form the footer prints.
    EXPECT_FALSE(builtIn.website.contains(QStringLiteral("://")));
    EXPECT_FALSE(builtIn.postalAddress.isEmpty());
    EXPECT_FALSE(builtIn.closingNotice.isEmpty());

    QFile f(folder.file(contactOverrideFileName()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The override sets a new telephone and a number for the website; fields are replaced one by
    // one, and only string values count.
    f.write(R"({"telephone": "+91 22 5555 0101", "website": 7})");
    f.close();
    const ContactConfig local = loadContactConfig();
    EXPECT_EQ(local.telephone, QStringLiteral("+91 22 5555 0101"));
    EXPECT_EQ(local.website, builtIn.website);  // not a text: kept
    EXPECT_EQ(local.postalAddress, builtIn.postalAddress);
    // Text that is not JSON leaves the base configuration unchanged.
    EXPECT_EQ(overlayContactConfig(builtIn, "not json"), builtIn);
}

TEST(PrintPassageCommand, WritesThePdf)
{
    test::TempDataFolder folder;
    const QString out = folder.file(QStringLiteral("chsl.pdf"));
    // The command resolves the preset, builds the request and writes the PDF; a file over 1000
    // bytes shows that real content was written.
    const test::CliRun run = test::runCli({QStringLiteral("--data-dir"), folder.path(), QStringLiteral("print-passage"),
                                           QStringLiteral("exam-cat-ssc-chsl-english"), QStringLiteral("--out"), out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile(out).size() > 1000);
    // Standard output carries the request details as quoted strings.
    EXPECT_TRUE(run.out.contains("\"93% accuracy\""));

    // The English preset does not offer this input system, so the command fails and its error
    // names the system.
    const test::CliRun wrongSystem = test::runCli({QStringLiteral("print-passage"), QStringLiteral("exam-cat-ssc-chsl-english"),
                                                   QStringLiteral("--input-system"), QStringLiteral("hindi-krutidev-010"),
                                                   QStringLiteral("--out"), out});
    EXPECT_NE(wrongSystem.exitCode, 0);
    EXPECT_TRUE(wrongSystem.err.contains("hindi-krutidev-010"));
    EXPECT_NE(test::runCli({QStringLiteral("print-passage"), QStringLiteral("no-such-test"), QStringLiteral("--out"), out}).exitCode, 0);
    // Leaving out --out is a usage error with exit code 2, unlike the plain nonzero code for an
    // unknown preset.
    EXPECT_EQ(test::runCli({QStringLiteral("print-passage"), QStringLiteral("exam-cat-ssc-chsl-english")}).exitCode, 2);
}

} // namespace
