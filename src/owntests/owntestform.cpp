/*
 * Turns the own-test form's texts into numbers, checks the form in a fixed order, and builds the
 * TestRecord and its id. minutesFromText and speedFromText share numberFromText. buildOwnTest
 * expects a form that validateOwnTest accepted.
 */
#include "owntests/owntestform.h"

#include "typing/wordtoken.h"

#include <QLocale>
#include <QRandomGenerator>

#include <cmath>

namespace lekhora::owntests {

namespace {

std::optional<double> numberFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    // The C locale is used so the decimal point is '.' whatever the user's locale; infinities and
    // NaN are refused.
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

OwnTestKind ownTestKindFromQuery(const QString& kind)
{
    return kind == QLatin1String("steno") ? OwnTestKind::Steno : OwnTestKind::Typing;
}

bool isOfKind(const TestRecord& test, OwnTestKind kind)
{
    return (test.mode == kModeSteno) == (kind == OwnTestKind::Steno);
}

std::optional<long long> minutesFromText(const QString& text)
{
    const std::optional<double> value = numberFromText(text);
    // The 1e12 bound keeps the value well inside long long before the cast. Rounding is half up,
    // so "2.5" gives 3 and "-2.5" gives -2.
    if (!value || std::fabs(*value) > 1e12)
        return std::nullopt;
    return static_cast<long long>(std::floor(*value + 0.5));
}

std::optional<double> speedFromText(const QString& text)
{
    const std::optional<double> value = numberFromText(text);
    return value ? sanitisedSpeed(*value) : std::nullopt;
}

QString validateOwnTest(const OwnTestForm& form)
{
    if (form.name.trimmed().isEmpty())
        return kNameMissingMessage;
    const QString passage = form.passage.trimmed();
    if (typing::countWords(passage) < kMinPassageWords)
        return kPassageTooShortMessage;
    // The length limit is checked on the trimmed passage, the same text buildOwnTest stores.
    if (passage.size() > kMaxPassageCharacters)
        return kPassageTooLongMessage;
    const std::optional<long long> minutes = minutesFromText(form.minutes);
    if (!minutes || *minutes < kMinMinutes || *minutes > kMaxMinutes)
        return kTimeOutOfRangeMessage;
    if (form.audioBytes && *form.audioBytes > kMaxAudioBytes)
        return kAudioTooBigMessage;
    return {};
}

QString newOwnTestId(qint64 nowMilliseconds, QRandomGenerator& random)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Example: 1000 ms gives "own:rs", followed by four random base-36 characters.
    QString id = QStringLiteral("own:") + QString::number(nowMilliseconds, 36);
    for (int i = 0; i < 4; ++i)
        id += QLatin1Char(digits[random.bounded(36)]);
    return id;
}

TestRecord buildOwnTest(const OwnTestForm& form, OwnTestKind kind, const QString& id)
{
    TestRecord t;
    t.id = id;
    t.title = form.name.trimmed().left(kMaxNameLength);
    t.language = form.language == kHindi ? kHindi : kEnglish;
    t.mode = kind == OwnTestKind::Steno ? kModeSteno : kModePractice;
    t.board.reset();
    // Example: minutes "2.6" rounds to 3 and gives 180 seconds; a text that is not a number falls
    // back to the default duration.
    t.durationSeconds = int(minutesFromText(form.minutes).value_or(kDefaultDurationSeconds / 60) * 60);
    t.wpm = speedFromText(form.speed);
    t.accuracy.reset();
    t.backspace = QStringLiteral("full");
    // Hindi stays in Unicode only when Unicode was chosen, and any other Hindi encoding becomes
    // Kruti Dev; English is always Unicode.
    t.encoding = t.language == kHindi && form.encoding == kEncodingUnicode ? kEncodingUnicode
                 : t.language == kHindi                                      ? kEncodingKrutiDev
                                                                             : kEncodingUnicode;
    t.passage = form.passage.trimmed();
    t.hasAudio = form.audioBytes.has_value();
    return t;
}

} // namespace lekhora::owntests
