#include "steno/stenoinstructions.h"

#include "typing/boardinstructions.h"
#include "typing/language.h"

namespace lekhora::steno {

QStringList boardInstructions(const StenoBoard& board, const QString& language)
{
    const QString lang = typing::canonicalLanguage(language);
    QStringList lines;
    lines << typing::simulationNotice(board.fullName, QStringLiteral("stenography"));
    lines << QStringLiteral("Target pattern: ") + QString::number(dictationSpeed(board, lang))
                 + QStringLiteral(" WPM dictation in ") + lang + QStringLiteral(", ") + QString::number(board.accuracy)
                 + QStringLiteral("% minimum accuracy.");
    lines << typing::patternSourceNote(board.patternSourced);
    lines << board.patternNotes;
    lines << QStringLiteral("This simulation currently practises transcription speed and accuracy from a printed passage in ")
                 + lang
                 + QStringLiteral(". Audio dictation delivery is not yet configured for this category — an administrator "
                                  "can attach a real dictation recording from the admin test manager.");
    lines << typing::examRoomNotes();
    return lines;
}

} // namespace lekhora::steno
