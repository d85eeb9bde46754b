#include "steno/stenoinstructions.h"

namespace lekhora::steno {

QStringList boardInstructions(const StenoBoard& board, const QString& language)
{
    const QString lang = language.compare(QLatin1String("hindi"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Hindi")
                                                                                             : QStringLiteral("English");
    QStringList lines;
    lines << QStringLiteral("This is an independent practice simulation for the ") + board.fullName
                 + QStringLiteral(" stenography test, created by Vidhara. It is not affiliated with, endorsed by, or an "
                                  "official product of the concerned recruitment or examination authority.");
    lines << QStringLiteral("Target pattern: ") + QString::number(dictationSpeed(board, lang))
                 + QStringLiteral(" WPM dictation in ") + lang + QStringLiteral(", ") + QString::number(board.accuracy)
                 + QStringLiteral("% minimum accuracy.");
    lines << (board.patternSourced
                  ? QStringLiteral("These figures are based on published exam-pattern research for this post. Government "
                                   "exam patterns change between recruitment cycles — always cross-check against the "
                                   "current official notification before your real exam.")
                  : QStringLiteral("No confirmed official pattern was found for this exact post; the figures above are a "
                                   "reasoned baseline from the closest comparable exam family, not a verified official "
                                   "pattern. Please tell us the real pattern if you have the official notification, and "
                                   "we will update it."));
    lines << board.patternNotes;
    lines << QStringLiteral("This simulation currently practises transcription speed and accuracy from a printed passage in ")
                 + lang
                 + QStringLiteral(". Audio dictation delivery is not yet configured for this category — an administrator "
                                  "can attach a real dictation recording from the admin test manager.");
    lines << QStringLiteral("The timer starts on your first keystroke, not when the page loads.");
    lines << QStringLiteral("Full-screen mode is available from the toolbar for a distraction-free, exam-like "
                            "environment, with a dedicated button to exit full screen.");
    return lines;
}

} // namespace lekhora::steno
