// Choosing a board test's passage from the bank: consecutive tests differ, a short passage
// continues with other passages (never itself), the Kruti Dev passage follows the bank passage,
// and "sample" keeps the built-in passages.

#include "storage/sessionstore.h"
#include "typing/krutidev.h"
#include "typing/passagechoice.h"
#include "support/presets.h"
#include "typing/presetcatalogue.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace lekhora;
using namespace lekhora::typing;

namespace {

// Looks up a built-in preset by id. A missing one fails the current test but still returns a
// default Preset, so the caller carries on.
Preset preset(const char* id)
{
    const std::optional<Preset> p = lekhora::test::findPreset(QString::fromLatin1(id));
    EXPECT_TRUE(p.has_value()) << id;
    return p.value_or(Preset{});
}

// The same split as sentencesOf in the bank test, but case and spacing are kept; fragments under
// four words are left out.
QStringList sentences(const QString& text)
{
    static const QRegularExpression end(QStringLiteral("(?<=[.?!\\x{0964}])\\s+"));
    QStringList out;
    for (const QString& s : text.split(end, Qt::SkipEmptyParts))
        if (s.count(QLatin1Char(' ')) >= 3)
            out.append(s);
    return out;
}

} // namespace

TEST(PassageChoice, ConsecutiveTestsOnABoardWalkTheWholeBankBeforeRepeating)
{
    // Each test uses a fresh store, which holds the per-board last-passage keys that
    // drawBankPassage reads and writes.
    storage::SessionStore store;
    const Preset chsl = preset("exam-cat-ssc-chsl-english");
    const int bankSize = int(builtInPassageBank().list("English", "typing").size());
    ASSERT_GE(bankSize, 40);

    QStringList seen;
    // bankSize draws in a row must cover every passage exactly once.
    for (int i = 0; i < bankSize; ++i) {
        const std::optional<DrawnPreset> drawn = drawBankPassage(builtInPassageBank(), chsl, &store);
        ASSERT_TRUE(drawn.has_value());
        // The drawn preset records the id of the passage it was built from.
        EXPECT_EQ(drawn->preset.bankPassageId, drawn->draw.passageId);
        seen.append(drawn->draw.passageId);
    }
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), bankSize) << "every passage once";
    // The next round starts again with the first, and never repeats the last one shown.
    const std::optional<DrawnPreset> again = drawBankPassage(builtInPassageBank(), chsl, &store);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->draw.passageId, seen.first());
    EXPECT_NE(again->draw.passageId, seen.last());

    // Another board walks its own order, and its last passage is kept apart.
    const std::optional<DrawnPreset> cgl =
        drawBankPassage(builtInPassageBank(), preset("exam-cat-ssc-cgl-english"), &store);
    ASSERT_TRUE(cgl.has_value());
    // The key is kLastPassageKeyPrefix plus the preset id, so each board keeps its own last
    // passage.
    EXPECT_EQ(store.getItem(kLastPassageKeyPrefix + "exam-cat-ssc-cgl-english"), cgl->draw.passageId);
    EXPECT_EQ(store.getItem(kLastPassageKeyPrefix + "exam-cat-ssc-chsl-english"), again->draw.passageId);
}

TEST(PassageChoice, AShortPassageContinuesWithOthersAndKeepsTheBoardsLength)
{
    storage::SessionStore store;
    // English and Hindi boards, including presets whose Kruti Dev input systems carry their own
    // passage.
    for (const char* id : {"exam-cat-ssc-chsl-english", "exam-cat-ssc-chsl-hindi", "exam-cat-rajasthan-deo-hindi",
                           "exam-cat-rajasthan-ldc-english", "rssb-ldc-hindi"}) {
        SCOPED_TRACE(id);
        const Preset base = preset(id);
        const std::optional<DrawnPreset> drawn = drawBankPassage(builtInPassageBank(), base, &store);
        ASSERT_TRUE(drawn.has_value());
        const Preset& p = drawn->preset;
        // A bank passage shorter than the board's is extended with following passages until the
        // word count matches the base preset's.
        EXPECT_EQ(passageWordCount(p.passage), passageWordCount(base.passage));
        const BankPassage* first = builtInPassageBank().find(drawn->draw.passageId);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(p.passage.startsWith(first->text.left(first->text.size() - 1)));

        const QStringList all = sentences(p.passage);
        // Equal set and list sizes mean no sentence appears twice, so the extension never repeats
        // a passage.
        EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size()) << "a sentence repeats";

        // Marks tests still hold exactly their word limit, and Kruti Dev shows the same text.
        EXPECT_TRUE(completePreset(p).preset.has_value());
        for (const InputSystem& system : p.inputSystems) {
            // Only systems with their own legacy passage are checked. Each must keep the base word
            // count and, converted back, begin with the same 40 characters as the Unicode passage.
            if (!system.passageOverride)
                continue;
            const auto baseSystem = std::find_if(base.inputSystems.begin(), base.inputSystems.end(),
                                                 [&](const InputSystem& s) { return s.id == system.id; });
            ASSERT_NE(baseSystem, base.inputSystems.end());
            EXPECT_EQ(passageWordCount(*system.passageOverride), passageWordCount(*baseSystem->passageOverride));
            EXPECT_EQ(krutiDevToUnicode(*system.passageOverride).left(40), p.passage.left(40));
        }
    }
}

