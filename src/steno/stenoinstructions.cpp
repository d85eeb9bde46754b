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
    lines << QStringLiteral("Listen & Type dictates the ") + lang
                 + QStringLiteral(" passage — from your own recording of it when you have made one, otherwise in this "
                                  "computer's voice — and you transcribe it from memory. Read & Type practises "
                                  "transcription speed and accuracy from the passage shown on screen.");
    lines << QStringLiteral("In Listen & Type the clock starts after the dictation, when the 3-second countdown ends; "
                            "in Read & Type it starts when you press Start Test.");
    lines << QStringLiteral("Full-screen mode is available from the toolbar for a distraction-free, exam-like "
                            "environment, with a dedicated button to exit full screen.");
    return lines;
}

} // namespace lekhora::steno
