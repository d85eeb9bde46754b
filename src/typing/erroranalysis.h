#pragma once

// The mistakes of an attempt grouped by kind: the category summary cards, the category analysis
// with its full and half panels, and the self analysis with weak words, weak characters and a
// short passage for practising them.

#include "typing/analysis.h"
#include "typing/entrydisplay.h"
#include "typing/reportblocks.h"
#include "typing/scoringprofile.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::typing {

// One summary card: "Substitution", 2, "Penalty 2".
struct CategoryCard {
    QString label;
    int count = 0;
    double penalty = 0;
    Tone tone = Tone::Neutral;

    QString penaltyText() const;  // "Penalty " + penalty
    bool operator==(const CategoryCard&) const = default;
};

// Correct, the four full kinds, full and half totals, the half categories (the four Hindi ones
// only for stenography) and the backspaces.
std::vector<CategoryCard> categoryCards(const Analysis& analysis, const ScoringProfile& profile, int backspaces,
                                        bool stenography);

enum class MistakeWeight { Full, Half };

// Equal mistakes counted together: the same kind for the same passage and typed words.
struct CategoryGroup {
    QString label;  // the status word for a full mistake, the category label for a half one
    MistakeWeight weight = MistakeWeight::Full;
    std::optional<QString> passageWord;
    std::optional<QString> typedWord;
    std::optional<SpacingMark> spacing;  // "Spacing" groups: the first occurrence's badge
    int count = 0;
    double penalty = 0;

    QString expectedText() const;  // the passage word or "—"
    QString typedText() const;     // the typed word (with the spacing badge for "Spacing") or "—"
    bool operator==(const CategoryGroup&) const = default;
};

std::vector<CategoryGroup> categoryGroups(const std::vector<Entry>& entries, double fullPenalty, double halfPenalty);

// One line of a category-analysis panel.
struct CategoryGroupLine {
    QString label;     // first letter in capitals
    QString countLine; // "2 occurrences · 2 penalty"
    QString wordsLine; // "Expected: quick · Typed: quik"

    bool operator==(const CategoryGroupLine&) const = default;
};

struct CategoryAnalysisPanel {
    QString title;  // "Full Errors" / "Half Errors"
    int total = 0;  // the Analysis' full / half mistakes
    std::vector<CategoryGroupLine> lines;
    std::optional<QString> emptyMessage;  // "No errors in this section."

    bool operator==(const CategoryAnalysisPanel&) const = default;
};

struct CategoryAnalysis {
    QString title = QStringLiteral("Category Analysis");
    CategoryAnalysisPanel full;
    CategoryAnalysisPanel half;

    bool operator==(const CategoryAnalysis&) const = default;
};

CategoryAnalysis categoryAnalysis(const Analysis& analysis, const ScoringProfile& profile);

// A word or character with how often it took part in a mistake.
struct CountedText {
    QString text;
    int count = 0;

    QString display() const;  // text + " (" + count + "×)"
    bool operator==(const CountedText&) const = default;
};

// Over the entries that are neither correct nor remaining: every passage and typed word they
// hold, or every grapheme cluster of those words (white space skipped), counted; most frequent
// first, ties in the order first met; at most 10.
std::vector<CountedText> weakWords(const std::vector<Entry>& entries);
std::vector<CountedText> weakCharacters(const std::vector<Entry>& entries);

// The weak words joined by spaces, three times, joined by ". "; or the message that there is
// nothing to practise.
QString practicePassage(const std::vector<CountedText>& weakWords);

struct SelfAnalysisCard {
    QString title;
    QStringList items;

    bool operator==(const SelfAnalysisCard&) const = default;
};

struct SelfAnalysis {
    QString title = QStringLiteral("Self Analysis");
    // "Repeated mistakes", "Weak words", "Weak characters", "Recommended next-practice words".
    std::vector<SelfAnalysisCard> cards;
    QString practicePassageTitle = QStringLiteral("Focused practice passage");
    QString practicePassage;  // shown once "Practice Mistakes" has been pressed
    QString teacherAdviceTitle = QStringLiteral("Teacher advice");
    QString teacherAdvice;

    bool operator==(const SelfAnalysis&) const = default;
};

SelfAnalysis selfAnalysis(const Analysis& analysis);

inline const QString kNoErrorsInSection = QStringLiteral("No errors in this section.");
inline const QString kNoMistakesIdentified = QStringLiteral("No mistakes identified.");
inline const QString kNoFocusedPractice = QStringLiteral("No mistakes are available for focused practice.");

} // namespace lekhora::typing
