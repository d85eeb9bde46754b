#pragma once

// Printing the result report: through the system's print dialog (which also offers saving as a
// PDF), or straight to a PDF file.

#include <QFont>
#include <QString>

class QWidget;

namespace lekhora::typing::ui {

// Lays the document out on A4 pages and writes it to `path`. False, with a short reason, when
// the file cannot be written.
bool writeReportPdf(const QString& html, const QFont& baseFont, const QString& path, QString* error = nullptr);

// Shows the print dialog over `parent` and prints when the student confirms. False when the
// dialog was cancelled.
bool printReportWithDialog(const QString& html, const QFont& baseFont, QWidget* parent);

} // namespace lekhora::typing::ui
