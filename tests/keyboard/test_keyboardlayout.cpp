/*
 * Checks the key tables behind the on-screen keyboard. Only "english-qwerty" and
 * "hindi-krutidev-010" are shown to have a layout, and the QWERTY rows have the expected key
 * counts, widths and shifted characters. Each key has its finger and home-key flag, findKey finds
 * the key and Shift for a character, and fingerColour gives a colour per finger. keyNamed walks
 * all rows and returns the first record whose key name matches.
 */
#include "keyboard/keyboardlayout.h"

#include <gtest/gtest.h>

using namespace lekhora::keyboard;

namespace {

// Returns a pointer into rows, valid only while rows lives, or nullptr when no key has that name.
const KeyRecord* keyNamed(const KeyboardRows& rows, const QString& key)
{
    for (const KeyboardRow& row : rows)
        for (const KeyRecord& k : row)
            if (k.key == key)
                return &k;
    return nullptr;
}

} // namespace

TEST(KeyboardLayout, OnlyTheTwoTypingSystemsHaveALayout)
{
    EXPECT_NE(keyboardLayout(QStringLiteral("english-qwerty")), nullptr);
    EXPECT_NE(keyboardLayout(QStringLiteral("hindi-krutidev-010")), nullptr);
    // Another system name, and an empty name, give nullptr.
    EXPECT_EQ(keyboardLayout(QStringLiteral("hindi-unicode-inscript")), nullptr);
    EXPECT_EQ(keyboardLayout({}), nullptr);
}

TEST(KeyboardLayout, QwertyRowsWidthsAndShiftedCharacters)
{
    const KeyboardRows& rows = *keyboardLayout(englishQwerty);
    ASSERT_EQ(rows.size(), 5u);
    // Rows from the top hold 14, 14, 13 and 12 keys, then a row holding only the space bar.
    const std::vector<size_t> counts = {14, 14, 13, 12, 1};
    double widths[5] = {};
    for (size_t r = 0; r < rows.size(); ++r) {
        // The row index goes into the failure message, so a wrong count names its row.
        EXPECT_EQ(rows[r].size(), counts[r]) << "row " << r;
        for (const KeyRecord& k : rows[r])
            widths[r] += k.width;
    }
    // The US layout's rows all span fifteen key widths, the space bar eleven.
    EXPECT_DOUBLE_EQ(widths[0], 15.0);
    EXPECT_DOUBLE_EQ(widths[1], 15.0);
    EXPECT_DOUBLE_EQ(widths[2], 15.0);
    EXPECT_DOUBLE_EQ(widths[3], 15.0);
    EXPECT_DOUBLE_EQ(widths[4], 11.0);

    EXPECT_EQ(rows[0].front().key, QStringLiteral("`"));
    EXPECT_EQ(rows[0].front().shift, QStringLiteral("~"));
    EXPECT_EQ(keyNamed(rows, QStringLiteral("'"))->shift, QStringLiteral("\""));
    EXPECT_EQ(keyNamed(rows, QStringLiteral("\\"))->shift, QStringLiteral("|"));
    EXPECT_EQ(keyNamed(rows, QStringLiteral("/"))->shift, QStringLiteral("?"));
    EXPECT_EQ(keyNamed(rows, QStringLiteral("q"))->shift, QStringLiteral("Q"));
    EXPECT_TRUE(keyNamed(rows, QStringLiteral("Shift")));
    // The two Shift keys are told apart by a trailing space in the second name, which the finger
    // cases below map to the right pinky.
    EXPECT_TRUE(keyNamed(rows, QStringLiteral("Shift ")));
    EXPECT_EQ(keyNamed(rows, QStringLiteral("Space"))->normal, QStringLiteral(" "));
    // Enter's normal text is empty, unlike Space's single blank.
    EXPECT_TRUE(keyNamed(rows, QStringLiteral("Enter"))->normal.isEmpty());
}

