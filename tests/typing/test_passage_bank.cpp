// The passage bank's content: enough passages of the right lengths per language and kind, every
// Hindi passage drawable in Kruti Dev 010, English typeable on a plain keyboard, and no sentence
// written twice anywhere in the bank.

#include "typing/krutidev.h"
#include "typing/passagebank.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace lekhora::typing;

namespace {

// One language and kind of the bank, with its limits: at least atLeast passages, each with a word
// count from minWords to maxWords inclusive.
struct Shelf {
    const char* language;
    const char* kind;
    int atLeast;
    int minWords;
    int maxWords;
};

const Shelf kShelves[] = {
    {"English", "typing", 40, 300, 500},
    {"Hindi", "typing", 40, 300, 500},
    {"English", "steno", 20, 150, 400},
    {"Hindi", "steno", 20, 150, 400},
};

// The only topics a bank passage may carry; every typing shelf must use all eight.
const QSet<QString> kTopics = {"Governance", "Economy", "Environment", "Health", "Education",
                               "Law", "Official letter", "News report"};

// Sentences of a passage, lower-cased with spaces collapsed; fragments under four words (an
// abbreviation's tail, a salutation) are left out.
QStringList sentencesOf(const QString& text)
{
    // The text is split at white space that follows ., ?, ! or the danda U+0964, and the
    // lookbehind keeps the mark inside its sentence.
    static const QRegularExpression end(QStringLiteral("(?<=[.?!\\x{0964}])\\s+"));
    QStringList out;
    for (const QString& s : text.split(end, Qt::SkipEmptyParts)) {
        const QString norm = s.toLower().simplified();
        // At least three spaces after simplified() means four or more words. "Dear Sir," has one
        // space and is dropped; "the court heard it." has three and is kept.
        if (norm.count(QLatin1Char(' ')) >= 3)
            out.append(norm);
    }
    return out;
}

} // namespace

TEST(PassageBankContent, EveryShelfHasEnoughPassagesOfTheRightLength)
{
    const PassageBank& bank = builtInPassageBank();
    for (const Shelf& shelf : kShelves) {
        SCOPED_TRACE(std::string(shelf.language) + " " + shelf.kind);
        // list matches on language and kind and returns pointers into the bank.
        const auto list = bank.list(shelf.language, shelf.kind);
        EXPECT_GE(list.size(), shelf.atLeast);
        QSet<int> levels;
        QSet<QString> topics;
        for (const BankPassage* p : list) {
            SCOPED_TRACE(p->id.toStdString());
            EXPECT_GE(p->words, shelf.minWords);
            EXPECT_LE(p->words, shelf.maxWords);
            EXPECT_TRUE(kTopics.contains(p->topic)) << p->topic.toStdString();
            EXPECT_FALSE(p->title.isEmpty());
            EXPECT_EQ(p->language, QString::fromLatin1(shelf.language));
            levels.insert(p->level);
            topics.insert(p->topic);
            // Only steno passages carry a dictation speed, a multiple of ten from 60 to 120.
            if (QLatin1String(shelf.kind) == QLatin1String("steno")) {
                EXPECT_GE(p->wpm, 60);
                EXPECT_LE(p->wpm, 120);
                EXPECT_EQ(p->wpm % 10, 0);
            }
        }
        // Every shelf must offer three distinct levels.
        EXPECT_EQ(levels.size(), 3) << "all three levels present";
        if (QLatin1String(shelf.kind) == QLatin1String("typing")) {
            EXPECT_EQ(topics.size(), kTopics.size()) << "every topic present";
        }
    }
}

TEST(PassageBankContent, EnglishIsPlainKeyboardTextAndHindiConvertsToKrutiDev)
{
    for (const BankPassage& p : builtInPassageBank().all()) {
        SCOPED_TRACE(p.id.toStdString());
        // Stored text must already be in NFC.
        EXPECT_EQ(p.text, p.text.normalized(QString::NormalizationForm_C));
        if (p.language == QLatin1String("English")) {
            // ASSERT stops at the first off-keyboard character, so one bad passage gives one
            // failure rather than one per character.
            for (QChar c : p.text)
                ASSERT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F) << "not on the keyboard: U+"
                                                                        << std::hex << int(c.unicode());
        } else {
            int devanagari = 0;
            for (QChar c : p.text) {
                // Hindi text may mix Devanagari with ASCII such as digits, punctuation and spaces,
                // but nothing else. Devanagari must make up more than half of it.
                if (c.unicode() >= 0x0900 && c.unicode() <= 0x097F)
                    ++devanagari;
                else
                    ASSERT_TRUE(c.unicode() < 0x7F) << "unexpected sign U+" << std::hex << int(c.unicode());
            }
            EXPECT_GT(devanagari, p.text.size() / 2);
            const TextResult kd = unicodeToKrutiDev(p.text);
            EXPECT_TRUE(kd.ok()) << kd.error.toStdString();
            // The bank's word count must equal the number of space-separated fields of the Kruti
            // Dev text, so conversion keeps word boundaries and single spaces.
            EXPECT_EQ(kd.text.split(QLatin1Char(' ')).size(), p.words);
        }
    }
}

TEST(PassageBankContent, NoSentenceIsWrittenTwice)
{
    // The map holds each sentence already met, so the bank-wide check needs only one pass.
    QHash<QString, QString> seen;  // sentence -> id of the passage that has it
    for (const BankPassage& p : builtInPassageBank().all()) {
        for (const QString& s : sentencesOf(p.text)) {
            const auto it = seen.constFind(s);
            // The message dereferences it, which is only valid on failure; gtest evaluates
            // streamed message text only when the expectation fails.
            EXPECT_TRUE(it == seen.constEnd())
                << "\"" << s.toStdString() << "\" in " << p.id.toStdString() << " and "
                << it->toStdString();
            seen.insert(s, p.id);
        }
    }
    // The bank as a whole must hold more than a thousand distinct sentences.
    EXPECT_GT(seen.size(), 1000);
}

TEST(PassageBank, RefusesMalformedFilesAndKeepsWhatItHad)
{
    PassageBank bank;
    // The text has a double space and a newline; the loader collapses both to single spaces (see
    // the text check below) and counts 3 words.
    const QByteArray good = R"({"language":"English","kind":"typing","passages":[
        {"id":"x-1","title":"One","topic":"Law","level":2,"text":"First  words\nhere."}]})";
    EXPECT_TRUE(bank.addFile(good, "good.json").isEmpty());

    // In order: invalid JSON, no passages array, a passage without text, an id already loaded
    // (x-1), and an entry that is not an object.
    const QByteArray cases[] = {
        "{not json",
        R"({"language":"English","kind":"typing"})",
        R"({"language":"English","kind":"typing","passages":[{"id":"x-2","title":"No text"}]})",
        R"({"language":"English","kind":"typing","passages":[{"id":"x-1","title":"T","text":"again"}]})",
        R"({"language":"English","kind":"typing","passages":[7]})",
    };
    for (const QByteArray& bad : cases)
        EXPECT_FALSE(bank.addFile(bad, "bad.json").isEmpty()) << bad.toStdString();

    // Rejected files leave the bank as it was, holding only x-1.
    ASSERT_EQ(bank.all().size(), 1);
    const BankPassage* p = bank.find("x-1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text, "First words here.");
    EXPECT_EQ(p->words, 3);
    EXPECT_EQ(p->level, 2);
    EXPECT_EQ(p->language, "English");
    // list matches the language regardless of case.
    EXPECT_EQ(bank.list("english", "typing").size(), 1);
    EXPECT_TRUE(bank.list("English", "steno").isEmpty());
}
