/*
 * Renders print requests to real PDF files and reads them back with the pdftotext, pdfinfo and
 * pdffonts command-line tools. pdfText and pdfTool run a tool on a file and return its output, and
 * pageCount takes the page total from pdfinfo. The PassagePdf fixture gives each test a fixed
 * contact block and a temporary folder. The tests check that markup characters are printed as
 * written, that a long passage spreads over several pages with the footer repeated, and that a
 * bundled font is embedded. Each test is skipped when pdftotext cannot be found.
 */
#include "print/contactconfig.h"
#include "print/printrequest.h"
#include "print/ui/passagepagepainter.h"
#include "support/testsupport.h"
#include "typing/runnerprint.h"
#include "typing/presetcatalogue.h"
#include "typing/submitpipeline.h"
#include "support/presets.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace lekhora;
using namespace lekhora::print;
using lekhora::typing::runnerPrintRequest;

namespace {

// The text of a PDF (or of one page) in drawing order, white space runs made single spaces and
// typographic ligatures (ﬁ, ﬃ) taken apart.
QString pdfText(const QString& path, int page = 0)
{
    // A page above 0 limits extraction to that single page with -f and -l, and 0 extracts the
    // whole file; "-" sends the text to standard output.
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << QStringLiteral("-raw") << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    // Compatibility normalisation splits ligatures into plain letters, and simplified folds line
    // breaks into spaces, so phrases wrapped across lines still match.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
}

QString pdfTool(const QString& tool, const QString& path)
{
    QProcess p;
    p.start(tool, {path});
    // Waits up to 30 seconds; the result is whatever the tool wrote by then.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QString& path)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfTool(QStringLiteral("pdfinfo"), path));
    // Gives 0 when no Pages line is found, so the page assertions fail instead of reading garbage.
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class PassagePdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // pdftotext is the one tool whose absence skips the test.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    const ContactConfig contact{QStringLiteral("+91 98765 43210"), QStringLiteral("www.example.in"),
                                QStringLiteral("12 Station Road, Jaipur"), QStringLiteral("For practice only.")};
    test::TempDataFolder folder;
};

TEST_F(PassagePdf, TextIsPrintedLiterally)
{
    // A hand-built request with & and angle brackets shows that the text is drawn as written, not
    // read as markup.
    PrintRequest r;
    r.title = QStringLiteral("Tom & Jerry Typing");
    r.details = {QStringLiteral("English"), QStringLiteral("10 minutes"), QStringLiteral("35 WPM required"),
                 QStringLiteral("3 words")};
    r.passage = QStringLiteral("a <b> tag");
    r.fontFamily = {QStringLiteral("Arial"), QStringLiteral("sans-serif")};
    r.fontSize = 18;
    const QString path = folder.file(QStringLiteral("literal.pdf"));
    QString error;
    ASSERT_TRUE(ui::writePassagePdf(r, contact, path, &error)) << error.toStdString();
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Tom & Jerry Typing"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("English · 10 minutes · 35 WPM required · 3 words")));
    EXPECT_TRUE(text.contains(QStringLiteral("a <b> tag")));
    EXPECT_TRUE(text.contains(QStringLiteral("Call / WhatsApp: +91 98765 43210")));
    EXPECT_TRUE(text.contains(QStringLiteral("Website: www.example.in")));
    EXPECT_TRUE(text.contains(QStringLiteral("on the Lekhora app — free download at www.example.in")));
    // No entity escape leaks into the printed text.
    EXPECT_FALSE(text.contains(QStringLiteral("&amp;")));
    EXPECT_EQ(pageCount(path), 1);
    // The PDF's document title is the request title followed by the brand suffix.
    EXPECT_TRUE(pdfTool(QStringLiteral("pdfinfo"), path).contains(QStringLiteral("Tom & Jerry Typing — Vidhara")));
}

TEST_F(PassagePdf, LongPassageFlowsOverPagesWithTheFooterOnEach)
{
    const typing::Preset deo = lekhora::test::findPreset(QStringLiteral("exam-cat-rajasthan-deo-english")).value();
    const QString passage = typing::passageShown(deo, deo.inputSystems.front()).text;
    // At size 20 this preset's passage is long enough to need at least four pages.
    const PrintRequest r = runnerPrintRequest(deo, deo.inputSystems.front(), deo.durationSeconds, passage,
                                              deo.inputSystems.front().fontStack, 20);
    const QString path = folder.file(QStringLiteral("long.pdf"));
    ASSERT_TRUE(ui::writePassagePdf(r, contact, path));
    const int pages = pageCount(path);
    ASSERT_GE(pages, 4);
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(path, page);
        // The closing footer line repeats on every page, while the contact block and the details
        // with the word count appear on page 1 only.
        EXPECT_TRUE(text.contains(QStringLiteral("Admissions & enquiry: +91 98765 43210 · For practice only."))) << page;
        EXPECT_EQ(text.contains(QStringLiteral("Call / WhatsApp:")), page == 1) << page;
        EXPECT_EQ(text.contains(QStringLiteral("1250 words")), page == 1) << page;
    }
    // Every word of the passage is on the pages, in order.
    const QString all = pdfText(path);
    // Each search starts where the previous word ended, so the words must appear in passage order;
    // page breaks do not matter because white space was collapsed.
    const QStringList words = passage.split(QLatin1Char(' '));
    qsizetype at = 0;
    for (const QString& w : words) {
        at = all.indexOf(w, at);
        ASSERT_GE(at, 0) << w.toStdString();
        at += w.size();
    }
}

TEST_F(PassagePdf, KrutiDevPassageIsDrawnInTheEmbeddedFont)
{
    // The bundled font must be compiled into the resources, or the test is skipped.
    if (!QFile::exists(QStringLiteral(":/fonts/KrutiDev010.ttf")))
        GTEST_SKIP() << "the Kruti Dev font is not compiled in";
    const typing::Preset hindi = lekhora::test::findPreset(QStringLiteral("exam-cat-ssc-chsl-hindi")).value();
    const typing::InputSystem& kruti = hindi.inputSystems.front();
    const PrintRequest r = runnerPrintRequest(hindi, kruti, hindi.durationSeconds, typing::passageShown(hindi, kruti).text,
                                              kruti.fontStack, 20);
    ui::PassagePagePainter painter(r, contact);
    // The painter lists the families it draws the passage with: at least the family read from the
    // font file and the one the stack names.
    const QStringList families = painter.passageFamilies();
    ASSERT_GE(families.size(), 2);
    EXPECT_NE(families.first(), QStringLiteral("Kruti Dev 010"));  // the font file's own family comes first
    const QString path = folder.file(QStringLiteral("kruti.pdf"));
    ASSERT_TRUE(ui::writePassagePdf(r, contact, path));
    const QString fonts = pdfTool(QStringLiteral("pdffonts"), path);
    QString embedded;
    for (const QString& line : fonts.split(QLatin1Char('\n')))
        if (line.contains(families.first().section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive) && line.contains(QStringLiteral(" yes ")))
            embedded = line;
    EXPECT_FALSE(embedded.isEmpty()) << fonts.toStdString();
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("SSC CHSL — Hindi Typing")));
}

} // namespace
