#pragma once

// Find and Replace over a document: the searchable text (one string with a paragraph mark "\r"
// after every paragraph, list item, cell, header and footer, "\v" for a manual line break, "\f"
// for a page break and U+FFFC for a picture) with a map from its positions back to document
// positions; the translation of a search (options, special codes, wildcards) into a bounded
// pattern; sounds-like, word-form and format matching; the replacement text; and the messages.
//
// Patterns come from the user: the regular expression runs with a match limit and the whole
// search with a time budget, so a pathological pattern ends as "not found", never as a hang.

#include "efficiency/word/editorcontent.h"
#include "efficiency/word/editorselection.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::word {

// What the found text must (or must not) look like.
struct FindFormat {
    std::optional<bool> bold, italic, underline, strike;
    bool superscript = false, subscript = false, highlight = false;
    std::optional<QString> fontName;
    std::optional<double> fontSize;
    std::optional<QString> color;       // six capital hex digits
    std::optional<QString> alignment;   // "left", "center", "right", "justify"
    bool empty() const;
};

struct SearchOptions {
    bool matchCase = false, wholeWord = false, wildcards = false, matchPrefix = false, matchSuffix = false;
    bool ignorePunctuation = false, ignoreWhitespace = false, soundsLike = false, allWordForms = false;
    QString direction = QStringLiteral("all");   // "all", "down", "up"
    std::optional<FindFormat> format;
};

// Reads the options object ({"matchCase": true, …, "format": {…}}); unknown members are refused.
std::optional<SearchOptions> searchOptionsFromJson(const Json& value, QString* error);
// "Font: Arial, 12 pt, Bold; Paragraph: Centered" (empty when nothing is set).
QString describeFindFormat(const FindFormat& format);

// One piece of the searchable text: a run's text, a cell's text, a break or a paragraph mark.
struct SearchSegment {
    int start = 0;            // in the searchable string
    int length = 0;
    TextPosition at;          // document position of the piece's first character
    int run = -1;             // run index in its block; -1 for marks, breaks, pictures and cells
    bool mark = false;        // a paragraph mark
};

struct SearchText {
    QString text;
    std::vector<SearchSegment> segments;

    // Document range of [start, start + length) of the string.
    TextRange rangeOf(int start, int length) const;
    // Position in the string of a document position (-1 when it maps to none).
    int indexOf(const TextPosition& p) const;
    const SearchSegment* segmentAt(int index) const;
};

SearchText buildSearchText(const EditorContent& content);

struct SearchMatch {
    int start = 0;
    int length = 0;
    QStringList groups;   // wildcard groups 1…n (for "\1" in the replacement)
    friend bool operator==(const SearchMatch& a, const SearchMatch& b) { return a.start == b.start && a.length == b.length; }
};

struct SearchResult {
    bool valid = true;          // false: the pattern is invalid (nothing found)
    QString refusal;            // a special code refused with wildcards: shown instead of "not found"
    bool limitHit = false;      // the matcher gave up (match limit or time budget): nothing found
    std::vector<SearchMatch> matches;
};

inline constexpr int kMaxFindMatches = 100000;
inline constexpr int kFindBudgetMs = 1500;

// Every match of Find what (and the format), left to right, not overlapping, none empty.
SearchResult findAll(const EditorContent& content, const SearchText& text, const QString& what,
                     const SearchOptions& options);

// The pattern built from Find what (for tests and the command line); nothing when invalid.
struct CompiledPattern {
    bool valid = false;
    QString refusal;
    QString pattern;   // PCRE2 syntax, without the limit prefix
    bool caseInsensitive = false;
};
CompiledPattern compileFindPattern(const QString& what, const SearchOptions& options);

// The Soundex code of a word ("Robert" → "R163"); "" without a letter.
QString soundexCode(const QString& word);
// Every form of a word for "Find all word forms" (lower case).
QStringList wordForms(const QString& word);

// The replacement for one match: "\r" splits the paragraph, "\v" is a line break, "\f" a page
// break; everything else is text.
QString replacementText(const QString& with, const QString& matched, const QStringList& groups,
                        const SearchOptions& options);

// Scope: matches wholly inside [from, to) of the string.
std::vector<SearchMatch> matchesWithin(const std::vector<SearchMatch>& matches, int from, int to);
// " (n words)" when some matches touch each other, else "".
QString countingPhrase(const std::vector<SearchMatch>& matches);
// Touching matches joined into one.
std::vector<SearchMatch> joinTouching(const std::vector<SearchMatch>& matches);

struct FindNextOutcome {
    int index = -1;   // into the matches; -1 when none
    QString message;
};
// Find Next from the current selection [selStart, selEnd) of the string.
FindNextOutcome findNext(const std::vector<SearchMatch>& matches, int selStart, int selEnd, const QString& direction,
                         bool inSelection);
QString notFoundMessage(bool inSelection);
QString findInMessage(const std::vector<SearchMatch>& matches);
QString highlightMessage(const std::vector<SearchMatch>& matches);
QString replaceAllMessage(int replacements, const std::vector<SearchMatch>& matches, bool inSelection);

// Replace-with special codes that may be inserted from the Special menu; others give
// "<label> can only be used in Find what.".
struct SpecialCode {
    QString code;    // "^p"
    QString label;   // "Paragraph Mark"
    bool replaceAllowed = false;
};
const std::vector<SpecialCode>& specialCodes();

} // namespace lekhora::word
