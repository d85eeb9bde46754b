// The compiled-in Kruti Dev font as Qt uses it: the family name resolves to it, every key code of
// a real sentence is drawn from it, its OpenType layer works through Qt's shaping, and text laid
// out for display wraps only at spaces. A rendering of the sample sentence is written to
// KRUTIDEV_SAMPLE_PNG when that variable names a file.

#include "host/ui/fonts.h"
#include "typing/krutidev.h"
#include "widgets/krutidevdisplay.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

using namespace lekhora;

namespace {

const QString kSample = QStringLiteral("f'k{kk O;fDr ds thou esa egRoiw.kZ Hkwfedk fuHkkrh gSA");
const QString kLegacyFamily = QStringLiteral("Lekhora Legacy Devanagari");

QFont krutiDevFont(int pixelSize = 40)
{
    QFont font(host::kKrutiDevFamily);
    font.setPixelSize(pixelSize);
    return font;
}

QList<QGlyphRun> shape(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

} // namespace

TEST(KrutiDevFont, FamilyResolvesToTheBundledFont)
{
    EXPECT_TRUE(host::registerBundledFonts().contains(kLegacyFamily));
    EXPECT_EQ(QFontInfo(krutiDevFont()).family(), kLegacyFamily);
    // A font stack as screens give it also lands on the bundled font.
    QFont stacked;
    stacked.setFamilies({host::kKrutiDevFamily, QStringLiteral("sans-serif")});
    EXPECT_EQ(QFontInfo(stacked).family(), kLegacyFamily);
}

TEST(KrutiDevFont, DrawsEveryKeyOfRealTextItself)
{
    // The Kruti Dev form of real sentences: every character is drawn from the bundled font,
    // with no fallback to another font and no missing glyph.
    const QString text = kSample + QStringLiteral(" dk;Z ik'oZ fLFkj Nk= D;k jke% $100 t+:j f[kykM+f;kas vkWfQl Vªsu 2024 \\ ^jke* ¼d½");
    const QList<QGlyphRun> runs = shape(text, krutiDevFont());
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first().rawFont().familyName().compare(kLegacyFamily, Qt::CaseInsensitive), 0)
        << runs.first().rawFont().familyName().toStdString();
    for (quint32 index : runs.first().glyphIndexes())
        EXPECT_NE(index, 0u);
}

TEST(KrutiDevFont, OpenTypeLayerWorksInQt)
{
    const QFont font = krutiDevFont(100);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    const QList<quint32> plain = raw.glyphIndexesForString(QStringLiteral("fds"));
    ASSERT_EQ(plain.size(), 3);

    // The ि sign takes the length that fits the letter after it.
    const QList<QGlyphRun> wide = shape(QStringLiteral("fd"), font);
    ASSERT_EQ(wide.size(), 1);
    EXPECT_NE(wide.first().glyphIndexes().first(), plain[0]);

    // े on क sits over the letter's stem, left of where a stem-ended letter puts it.
    const QList<QGlyphRun> ke = shape(QStringLiteral("ds"), font);
    ASSERT_EQ(ke.size(), 1);
    const QList<QPointF> at = ke.first().positions();
    ASSERT_EQ(at.size(), 2);
    const qreal letterAdvance = raw.advancesForGlyphIndexes({plain[1]}).first().x();
    EXPECT_LT(at[1].x(), at[0].x() + letterAdvance - 10);
}

TEST(KrutiDevFont, DisplayTextWrapsOnlyAtSpaces)
{
    // "/", "?", "-" and "|" are letters here, not places to break a line.
    const QString text = QStringLiteral("fo/kku ?kj&?kj esa -- lsok dk;Z fo|ky; ds }kjk fd;k x;k-");
    const QString display = widgets::krutiDevDisplayText(text);
    EXPECT_EQ(QString(display).remove(QChar(widgets::kWordJoiner)), text);

    for (int width : {60, 90, 140, 200}) {
        QTextLayout layout(display, krutiDevFont(24));
        layout.beginLayout();
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
        }
        layout.endLayout();
        for (int i = 0; i + 1 < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const qsizetype end = line.textStart() + line.textLength();
            EXPECT_TRUE(display.at(end - 1).isSpace()) << "width " << width << " line " << i << ": "
                                                       << display.mid(line.textStart(), line.textLength()).toStdString();
        }
    }
}

TEST(KrutiDevFont, RendersTheSampleSentence)
{
    // The sample sentence, converted, is the Unicode sentence it stands for; drawn in the
    // Kruti Dev font it covers a line of text with ink from start to end.
    ASSERT_EQ(typing::krutiDevToUnicode(kSample).toStdString(), "शिक्षा व्यक्ति के जीवन में महत्वपूर्ण भूमिका निभाती है।");
    const QFont font = krutiDevFont(48);
    QImage image(1400, 110, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(20, 0, 1360, 110), Qt::AlignVCenter | Qt::AlignLeft, kSample);
    }
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "nothing drawn";
    EXPECT_LT(left, 40);
    EXPECT_GT(right - left, 900);  // about 1200 px of text at 48 px
    EXPECT_GT(bottom - top, 40);   // headline, letters and the signs below them
    const QByteArray out = qgetenv("KRUTIDEV_SAMPLE_PNG");
    if (!out.isEmpty()) {
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(out)));
    }
}
