#pragma once

// The result report screen. When a typing test or a dictation transcription ends, the test
// screen puts this widget in place of its test area (for example as the next page of a
// QStackedWidget) and gives it the attempt and what its buttons do:
//
//     auto* report = showResultReport(input, {"/exams", "Return to Tests", [this] { tryAgain(); },
//                                             [router](const QString& a) { router->follow(a); },
//                                             shell::Section::Exam}, stack);
//
// It shows the verdict in the board's terms, the panels that explain it, and the word-by-word
// analysis, with "Try Again", "Practice Mistakes", "Print / Save PDF" and the return link.

#include "shell/section.h"
#include "typing/report.h"
#include "typing/ui/reportprintdocument.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class QScrollArea;

namespace lekhora::typing::ui {

class EntryDetailsWidget;
class MistakeGuideWidget;
class ResultViewTabs;
class ResultViewWidget;
class SelfAnalysisWidget;
class SpeedPanelWidget;

struct ReportActions {
    QString returnAddress;  // "/exams", "/learn", "/stenography"
    QString returnLabel;    // "Return to Tests", "Back", "Return to Stenography"
    std::function<void()> tryAgain;
    std::function<void(const QString& address)> openAddress;  // follows the return link
    shell::Section section = shell::Section::Exam;             // colours of the buttons
};

class ResultReport : public QWidget {
    Q_OBJECT
public:
    ResultReport(const ReportInput& input, ReportActions actions, QWidget* parent = nullptr);

    const ReportModel& model() const { return model_; }
    QFont textFont() const { return textFont_; }

    // "Practice Mistakes": makes the focused practice passage and shows the self analysis.
    void practiceMistakes();
    // Scrolls to the tabbed views (or, for stenography, to the passage comparison).
    void jumpToDetailedResult();
    // Opens the print dialog.
    void print();
    // Writes the report as it is shown to a PDF file.
    bool savePdf(const QString& path, QString* error = nullptr) const;
    ReportPrintState printState() const;
    QString printHtml() const;

    // Parts of the screen, for the screens that embed it and for tests; nullptr when the layout
    // has no such part.
    ResultViewTabs* views() const { return views_; }
    ResultViewWidget* comparisonView() const { return comparisonView_; }
    EntryDetailsWidget* comparisonDetails() const { return comparisonDetails_; }
    SelfAnalysisWidget* selfAnalysis() const;
    SpeedPanelWidget* speedPanel() const { return speedPanel_; }
    QPushButton* jumpButton() const { return jumpButton_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSection(ReportSection section, QWidget* page);
    QWidget* buildComparison(QWidget* page);
    QWidget* buildButtons(QWidget* page);
    void chooseEntry(const QString& entryId, EntryDetailsWidget* details);
    void scrollTo(QWidget* target);
    void placeJumpButton();

    ReportModel model_;
    ReportActions actions_;
    QFont textFont_;
    QScrollArea* scroll_ = nullptr;
    QWidget* page_ = nullptr;
    ResultViewTabs* views_ = nullptr;
    ResultViewWidget* comparisonView_ = nullptr;
    EntryDetailsWidget* comparisonDetails_ = nullptr;
    SelfAnalysisWidget* sectionSelfAnalysis_ = nullptr;
    QWidget* selfAnalysisSection_ = nullptr;
    QWidget* comparisonSection_ = nullptr;
    SpeedPanelWidget* speedPanel_ = nullptr;
    MistakeGuideWidget* guide_ = nullptr;
    QPushButton* jumpButton_ = nullptr;
};

// The report for a finished attempt, as the test screens show it.
ResultReport* showResultReport(const ReportInput& input, ReportActions actions, QWidget* parent = nullptr);

} // namespace lekhora::typing::ui
