#pragma once

// The result report as data: everything the report screen, its printed form and `lekhora-cli
// report` say about a finished typing test or dictation transcription — the layout for the kind of
// test, the verdict, every panel with its figures and sentences, and the word-by-word views with
// the mistakes grouped and explained.

#include "typing/entrydisplay.h"
#include "typing/erroranalysis.h"
#include "typing/inputsystem.h"
#include "typing/marks.h"
#include "typing/mistakeguide.h"
#include "typing/preset.h"
#include "typing/reportcalculation.h"
#include "typing/reportmarkspanels.h"
#include "typing/reportspeedpanels.h"
#include "typing/reportstenography.h"
#include "typing/reportverdict.h"
#include "typing/resultsummary.h"
#include "typing/resultviews.h"
#include "typing/scoring.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lekhora::typing {

// What the report is made from.
struct ReportInput {
    Preset preset;
    InputSystem inputSystem;
    QString passageShown;  // as the student saw it: Kruti Dev for the Kruti Dev input system
    QString typed;         // as typed
    Score score;
    int backspaces = 0;
    ReportMode mode = ReportMode::Exam;
};

enum class ReportLayout { Stenography, CorrectWordMarks, SpeedBandMarks, Standard };

// "stenography", "correct-word-marks", "speed-band-marks", "standard".
QString reportLayoutName(ReportLayout layout);

// The report's sections, in the order a layout shows them.
enum class ReportSection {
    GradedNotice,        // not printed
    ReviewHead,          // stenography
    CorrectWordMarks,
    SpeedBandMarks,
    Banner,              // the verdict or the insufficient attempt
    AccuracyTables,      // stenography
    DetailedResult,      // stenography
    SpeedDetails,
    CategoryCards,       // stenography
    DetailedComparison,  // the entries drawn compactly, with the chosen word's details
    Allowance,
    Calculation,
    MistakeGuide,
    CategoryAnalysis,    // stenography: a section of its own; otherwise a tab of the views
    SelfAnalysis,        // likewise
    ResultViews,         // the tabbed views
};

QString reportSectionName(ReportSection section);

// Buttons and links of every report (not printed).
inline const QString kTryAgain = QStringLiteral("Try Again");
inline const QString kPracticeMistakes = QStringLiteral("Practice Mistakes");
inline const QString kPrintReport = QStringLiteral("Print / Save PDF");
inline const QString kJumpToDetailedResult = QStringLiteral("Jump to detailed result");

struct ReportModel {
    ReportLayout layout = ReportLayout::Standard;
    ReportMode mode = ReportMode::Exam;
    QString presetId;
    QString presetTitle;
    QString language;      // of the text: "Hindi" or "English"
    QStringList textFont;  // font families of the words shown, in order of preference
    ScoringProfile profile;

    ResultSummary summary;
    std::optional<CorrectWordMarks> correctWordMarks;
    std::optional<SpeedBandMarks> speedBandMarks;
    Verdict verdict;
    std::optional<int> requiredKeystrokes;
    bool insufficient = false;
    bool anythingTyped = false;

    std::vector<ReportSection> sections;  // top to bottom
    std::optional<QString> gradedNotice;
    std::optional<ReviewHead> reviewHead;
    std::optional<MarksPanel> correctWordMarksPanel;
    std::optional<MarksPanel> speedBandMarksPanel;
    std::optional<Banner> banner;
    std::vector<AccuracyTable> accuracyTables;
    std::optional<DetailedResultPanel> detailedResult;
    SpeedPanel speedPanel;
    std::optional<CalculationPanel> allowancePanel;
    std::optional<CalculationPanel> calculationPanel;
    std::optional<MistakeGuide> guide;  // shown only in the sections that list it

    std::vector<Entry> entries;  // the comparison, remaining words included
    std::vector<EntryView> entryViews;
    std::vector<CategoryCard> categoryCards;
    CategoryAnalysis categoryAnalysis;
    SelfAnalysis selfAnalysis;

    bool shows(ReportSection section) const;
    bool stenography() const { return layout == ReportLayout::Stenography; }
    // The details of a chosen word; nothing for an unknown id.
    std::optional<EntryDetails> detailsOf(const QString& entryId) const;
    int entryIndex(const QString& entryId) const;
    std::vector<int> viewEntries(ResultTab tab) const;
    std::optional<QString> viewMessage(ResultTab tab) const;
};

ReportModel makeReport(const ReportInput& input);

// The fonts of the words shown: for Kruti Dev the Unicode Hindi fonts (the words are the Unicode
// forms of the comparison), otherwise the input system's fonts.
QStringList reportTextFont(const InputSystem& inputSystem);

} // namespace lekhora::typing