TEST(KeyboardLayout, FingersAndHomeKeys)
{
    struct Case {
        const char* layout;
        const char* key;
        // Refers to one of the finger:: constants rather than copying it.
        const QString& finger;
        bool home;
    };
    const Case cases[] = {
        {"english-qwerty", "a", finger::leftPinky, true},
        {"english-qwerty", "s", finger::leftRing, true},
        {"english-qwerty", "f", finger::leftIndex, true},
        {"english-qwerty", "g", finger::leftIndex, false},
        {"english-qwerty", "j", finger::rightIndex, true},
        {"english-qwerty", ";", finger::rightPinky, true},
        {"english-qwerty", "5", finger::leftIndex, false},
        {"english-qwerty", "6", finger::rightIndex, false},
        {"english-qwerty", "b", finger::leftIndex, false},
        {"english-qwerty", "=", finger::rightPinky, false},
        {"english-qwerty", "Space", finger::thumb, false},
        {"english-qwerty", "Shift", finger::leftPinky, false},
        {"english-qwerty", "Shift ", finger::rightPinky, false},
        // The Remington layout rests the left hand one key further right.
        {"hindi-krutidev-010", "a", finger::leftPinky, false},
        {"hindi-krutidev-010", "s", finger::leftPinky, true},
        {"hindi-krutidev-010", "d", finger::leftRing, true},
        {"hindi-krutidev-010", "f", finger::leftMiddle, true},
        {"hindi-krutidev-010", "g", finger::leftIndex, true},
        {"hindi-krutidev-010", "h", finger::leftIndex, false},
        {"hindi-krutidev-010", "j", finger::rightIndex, true},
        {"hindi-krutidev-010", "'", finger::rightPinky, false},
        {"hindi-krutidev-010", "w", finger::leftRing, false},
        {"hindi-krutidev-010", "c", finger::leftMiddle, false},
    };
    for (const Case& c : cases) {
        // keyboardLayout is dereferenced without a check, so every layout named in the table must
        // be one that has rows.
        const KeyRecord* k = keyNamed(*keyboardLayout(QString::fromLatin1(c.layout)), QString::fromLatin1(c.key));
        ASSERT_NE(k, nullptr) << c.key;
        EXPECT_EQ(k->finger, c.finger) << c.layout << " " << c.key;
        EXPECT_EQ(k->home, c.home) << c.layout << " " << c.key;
    }
}

TEST(FindKey, GivesTheKeyAndWhetherShiftIsNeeded)
{
    const KeyboardRows& qwerty = *keyboardLayout(englishQwerty);
    struct Case {
        QString character;
        const char* key; // nullptr: no key lights
        bool shift;
    };
    const Case cases[] = {
        {QStringLiteral("a"), "a", false},
        {QStringLiteral("A"), "a", true},
        {QStringLiteral(" "), "Space", false},
        {QStringLiteral("?"), "/", true},
        {QStringLiteral(":"), ";", true},
        {QStringLiteral("\""), "'", true},
        {QStringLiteral("~"), "`", true},
        {QStringLiteral("\n"), nullptr, false},
        {QStringLiteral("é"), nullptr, false},
        {QStringLiteral("क"), nullptr, false},
        {{}, nullptr, false},
    };
    // A newline finds no key even though Enter exists, and é, a Devanagari letter or an empty
    // string give no match either.
    for (const Case& c : cases) {
        const std::optional<KeyMatch> m = findKey(qwerty, c.character);
        if (!c.key) {
            EXPECT_FALSE(m.has_value()) << c.character.toStdString();
            continue;
        }
        ASSERT_TRUE(m.has_value()) << c.character.toStdString();
        EXPECT_EQ(m->key, QString::fromLatin1(c.key));
        EXPECT_EQ(m->shift, c.shift) << c.character.toStdString();
    }
}

TEST(FindKey, KrutiDevKeysAreTheSameCharactersWithOtherFingers)
{
    const KeyboardRows& kd = *keyboardLayout(hindiKrutiDev);
    // This table holds plain Latin characters as QWERTY does, so findKey on "d" finds the d key,
    // with the finger this layout gives it.
    const std::optional<KeyMatch> d = findKey(kd, QStringLiteral("d")); // क
    ASSERT_TRUE(d);
    EXPECT_EQ(d->finger, finger::leftRing);
    const std::optional<KeyMatch> shiftS = findKey(kd, QStringLiteral("S")); // ै
    ASSERT_TRUE(shiftS);
    // Shifted S is found on the s key with Shift, as on QWERTY.
    EXPECT_EQ(shiftS->key, QStringLiteral("s"));
    EXPECT_TRUE(shiftS->shift);
    // Latin-1 signs of the legacy encoding are typed with Alt codes, not a key.
    EXPECT_FALSE(findKey(kd, QStringLiteral("\u00d8")));
    EXPECT_FALSE(findKey(kd, QStringLiteral("\u00a1")));
}

TEST(FingerColour, EachFingerHasItsColour)
{
    // leftPinky and rightPinky share a colour, as the first and eighth checks show.
    EXPECT_EQ(fingerColour(finger::leftPinky), QStringLiteral("#f472b6"));
    EXPECT_EQ(fingerColour(finger::leftRing), QStringLiteral("#c084fc"));
    EXPECT_EQ(fingerColour(finger::leftMiddle), QStringLiteral("#4ade80"));
    EXPECT_EQ(fingerColour(finger::leftIndex), QStringLiteral("#fb923c"));
    EXPECT_EQ(fingerColour(finger::rightIndex), QStringLiteral("#facc15"));
    EXPECT_EQ(fingerColour(finger::rightMiddle), QStringLiteral("#2dd4bf"));
    EXPECT_EQ(fingerColour(finger::rightRing), QStringLiteral("#38bdf8"));
    EXPECT_EQ(fingerColour(finger::rightPinky), QStringLiteral("#f472b6"));
    EXPECT_EQ(fingerColour(finger::thumb), QStringLiteral("#94a3b8"));
}
