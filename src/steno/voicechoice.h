#pragma once

// The student's choice of speech voice per dictation language: the installed voices of the
// language, how each is named in the list ("English (Great Britain) · female"), and the choice
// remembered in the preference store (key "lekhora-dictation-voices": {"en": {"engine", "name"},
// "hi": {…}}). A remembered voice that is no longer installed falls back to the first voice of
// the language.

#include "steno/speechengine.h"

#include <QList>
#include <QString>

#include <optional>

namespace lekhora::storage {
class KeyValueStore;
}

namespace lekhora::steno {

inline const QString kDictationVoicesKey = QStringLiteral("lekhora-dictation-voices");

// The voices whose language tag begins with the code ("en", "hi"), in the platform's order.
QList<SpeechVoice> voicesForLanguage(const QList<SpeechVoice>& voices, const QString& languageCode);
// The name shown in the voice list: the voice's name, its gender when known, and its engine when
// two engines offer voices of the same name.
QString voiceLabel(const SpeechVoice& voice, const QList<SpeechVoice>& sameLanguage);

std::optional<SpeechVoice> rememberedVoice(storage::KeyValueStore& store, const QString& languageCode,
                                           const QList<SpeechVoice>& voices);
bool rememberVoice(storage::KeyValueStore& store, const QString& languageCode, const SpeechVoice& voice);

// The remembered voice when it is installed, else the first of the language.
std::optional<SpeechVoice> preferredVoice(storage::KeyValueStore* store, const QString& languageCode,
                                          const QList<SpeechVoice>& voices);

// The short sentence the "Test voice" button speaks.
QString voiceSampleText(const QString& languageCode);

} // namespace lekhora::steno
