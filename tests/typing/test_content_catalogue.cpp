// The catalogue's written content: the built-in passages and the boards' notes, in English and
// in Hindi (Unicode NFC, convertible to Kruti Dev 010).

#include "typing/board.h"
#include "typing/cataloguepassages.h"
#include "typing/krutidev.h"
#include "typing/preset.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace lekhora::typing;

namespace {

bool hasDevanagari(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0900 && c.unicode() <= 0x097F)
            return true;
    return false;
}

// Unicode Hindi as the catalogue keeps it: NFC, Devanagari, and drawable in Kruti Dev 010.
void expectGoodHindi(const QString& text, const std::string& where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(text, text.normalized(QString::NormalizationForm_C));
    EXPECT_TRUE(hasDevanagari(text));
    const TextResult kd = unicodeToKrutiDev(text);
    EXPECT_TRUE(kd.ok()) << kd.error.toStdString();
}

// Text up to and including the n-th danda.
QString firstSentences(const QString& text, int n)
{
    int at = -1;
    for (int i = 0; i < n; ++i)
        at = text.indexOf(QChar(0x0964), at + 1);
    return at < 0 ? QString() : text.left(at + 1);
}

} // namespace

TEST(CatalogueContent, PassagesHaveTheirLengthsAndOpenings)
{
    const CataloguePassages& p = cataloguePassages();
    EXPECT_EQ(passageWordCount(p.englishSample), 330);
    EXPECT_EQ(passageWordCount(p.hindiSample), 84);
    EXPECT_EQ(passageWordCount(p.krutiDevSample), 21);
    EXPECT_EQ(passageWordCount(p.englishStenography), 45);
    EXPECT_EQ(passageWordCount(p.hindiStenography), 48);

    EXPECT_TRUE(p.krutiDevSample.startsWith("f'k{kk O;fDr ds thou esa egRoiw.kZ Hkwfedk fuHkkrh gSA"));
    EXPECT_TRUE(p.hindiSample.startsWith("शिक्षा व्यक्ति के जीवन में महत्वपूर्ण भूमिका निभाती है।"));
    EXPECT_TRUE(p.englishStenography.startsWith("The committee met in the morning to review the public service report."));
    EXPECT_TRUE(p.hindiStenography.startsWith(
        QStringLiteral("समिति ने जनसेवा से संबंधित प्रतिवेदन पर विचार करने के लिए प्रातः बैठक की।")
            .normalized(QString::NormalizationForm_C)));
    EXPECT_FALSE(hasDevanagari(p.englishSample));
    EXPECT_FALSE(hasDevanagari(p.englishStenography));
    EXPECT_FALSE(hasDevanagari(p.krutiDevSample));
}

TEST(CatalogueContent, KrutiDevSampleIsTheHindiOpeningConverted)
{
    const CataloguePassages& p = cataloguePassages();
    const QString opening = firstSentences(p.hindiSample, 2);
    ASSERT_FALSE(opening.isEmpty());
    const TextResult kd = unicodeToKrutiDev(opening);
    ASSERT_TRUE(kd.ok()) << kd.error.toStdString();
    EXPECT_EQ(kd.text.toStdString(), p.krutiDevSample.toStdString());
    EXPECT_EQ(krutiDevToUnicode(p.krutiDevSample).toStdString(), opening.toStdString());
}

TEST(CatalogueContent, EveryHindiTextConverts)
{
    const CataloguePassages& p = cataloguePassages();
    expectGoodHindi(p.hindiSample, "Hindi sample");
    expectGoodHindi(p.hindiStenography, "Hindi stenography passage");
    for (const Board& b : boards()) {
        for (int i = 0; i < b.patternNotesHindi.size(); ++i)
            expectGoodHindi(b.patternNotesHindi[i], b.slug.toStdString() + " Hindi note " + std::to_string(i + 1));
        for (const QString& note : b.patternNotes) {
            EXPECT_FALSE(hasDevanagari(note)) << b.slug.toStdString();
            EXPECT_TRUE(note.endsWith('.')) << note.toStdString();
        }
        if (b.accuracyNote) {
            EXPECT_TRUE(b.accuracyNote->endsWith('.')) << b.slug.toStdString();
        }
    }
}

// The notes repeat the figures of the pattern they describe: every English note of a board names
// its speeds and length somewhere, and none names a speed in WPM the board does not use.
TEST(CatalogueContent, NotesAgreeWithThePattern)
{
    static const QRegularExpression wpm(QStringLiteral("(\\d+) WPM"));
    for (const Board& b : boards()) {
        SCOPED_TRACE(b.slug.toStdString());
        const QString all = b.patternNotes.join(' ');
        const QString allHindi = b.patternNotesHindi.join(' ');
        EXPECT_TRUE(all.contains(QString::number(b.durationMinutes) + " minutes")
                    || all.contains(QString::number(b.durationMinutes) + "-minute"));
        if (b.durationMinutesHindi) {
            EXPECT_TRUE(all.contains(QString::number(*b.durationMinutesHindi) + " minutes"));
        }
        for (const QString& text : {all, allHindi}) {
            auto it = wpm.globalMatch(text);
            while (it.hasNext()) {
                const int speed = it.next().captured(1).toInt();
                // A WPM figure is the board's own speed, or a band of its marks scale.
                const bool ownSpeed = speed == b.speedEnglish || speed == b.speedHindi;
                const bool band = b.speedMarksMethodEnglish.has_value();
                EXPECT_TRUE(ownSpeed || band) << speed;
            }
        }
        if (b.accuracy > 0) {
            EXPECT_TRUE(all.contains(QString::number(b.accuracy) + "%"));
            EXPECT_TRUE(allHindi.contains(QString::number(b.accuracy) + "%"));
        }
        const bool saysDisabled = all.contains("Backspace is disabled") || all.contains("backspace key is disabled");
        EXPECT_EQ(saysDisabled, b.backspaceMode == BackspaceMode::Disabled);
    }
}
