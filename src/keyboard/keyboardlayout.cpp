/*
 * Builds the two on-screen keyboards as five rows of key records and answers lookups on them. The
 * helpers build the number, top, bottom and space rows the same way for both layouts; only the
 * home row's fingers and resting keys differ. keyboardLayout builds each layout once and hands out
 * pointers to it. findKey maps a typed character to the key and Shift state that produce it, and
 * fingerColour gives each finger the colour the views tint keys with.
 */
#include "keyboard/keyboardlayout.h"

#include "shell/palette.h"

namespace lekhora::keyboard {
namespace {

// A character key's `key` and `normal` are the same one-character string. That length is what
// makes it a character key, and it lets findKey report `key` as the unshifted character.
KeyRecord charKey(QChar normal, QChar shifted, const QString& fingerName, bool home = false)
{
    return {QString(normal), QString(normal), QString(shifted), fingerName, 1.0, home};
}

KeyRecord namedKey(const QString& name, const QString& fingerName, double width)
{
    // Only Space produces a character, the same with or without Shift; the other named keys
    // produce nothing. Its name is five characters long, so it is not a character key, and findKey
    // has to treat it apart.
    const QString produced = name == QLatin1String("Space") ? QStringLiteral(" ") : QString();
    return {name, produced, produced, fingerName, width, false};
}

// Rows of characters with their shifted forms and fingers, laid out left to right.
KeyboardRow charRow(const char* normals, const char* shifted, const std::vector<QString>& fingers)
{
    KeyboardRow row;
    // `shifted` must be at least as long as `normals`, and `fingers` must hold one name per
    // character, since both are read at the same position without a check.
    for (int i = 0; normals[i]; ++i)
        row.push_back(charKey(QLatin1Char(normals[i]), QLatin1Char(shifted[i]), fingers[static_cast<size_t>(i)]));
    return row;
}

KeyboardRows numberTopBottomSpace(KeyboardRow homeRow)
{
    using namespace finger;
    KeyboardRows rows;

    // Every full row adds up to fifteen units. Here it is 13 keys plus a 2-wide Backspace; the top
    // row is 1.5 + 12 + 1.5, the home row 1.75 + 11 + 2.25 and the bottom row 2.25 + 10 + 2.75.
    // The views split their width by that count.
    KeyboardRow r1 = charRow("`1234567890-=", "~!@#$%^&*()_+",
                             {leftPinky, leftPinky, leftRing, leftMiddle, leftIndex, leftIndex, rightIndex,
                              rightIndex, rightMiddle, rightRing, rightPinky, rightPinky, rightPinky});
    r1.push_back(namedKey(QStringLiteral("Backspace"), rightPinky, 2.0));
    rows.push_back(std::move(r1));

    KeyboardRow r2{namedKey(QStringLiteral("Tab"), leftPinky, 1.5)};
    for (KeyRecord& k : charRow("qwertyuiop[]\\", "QWERTYUIOP{}|",
                                {leftPinky, leftRing, leftMiddle, leftIndex, leftIndex, rightIndex, rightIndex,
                                 rightMiddle, rightRing, rightPinky, rightPinky, rightPinky, rightPinky}))
        r2.push_back(std::move(k));
    // Widens the last key of the top row, the backslash, so the row closes at fifteen units.
    r2.back().width = 1.5;
    rows.push_back(std::move(r2));

    rows.push_back(std::move(homeRow));

    KeyboardRow r4{namedKey(QStringLiteral("Shift"), leftPinky, 2.25)};
    for (KeyRecord& k : charRow("zxcvbnm,./", "ZXCVBNM<>?",
                                {leftPinky, leftRing, leftMiddle, leftIndex, leftIndex, rightIndex, rightIndex,
                                 rightMiddle, rightRing, rightPinky}))
        r4.push_back(std::move(k));
    // The trailing space keeps the right Shift's record apart from the left one's, while both trim
    // to "Shift".
    r4.push_back(namedKey(QStringLiteral("Shift "), rightPinky, 2.75));
    rows.push_back(std::move(r4));

    // The 11-unit space bar is the only key of its row, so the views centre it.
    rows.push_back({namedKey(QStringLiteral("Space"), thumb, 11.0)});
    return rows;
}

KeyboardRow homeRow(const std::vector<QString>& fingers, const QString& homeKeys)
{
    using namespace finger;
    KeyboardRow row{namedKey(QStringLiteral("Caps"), leftPinky, 1.75)};
    for (KeyRecord& k : charRow("asdfghjkl;'", "ASDFGHJKL:\"", fingers)) {
        // Marks a key as a resting position when its character appears in `homeKeys`. On QWERTY,
        // "asdfjkl;" marks eight keys and leaves g, h and the apostrophe unmarked.
        k.home = homeKeys.contains(k.key);
        row.push_back(std::move(k));
    }
    row.push_back(namedKey(QStringLiteral("Enter"), rightPinky, 2.25));
    return row;
}

KeyboardRows makeQwerty()
{
    using namespace finger;
    return numberTopBottomSpace(homeRow({leftPinky, leftRing, leftMiddle, leftIndex, leftIndex, rightIndex,
                                         rightIndex, rightMiddle, rightRing, rightPinky, rightPinky},
                                        QStringLiteral("asdfjkl;")));
}

// On the Remington layout the left hand rests one key further right.
KeyboardRows makeKrutiDev()
{
    using namespace finger;
    return numberTopBottomSpace(homeRow({leftPinky, leftPinky, leftRing, leftMiddle, leftIndex, leftIndex,
                                         rightIndex, rightMiddle, rightRing, rightPinky, rightPinky},
                                        QStringLiteral("sdfgjkl;")));
}

} // namespace

const KeyboardRows* keyboardLayout(const QString& inputSystemId)
{
    // Function-local statics are built on the first call only, so the returned pointers, and
    // pointers to their records, stay valid for the rest of the run.
    static const KeyboardRows qwerty = makeQwerty();
    static const KeyboardRows krutiDev = makeKrutiDev();
    if (inputSystemId == englishQwerty)
        return &qwerty;
    if (inputSystemId == hindiKrutiDev)
        return &krutiDev;
    return nullptr;
}

std::optional<KeyMatch> findKey(const KeyboardRows& rows, const QString& character)
{
    // Space is matched by hand because the space bar is a named key, and the loop below skips
    // every key that is not a character key.
    if (character == QLatin1String(" "))
        return KeyMatch{QStringLiteral("Space"), false, finger::thumb};
    if (character.isEmpty())
        return std::nullopt;
    for (const KeyboardRow& row : rows)
        for (const KeyRecord& k : row) {
            if (!k.isCharacterKey())
                continue;
            // The unshifted form is tried before the shifted one, and the first matching key in
            // row order wins.
            if (k.normal == character)
                return KeyMatch{k.key, false, k.finger};
            if (k.shift == character)
                return KeyMatch{k.key, true, k.finger};
        }
    return std::nullopt;
}

QString fingerColour(const QString& fingerName)
{
    using namespace finger;
    if (fingerName == leftPinky || fingerName == rightPinky)
        return QString::fromLatin1(shell::palette::kPink400);
    if (fingerName == leftRing)
        return QString::fromLatin1(shell::palette::kPurple400);
    if (fingerName == leftMiddle)
        return QString::fromLatin1(shell::palette::kGreen400);
    if (fingerName == leftIndex)
        return QString::fromLatin1(shell::palette::kOrange400);
    if (fingerName == rightIndex)
        return QString::fromLatin1(shell::palette::kYellow400);
    if (fingerName == rightMiddle)
        return QString::fromLatin1(shell::palette::kTeal400);
    if (fingerName == rightRing)
        return QString::fromLatin1(shell::palette::kSky400);
    // The thumb has no case of its own and shares this grey with any unknown name.
    return QString::fromLatin1(shell::palette::kSlate400);
}

} // namespace lekhora::keyboard