TEST(PassageChoice, ContinuedPassageNeverRepeatsAPassage)
{
    PassageBank bank;
    ASSERT_TRUE(bank.addFile(R"({"language":"English","kind":"typing","passages":[
        {"id":"a","title":"A","text":"one two three."},
        {"id":"b","title":"B","text":"four five."}]})",
                             "tiny.json")
                    .isEmpty());
    const auto order = bank.list("English", "typing");
    // With order [a "one two three.", b "four five."], starting at 1 with 4 words: b gives two
    // words, then a gives "one two". Fifty words uses each passage once and stops short, and zero
    // words gives an empty string.
    EXPECT_EQ(continuedPassage(order, 1, 4), "four five. one two");
    EXPECT_EQ(continuedPassage(order, 0, 50), "one two three. four five.");  // all there is, once
    EXPECT_EQ(continuedPassage(order, 0, 0), "");
    // nextPassageIndex returns the index after the named passage, wrapping from the last back to
    // 0. An unknown id also gives 0.
    EXPECT_EQ(nextPassageIndex(order, "a"), 1);
    EXPECT_EQ(nextPassageIndex(order, "b"), 0);
    EXPECT_EQ(nextPassageIndex(order, "gone"), 0);
}

TEST(PassageChoice, SampleSettingOwnAndDictationTestsKeepTheirPassages)
{
    storage::SessionStore store;
    // The source defaults to the bank with or without a store, and writing an unknown value is
    // refused.
    EXPECT_EQ(readPassageSource(&store), kPassageSourceBank);
    EXPECT_EQ(readPassageSource(nullptr), kPassageSourceBank);
    EXPECT_FALSE(writePassageSource(&store, "anything"));

    const Preset chsl = preset("exam-cat-ssc-chsl-english");
    // With the sample source, no draw happens and no last-passage key is written.
    ASSERT_TRUE(writePassageSource(&store, kPassageSourceSample));
    EXPECT_FALSE(drawBankPassage(builtInPassageBank(), chsl, &store).has_value());
    EXPECT_FALSE(store.getItem(kLastPassageKeyPrefix + chsl.id).has_value());

    ASSERT_TRUE(writePassageSource(&store, kPassageSourceBank));
    Preset own = chsl;
    // A preset id that is not a catalogue board, and a stenography preset, also get no bank
    // passage.
    own.id = "own-1234";
    EXPECT_FALSE(drawBankPassage(builtInPassageBank(), own, &store).has_value());
    Preset dictation = chsl;
    dictation.category = TestCategory::Stenography;
    EXPECT_FALSE(drawBankPassage(builtInPassageBank(), dictation, &store).has_value());
}

TEST(PassageChoice, HarderBoardsTakeTheHigherLevelsAndTheLineNamesThePassage)
{
    const Preset rhc = preset("exam-cat-rajasthan-high-court-ldc-english");  // 40 WPM
    for (const BankPassage* p : passageOrder(builtInPassageBank(), rhc))
        EXPECT_GE(p->level, 2) << p->id.toStdString();
    // A board without a level limit orders the whole English typing list.
    EXPECT_EQ(passageOrder(builtInPassageBank(), preset("exam-cat-ssc-chsl-english")).size(),
              builtInPassageBank().list("English", "typing").size());

    // drawLine builds "Passage N of M · Topic"; the brace fields follow the struct's order: id,
    // title, topic, number, of.
    EXPECT_EQ(drawLine({"en-typing-17", "T", "Economy", 17, 40}), QStringLiteral("Passage 17 of 40 · Economy"));
    const auto order = passageOrder(builtInPassageBank(), preset("exam-cat-ssc-chsl-hindi"));
    const DrawnPreset drawn = presetWithBankPassage(builtInPassageBank(), preset("exam-cat-ssc-chsl-hindi"), order, 0);
    const BankPassage* first = builtInPassageBank().find(drawn.draw.passageId);
    ASSERT_NE(first, nullptr);
    // The number is the third '-'-separated part of the id, so "en-typing-05" gives "05", which is
    // 5.
    EXPECT_EQ(drawn.draw.number, first->id.section('-', 2).toInt());
    EXPECT_EQ(drawn.draw.of, builtInPassageBank().list("Hindi", "typing").size());
    EXPECT_EQ(drawn.draw.topic, first->topic);
}

TEST(PassageChoice, APassageChosenByIdIsRecordedAndAnotherPassageMovesOn)
{
    storage::SessionStore store;
    const Preset chsl = preset("exam-cat-ssc-chsl-english");
    // chooseBankPassage builds the named passage and stores it as the board's last passage.
    const std::optional<DrawnPreset> chosen = chooseBankPassage(builtInPassageBank(), chsl, "en-typing-05", &store);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->draw.number, 5);
    EXPECT_EQ(store.getItem(kLastPassageKeyPrefix + chsl.id), QStringLiteral("en-typing-05"));

    // followingPassageId names the passage the board's next draw will take.
    const QString following = followingPassageId(builtInPassageBank(), chsl, "en-typing-05");
    EXPECT_FALSE(following.isEmpty());
    EXPECT_NE(following, QStringLiteral("en-typing-05"));
    const std::optional<DrawnPreset> drawn = drawBankPassage(builtInPassageBank(), chsl, &store);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->draw.passageId, following) << "the next test takes the passage Another passage offers";

    // A Hindi id for an English board is refused, and so is an unknown id.
    EXPECT_FALSE(chooseBankPassage(builtInPassageBank(), chsl, "hi-typing-05", &store).has_value());
    EXPECT_FALSE(chooseBankPassage(builtInPassageBank(), chsl, "no-such", &store).has_value());
}
