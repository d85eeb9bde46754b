/*
 * Builds the instruction lines of a board's page, one string per line. boardInstructions picks the
 * Hindi builder when the language is "hindi" in any case, and the English one otherwise. Both
 * builders give, in order, the simulation notice, the target-pattern sentence, the source note,
 * the board's own notes, the timer note and the full-screen note. The English builder takes three
 * of its sentences from the public helpers below, which return English only, so the Hindi builder
 * writes its own wording inline.
 */
#include "typing/boardinstructions.h"

#include "typing/acceptedit.h"

namespace lekhora::typing {

namespace {

QStringList englishLines(const Board& b)
{
    QStringList lines;
    lines << simulationNotice(b.fullName, QStringLiteral("typing"));
    // Accuracy 0 reads as no requirement and any other value as a minimum; any backspace mode
    // other than Disabled reads as allowed. E.g. 30 WPM, 10 minutes, 90 and Disabled give "30 WPM
    // in English, 10 minutes, 90% minimum accuracy, backspace not allowed." The length is
    // durationMinutes as stored.
    lines << QStringLiteral("Target pattern: ") + QString::number(b.speedEnglish) + QStringLiteral(" WPM in English, ")
                 + QString::number(b.durationMinutes) + QStringLiteral(" minutes, ")
                 + (b.accuracy == 0 ? QStringLiteral("no separate accuracy requirement")
                                    : QString::number(b.accuracy) + QStringLiteral("% minimum accuracy"))
                 + QStringLiteral(", backspace ")
                 + (b.backspaceMode == BackspaceMode::Disabled ? QStringLiteral("not allowed") : QStringLiteral("allowed"))
                 + QLatin1Char('.');
    lines << patternSourceNote(b.patternSourced);
    // Appending a QStringList adds each note as its own line, so a board with three notes yields
    // eight lines and one with none yields five.
    lines << b.patternNotes;
    lines << QStringLiteral("The clock starts when you press Start Test, not when the page opens. To type from paper, "
                            "print the passage with Download Test before you start.");
    lines << fullScreenNote();
    return lines;
}

QStringList hindiLines(const Board& b)
{
    QStringList lines;
    lines << QStringLiteral("यह Vidhara द्वारा बनाई गई ") + b.fullName
                 + QStringLiteral(" टाइपिंग परीक्षा के लिए एक स्वतंत्र अभ्यास सिमुलेशन है। यह संबंधित भर्ती या परीक्षा "
                                  "प्राधिकरण से संबद्ध, अनुमोदित या उसका आधिकारिक उत्पाद नहीं है।");
    // Unlike the English line, this length is asked of boardDurationMinutes for "Hindi", so a
    // board's Hindi length can differ from the one englishLines shows.
    lines << QStringLiteral("लक्ष्य पैटर्न: हिंदी में ") + QString::number(b.speedHindi)
                 + QStringLiteral(" शब्द प्रति मिनट (WPM), ") + QString::number(boardDurationMinutes(b, QStringLiteral("Hindi")))
                 + QStringLiteral(" मिनट, ")
                 + (b.accuracy == 0 ? QStringLiteral("अलग से कोई सटीकता सीमा नहीं")
                                    : QStringLiteral("न्यूनतम ") + QString::number(b.accuracy) + QStringLiteral("% सटीकता"))
                 + QStringLiteral(", बैकस्पेस ")
                 + (b.backspaceMode == BackspaceMode::Disabled ? QStringLiteral("की अनुमति नहीं")
                                                                 : QStringLiteral("की अनुमति"))
                 + QStringLiteral("।");
    // Chosen by patternSourced just as patternSourceNote chooses its English text.
    lines << (b.patternSourced
                  ? QStringLiteral("ये आंकड़े इस पद पर प्रकाशित परीक्षा-पैटर्न शोध पर आधारित हैं। सरकारी परीक्षा पैटर्न भर्ती "
                                   "चक्रों के बीच बदल सकते हैं — अपनी वास्तविक परीक्षा से पहले हमेशा मौजूदा आधिकारिक "
                                   "अधिसूचना से जांच करें।")
                  : QStringLiteral("इस सटीक पद के लिए कोई पुष्ट आधिकारिक पैटर्न नहीं मिला; ऊपर दिए गए आंकड़े निकटतम तुलनीय "
                                   "परीक्षा परिवार पर आधारित एक अनुमानित आधार रेखा हैं, न कि सत्यापित आधिकारिक पैटर्न। "
                                   "यदि आपके पास आधिकारिक अधिसूचना है तो कृपया हमें वास्तविक पैटर्न बताएं, और हम इसे "
                                   "अपडेट कर देंगे।"));
    // A board without Hindi notes shows its English notes rather than none.
    lines << (b.patternNotesHindi.isEmpty() ? b.patternNotes : b.patternNotesHindi);
    lines << QStringLiteral("घड़ी Start Test दबाने पर शुरू होती है, पेज खुलने पर नहीं। काग़ज़ से टाइप करना हो तो शुरू करने से "
                            "पहले Download Test से अनुच्छेद प्रिंट कर लें।");
    lines << QStringLiteral("ध्यान भटकाए बिना, परीक्षा जैसा माहौल पाने के लिए टूलबार से फ़ुल-स्क्रीन मोड उपलब्ध है, साथ ही "
                            "फ़ुल स्क्रीन से बाहर निकलने के लिए एक समर्पित बटन भी है।");
    // Board fields such as fullName and the notes are spliced into the literals, so every finished
    // line is brought to NFC, the form the catalogue keeps its Unicode passages in.
    for (QString& line : lines)
        line = line.normalized(QString::NormalizationForm_C);
    return lines;
}

} // namespace

// testKind falls between the name and "test": fullName "X" with "typing" gives "… for the X typing
// test, …".
QString simulationNotice(const QString& fullName, const QString& testKind)
{
    return QStringLiteral("This is an independent practice simulation for the ") + fullName + QLatin1Char(' ') + testKind
           + QStringLiteral(" test, created by Vidhara. It is not affiliated with, endorsed by, or an official product "
                            "of the concerned recruitment or examination authority.");
}

QString patternSourceNote(bool patternSourced)
{
    return patternSourced
               ? QStringLiteral("These figures are based on published exam-pattern research for this post. Government "
                                "exam patterns change between recruitment cycles — always cross-check against the "
                                "current official notification before your real exam.")
               : QStringLiteral("No confirmed official pattern was found for this exact post; the figures above are a "
                                "reasoned baseline from the closest comparable exam family, not a verified official "
                                "pattern. Please tell us the real pattern if you have the official notification, and "
                                "we will update it.");
}

QString fullScreenNote()
{
    return QStringLiteral("Full-screen mode is available from the toolbar for a distraction-free, exam-like "
                          "environment, with a dedicated button to exit full screen.");
}

QStringList boardInstructions(const Board& board, const QString& language)
{
    // Only a case-insensitive match of "hindi" selects Hindi; any other text, empty included, gets
    // the English lines.
    if (language.compare(QLatin1String("hindi"), Qt::CaseInsensitive) == 0)
        return hindiLines(board);
    return englishLines(board);
}

} // namespace lekhora::typing
