/*
 * Checks the instruction lines built for a board in English and in Hindi. These are a statement
 * that the simulation is independent, a target-pattern sentence, a sentence on where the figures
 * come from, the board's own notes in order, and two fixed closing lines about the clock and
 * full-screen mode. Boards are found by slug and dereferenced at once, so every slug used must
 * exist in the catalogue. Hindi expectations pass through NFC so they match however the literals
 * are composed.
 */
#include "typing/boardinstructions.h"

#include <gtest/gtest.h>

using namespace lekhora::typing;

namespace {

// Canonical composition makes a letter such as ड़ compare equal whether it is stored as one code
// point or as a base letter plus nukta.
QString nfc(const QString& s)
{
    return s.normalized(QString::NormalizationForm_C);
}

} // namespace

TEST(BoardInstructions, EnglishLines)
{
    const Board& chsl = *boardBySlug("ssc-chsl");
    const QStringList lines = boardInstructions(chsl, "English");
    // The five fixed lines surround the board's English notes, so the count grows with
    // patternNotes.
    ASSERT_EQ(lines.size(), 5 + chsl.patternNotes.size());
    EXPECT_EQ(lines[0], "This is an independent practice simulation for the Staff Selection Commission — Combined "
                        "Higher Secondary Level typing test, created by Vidhara. It is not affiliated with, endorsed "
                        "by, or an official product of the concerned recruitment or examination authority.");
    // Built from the board's speed, language, minutes, accuracy and backspace rule; here the 93%
    // figure appears as a minimum accuracy.
    EXPECT_EQ(lines[1], "Target pattern: 35 WPM in English, 15 minutes, 93% minimum accuracy, backspace allowed.");
    EXPECT_TRUE(lines[2].startsWith("These figures are based on published exam-pattern research"));
    // The notes fill the lines from index 3 onward, unchanged and in order.
    EXPECT_EQ(lines.mid(3, chsl.patternNotes.size()), chsl.patternNotes);
    EXPECT_EQ(lines[lines.size() - 2], "The clock starts when you press Start Test, not when the page opens. To type "
                                       "from paper, print the passage with Download Test before you start.");
    EXPECT_EQ(lines.last(), "Full-screen mode is available from the toolbar for a distraction-free, exam-like "
                            "environment, with a dedicated button to exit full screen.");

    // A board with no accuracy figure gets the "no separate accuracy requirement" wording, and
    // disabled backspace gets "not allowed".
    EXPECT_EQ(boardInstructions(*boardBySlug("rrb-ntpc"), "English")[1],
              "Target pattern: 30 WPM in English, 10 minutes, no separate accuracy requirement, backspace not allowed.");
    EXPECT_EQ(boardInstructions(*boardBySlug("jharkhand-hc-assistant"), "English")[1],
              "Target pattern: 40 WPM in English, 5 minutes, no separate accuracy requirement, backspace allowed.");
    // The third line changes when the board has no confirmed pattern.
    EXPECT_EQ(boardInstructions(*boardBySlug("rajasthan-tax-assistant"), "English")[2],
              "No confirmed official pattern was found for this exact post; the figures above are a reasoned baseline "
              "from the closest comparable exam family, not a verified official pattern. Please tell us the real "
              "pattern if you have the official notification, and we will update it.");
}

TEST(BoardInstructions, HindiLines)
{
    const Board& jhc = *boardBySlug("jharkhand-hc-assistant");
    const QStringList lines = boardInstructions(jhc, "Hindi");
    // The Hindi count uses patternNotesHindi, not the English notes.
    ASSERT_EQ(lines.size(), 5 + jhc.patternNotesHindi.size());
    EXPECT_EQ(lines[0], nfc("यह Vidhara द्वारा बनाई गई Jharkhand High Court — Assistant टाइपिंग परीक्षा के लिए एक स्वतंत्र "
                            "अभ्यास सिमुलेशन है। यह संबंधित भर्ती या परीक्षा प्राधिकरण से संबद्ध, अनुमोदित या उसका "
                            "आधिकारिक उत्पाद नहीं है।"));
    EXPECT_EQ(lines[1], nfc("लक्ष्य पैटर्न: हिंदी में 30 शब्द प्रति मिनट (WPM), 10 मिनट, अलग से कोई सटीकता सीमा नहीं, "
                            "बैकस्पेस की अनुमति।"));
    EXPECT_EQ(lines.mid(3, jhc.patternNotesHindi.size()), jhc.patternNotesHindi);
    EXPECT_EQ(lines[lines.size() - 2], nfc("घड़ी Start Test दबाने पर शुरू होती है, पेज खुलने पर नहीं। काग़ज़ से टाइप "
                                           "करना हो तो शुरू करने से पहले Download Test से अनुच्छेद प्रिंट कर लें।"));
    EXPECT_EQ(lines.last(), nfc("ध्यान भटकाए बिना, परीक्षा जैसा माहौल पाने के लिए टूलबार से फ़ुल-स्क्रीन मोड उपलब्ध है, "
                                "साथ ही फ़ुल स्क्रीन से बाहर निकलने के लिए एक समर्पित बटन भी है।"));

    // For disabled backspace the Hindi line ends with the negation नहीं added after अनुमति.
    EXPECT_EQ(boardInstructions(*boardBySlug("ssb-hcm"), "Hindi")[1],
              nfc("लक्ष्य पैटर्न: हिंदी में 30 शब्द प्रति मिनट (WPM), 10 मिनट, अलग से कोई सटीकता सीमा नहीं, बैकस्पेस की "
                  "अनुमति नहीं।"));
    EXPECT_EQ(boardInstructions(*boardBySlug("supreme-court-jca"), "Hindi")[1],
              nfc("लक्ष्य पैटर्न: हिंदी में 35 शब्द प्रति मिनट (WPM), 10 मिनट, न्यूनतम 97% सटीकता, बैकस्पेस की अनुमति।"));
    EXPECT_TRUE(boardInstructions(*boardBySlug("delhi-hc-jja"), "Hindi")[2].startsWith(
        nfc("इस सटीक पद के लिए कोई पुष्ट आधिकारिक पैटर्न नहीं मिला;")));
    EXPECT_TRUE(boardInstructions(*boardBySlug("ssc-cgl"), "Hindi")[2].startsWith(
        nfc("ये आंकड़े इस पद पर प्रकाशित परीक्षा-पैटर्न शोध पर आधारित हैं।")));

    // A board without Hindi notes shows its English ones.
    Board plain = jhc;
    // With the Hindi notes cleared, a Hindi request falls back to the English notes.
    plain.patternNotesHindi.clear();
    // Those English notes then fill the same lines from index 3.
    EXPECT_EQ(boardInstructions(plain, "Hindi").mid(3, plain.patternNotes.size()), plain.patternNotes);
}
