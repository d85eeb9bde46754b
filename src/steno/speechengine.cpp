/*
 * Maps a dictation language to a speech code and picks the first installed voice whose tag starts
 * with it, ignoring case.
 */
#include "steno/speechengine.h"

namespace lekhora::steno {

QString speechLanguageCode(const QString& language)
{
    return language.compare(QLatin1String("hindi"), Qt::CaseInsensitive) == 0 ? QStringLiteral("hi")
                                                                              : QStringLiteral("en");
}

std::optional<SpeechVoice> chooseVoice(const QList<SpeechVoice>& voices, const QString& languageCode)
{
    const QString code = languageCode.toLower();
    // An empty code matches no voice, so the result is nothing.
    for (const SpeechVoice& v : voices)
        if (!code.isEmpty() && v.languageTag.toLower().startsWith(code))
            return v;
    return std::nullopt;
}

} // namespace lekhora::steno
