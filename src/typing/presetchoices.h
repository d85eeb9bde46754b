#pragma once

// The fields of a test definition that are choices — its kind, language, backspace rule, word
// count and exam highlighting — as enums. Their names ("stenography", "Hindi", "twoWord", …) are
// what the built-in content, the feed, own tests, stored preferences and the command line use;
// they are read once at that edge (`parse…`, which names an unknown value in a clear error) and
// written back unchanged (`…Name`).

#include <QString>
#include <QStringList>

#include <optional>

namespace lekhora::typing {

enum class TestCategory { Typing, Stenography };
enum class Language { English, Hindi };
enum class BackspaceMode {
    Full,      // any correction
    TwoWord,   // within the last two words
    Word,      // within the current word
    Disabled,  // no correction at all
};
// How typed words are counted: five keystrokes make a word, or each white-space-separated word.
enum class WordMethod { Characters, Spaces };
enum class HighlightMode { None, Character, Word };

// "typing", "stenography".
QString categoryName(TestCategory category);
// "English", "Hindi".
QString languageName(Language language);
// "full", "twoWord", "word", "disabled".
QString backspaceModeName(BackspaceMode mode);
// "characters", "spaces".
QString wordMethodName(WordMethod method);
// "none", "character", "word".
QString highlightModeName(HighlightMode mode);

// Each name exactly as written above (languages in any letter case, as boards and own tests have
// always been read). Anything else gives nothing and, when `error` is given, a message naming the
// field, the value and the names allowed: `unknown backspaceMode "sometimes" (allowed: full,
// twoWord, word, disabled)`.
std::optional<TestCategory> parseCategory(const QString& name, QString* error = nullptr);
std::optional<Language> parseLanguage(const QString& name, QString* error = nullptr);
std::optional<BackspaceMode> parseBackspaceMode(const QString& name, QString* error = nullptr);
std::optional<WordMethod> parseWordMethod(const QString& name, QString* error = nullptr);
std::optional<HighlightMode> parseHighlightMode(const QString& name, QString* error = nullptr);

// The names of every value, in the order of the enum.
QStringList backspaceModeNames();
QStringList wordMethodNames();
QStringList highlightModeNames();

// Hindi for "Hindi" in any letter case, English for anything else (for names already checked or
// coming from the program itself).
Language languageOf(const QString& name);

} // namespace lekhora::typing
