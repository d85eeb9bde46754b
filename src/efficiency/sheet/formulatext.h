#pragma once

#include <QString>
#include <QStringList>

namespace lekhora::sheet {

// Moves the relative references of a formula by the given offsets, as copying or filling does:
// columns and rows without `$` move, letters come out upper case, `$` signs are kept, and a
// reference pushed left of A or above row 1 is written #REF!. String literals are left alone.
QString shiftReferences(const QString& formula, int rowOffset, int colOffset);

// Formula completion: the name being typed at the caret.
struct CompletionToken {
    bool valid = false;
    int start = 0;   // position of the token's first character
    QString text;
};
CompletionToken completionToken(const QString& text, int caret);
// Catalogue names that start with the prefix (any case), sorted, at most 12.
QStringList completionNames(const QString& prefix);
// Replaces the token with the name and an opening parenthesis (unless one follows already).
struct AppliedCompletion {
    QString text;
    int caret = 0;
};
AppliedCompletion applyCompletion(const QString& text, const CompletionToken& token, const QString& name);

// The references a formula's text names, as written (upper-case letters, outside string literals,
// not followed by a letter, digit or `(`), for outlining them while the formula is edited.
struct TextReference {
    int start = 0;
    int length = 0;
    QString text;   // "B2" or "B2:C9", `$` kept
};
QList<TextReference> referencesInText(const QString& formula);

// Closes every parenthesis left open outside string literals.
QString closeOpenParentheses(const QString& formula);

} // namespace lekhora::sheet
