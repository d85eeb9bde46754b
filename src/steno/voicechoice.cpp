/*
 * Selects, labels and stores dictation voices by language code. voicesForLanguage is the shared
 * filter: rememberedVoice matches a stored entry only against its result, and preferredVoice falls
 * back to its first element. rememberVoice rebuilds the JSON object stored under
 * kDictationVoicesKey, keeping the entry of the other language.
 */
#include "steno/voicechoice.h"

#include "storage/jsonvalue.h"

namespace lekhora::steno {

using nlohmann::ordered_json;

QList<SpeechVoice> voicesForLanguage(const QList<SpeechVoice>& voices, const QString& languageCode)
{
    QList<SpeechVoice> out;
    // The match is a case-insensitive prefix match, so "en" keeps "en-GB" and "EN-us". An empty
    // code returns no voices, not every voice.
    const QString code = languageCode.toLower();
    if (code.isEmpty())
        return out;
    for (const SpeechVoice& v : voices)
        if (v.languageTag.toLower().startsWith(code))
            out << v;
    return out;
}

QString voiceLabel(const SpeechVoice& voice, const QList<SpeechVoice>& sameLanguage)
{
    // For a voice named "Ava" with gender "female", the label so far is "Ava · female". A voice
    // with no name is labelled by its language tag.
    QString label = voice.name.isEmpty() ? voice.languageTag : voice.name;
    if (!voice.gender.isEmpty())
        label += QStringLiteral(" · ") + voice.gender;
    // The count includes the voice itself, so more than 1 means another listed voice shares its
    // name. In that case the engine, or the tag when the engine is empty, is appended with the
    // tag, as in "Ava · female (engine, en-GB)".
    int sameName = 0;
    for (const SpeechVoice& v : sameLanguage)
        if (v.name == voice.name)
            ++sameName;
    if (sameName > 1)
        label += QStringLiteral(" (") + (voice.engine.isEmpty() ? voice.languageTag : voice.engine)
                 + QStringLiteral(", ") + voice.languageTag + QStringLiteral(")");
    return label;
}

std::optional<SpeechVoice> rememberedVoice(storage::KeyValueStore& store, const QString& languageCode,
                                           const QList<SpeechVoice>& voices)
{
    const std::optional<ordered_json> value = storage::readJsonValue(store, kDictationVoicesKey);
    if (!value || !value->is_object())
        return std::nullopt;
    // Entries are keyed by the lower-cased code, matching what rememberVoice writes.
    const auto it = value->find(languageCode.toLower().toStdString());
    if (it == value->end() || !it->is_object())
        return std::nullopt;
    const std::optional<QString> name = storage::jsonText(*it, "name");
    const QString engine = storage::jsonText(*it, "engine").value_or(QString());
    const QString tag = storage::jsonText(*it, "languageTag").value_or(QString());
    // Only the name is required. A missing engine or tag reads as empty, and an empty stored tag
    // matches a voice of any tag.
    if (!name)
        return std::nullopt;
    // Name and engine must both match exactly; otherwise the stored choice is ignored and the
    // caller falls back.
    for (const SpeechVoice& v : voicesForLanguage(voices, languageCode))
        if (v.name == *name && v.engine == engine && (tag.isEmpty() || v.languageTag == tag))
            return v;
    return std::nullopt;
}

bool rememberVoice(storage::KeyValueStore& store, const QString& languageCode, const SpeechVoice& voice)
{
    std::optional<ordered_json> value = storage::readJsonValue(store, kDictationVoicesKey);
    ordered_json out = ordered_json::object();
    // Only the two dictation languages are kept.
    if (value && value->is_object())
        for (const char* code : {"en", "hi"}) {
            const auto it = value->find(code);
            if (it != value->end() && it->is_object() && languageCode.toLower().toStdString() != code)
                out[code] = *it;
        }
    ordered_json entry = ordered_json::object();
    entry["name"] = voice.name.toStdString();
    entry["engine"] = voice.engine.toStdString();
    entry["languageTag"] = voice.languageTag.toStdString();
    out[languageCode.toLower().toStdString()] = std::move(entry);
    // The result is whatever the store reports for the write.
    return storage::writeJsonValue(store, kDictationVoicesKey, out);
}

std::optional<SpeechVoice> preferredVoice(storage::KeyValueStore* store, const QString& languageCode,
                                          const QList<SpeechVoice>& voices)
{
    // The store may be null. In that case, or when nothing remembered is installed, the first
    // voice of the language is used.
    if (store)
        if (std::optional<SpeechVoice> v = rememberedVoice(*store, languageCode, voices))
            return v;
    const QList<SpeechVoice> list = voicesForLanguage(voices, languageCode);
    if (list.isEmpty())
        return std::nullopt;
    return list.first();
}

QString voiceSampleText(const QString& languageCode)
{
    // The comparison is case-insensitive. Every code other than "hi" gets the English sentence.
    if (languageCode.toLower() == QLatin1String("hi"))
        return QStringLiteral("नमस्ते। यह श्रुतलेख की आवाज़ है, जो अनुच्छेद को आपकी चुनी हुई गति से पढ़ेगी।");
    return QStringLiteral("Hello. This is the dictation voice, which will read the passage at the speed you choose.");
}

} // namespace lekhora::steno
