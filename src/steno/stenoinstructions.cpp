/*
 * Assembles the board page's instruction lines for one language from the board record and the
 * shared typing notes, in a fixed order.
 */
#include "steno/stenoinstructions.h"

#include "typing/boardinstructions.h"
#include "typing/language.h"

namespace lekhora::steno {

QStringList boardInstructions(const StenoBoard& board, const QString& language)
{
    // The language is put in canonical form first, so the lines name it in that form and the speed
    // is looked up with it.
    const QString lang = typing::canonicalLanguage(language);
    QStringList lines;
    lines << typing::simulationNotice(board.fullName, QStringLiteral("stenography"));
    lines << QStringLiteral("Target pattern: ") + QString::number(dictationSpeed(board, lang))
                 + QStringLiteral(" WPM dictation in ") + lang + QStringLiteral(", ") + QString::number(board.accuracy)
                 + QStringLiteral("% minimum accuracy.");
    lines << typing::patternSourceNote(board.patternSourced);
    // The board's own notes are appended whole, each as its own line, between the source note and
    // the delivery lines.
    lines << board.patternNotes;
    lines << QStringLiteral("Listen & Type dictates the ") + lang
                 + QStringLiteral(" passage — from your own recording of it when you have made one, otherwise in this "
                                  "computer's voice — and you transcribe it from memory. Read & Type practises "
                                  "transcription speed and accuracy from the passage shown on screen.");
    lines << QStringLiteral("In Listen & Type the clock starts after the dictation, when the 3-second countdown ends; "
                            "in Read & Type it starts when you press Start Test.");
    lines << typing::fullScreenNote();
    return lines;
}

} // namespace lekhora::steno
