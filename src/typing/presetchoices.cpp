/*
 * Converts each choice enum to and from its text name through one constant table per enum, so the
 * written names, the parsing and the list of allowed values all come from the same pairs. The
 * three template helpers do the lookups. Each public function only picks the table, gives the
 * field name used in errors and, for languages, asks for case-insensitive matching.
 */
#include "typing/presetchoices.h"

#include <array>
#include <utility>

namespace lekhora::typing {

namespace {

template <typename E, size_t N>
using NameTable = std::array<std::pair<E, const char*>, N>;

// Each table lists its values in enum order; namesIn and the error messages rely on that order.
constexpr NameTable<TestCategory, 2> kCategories{{{TestCategory::Typing, "typing"},
                                                  {TestCategory::Stenography, "stenography"}}};
constexpr NameTable<Language, 2> kLanguages{{{Language::English, "English"}, {Language::Hindi, "Hindi"}}};
constexpr NameTable<BackspaceMode, 4> kBackspaceModes{{{BackspaceMode::Full, "full"},
                                                       {BackspaceMode::TwoWord, "twoWord"},
                                                       {BackspaceMode::Word, "word"},
                                                       {BackspaceMode::Disabled, "disabled"}}};
constexpr NameTable<WordMethod, 2> kWordMethods{{{WordMethod::Characters, "characters"},
                                                 {WordMethod::Spaces, "spaces"}}};
constexpr NameTable<HighlightMode, 3> kHighlightModes{{{HighlightMode::None, "none"},
                                                       {HighlightMode::Character, "character"},
                                                       {HighlightMode::Word, "word"}}};

// Linear scan. A value missing from the table gives the first entry's name, never an empty string.
template <typename E, size_t N>
QString nameIn(const NameTable<E, N>& table, E value)
{
    for (const auto& [v, name] : table)
        if (v == value)
            return QString::fromLatin1(name);
    return QString::fromLatin1(table.front().second);
}

template <typename E, size_t N>
QStringList namesIn(const NameTable<E, N>& table)
{
    QStringList out;
    for (const auto& entry : table)
        out << QString::fromLatin1(entry.second);
    return out;
}

// Matching is exact unless cs says otherwise. On failure the message is written only when error is
// non-null. The allowed list comes from namesIn, so it always matches the table the name was
// checked against.
template <typename E, size_t N>
std::optional<E> parseIn(const NameTable<E, N>& table, const char* field, const QString& name, QString* error,
                         Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    for (const auto& [v, known] : table)
        if (name.compare(QLatin1String(known), cs) == 0)
            return v;
    if (error)
        *error = QStringLiteral("unknown %1 \"%2\" (allowed: %3)")
                     .arg(QLatin1String(field), name, namesIn(table).join(QStringLiteral(", ")));
    return std::nullopt;
}

} // namespace

QString categoryName(TestCategory category) { return nameIn(kCategories, category); }
QString languageName(Language language) { return nameIn(kLanguages, language); }
QString backspaceModeName(BackspaceMode mode) { return nameIn(kBackspaceModes, mode); }
QString wordMethodName(WordMethod method) { return nameIn(kWordMethods, method); }
QString highlightModeName(HighlightMode mode) { return nameIn(kHighlightModes, mode); }

std::optional<TestCategory> parseCategory(const QString& name, QString* error)
{
    return parseIn(kCategories, "category", name, error);
}

std::optional<Language> parseLanguage(const QString& name, QString* error)
{
    // Only languages are matched case-insensitively, so "hindi" and "HINDI" both give Hindi; every
    // other field needs exact case.
    return parseIn(kLanguages, "language", name, error, Qt::CaseInsensitive);
}

std::optional<BackspaceMode> parseBackspaceMode(const QString& name, QString* error)
{
    return parseIn(kBackspaceModes, "backspaceMode", name, error);
}

std::optional<WordMethod> parseWordMethod(const QString& name, QString* error)
{
    return parseIn(kWordMethods, "wordMethod", name, error);
}

std::optional<HighlightMode> parseHighlightMode(const QString& name, QString* error)
{
    return parseIn(kHighlightModes, "highlightMode", name, error);
}

QStringList backspaceModeNames() { return namesIn(kBackspaceModes); }
QStringList wordMethodNames() { return namesIn(kWordMethods); }
QStringList highlightModeNames() { return namesIn(kHighlightModes); }

Language languageOf(const QString& name)
{
    // No error message is requested: an empty or unknown name quietly becomes English.
    return parseLanguage(name).value_or(Language::English);
}

} // namespace lekhora::typing
