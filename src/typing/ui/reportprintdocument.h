#pragma once

// The result report as a printable document: the sections as the screen shows them (the speed
// unit chosen, the tab open, the focused practice passage when made), without the notice of graded
// categories and without the buttons.

#include "typing/report.h"

#include <QString>
#include <QStringList>

namespace lekhora::typing::ui {

// What the screen shows at the moment of printing.
struct ReportPrintState {
    int speedUnit = 0;                   // index into the speed panel's units
    ResultTab tab = ResultTab::Combined; // the open tab of the views
    bool practicePassageShown = false;
    bool guideOpen = false;
    QString selectedEntryId;             // the word whose details are open, if any
};

// HTML for a QTextDocument. `textFonts` are the font families of the passage's words.
QString reportPrintHtml(const ReportModel& report, const ReportPrintState& state, const QStringList& textFonts);

} // namespace lekhora::typing::ui
