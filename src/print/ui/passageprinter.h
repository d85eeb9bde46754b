#pragma once

// The two ways a passage page leaves the program: through the system print dialog (a printer, or
// the dialog's own "print to file"), or saved straight to a PDF file the student names.

#include "print/contactconfig.h"
#include "print/printrequest.h"

#include <QString>

class QWidget;

namespace lekhora::print::ui {

// Opens the system print dialog for the page and prints it when the student confirms. False when
// the dialog was cancelled (nothing printed, nothing reported).
bool printPassageWithDialog(const PrintRequest& request, const ContactConfig& contact, QWidget* parent);

// Asks where to save (the title offered as the name) and writes the PDF there. The path written,
// or empty when the student cancelled or the file could not be written (then a short message says
// so).
QString savePassagePdfWithDialog(const PrintRequest& request, const ContactConfig& contact, QWidget* parent);

// "⬇ Download Test": a small menu under `anchor` offering "Save as PDF…" and "Print…".
void offerPassageDownload(const PrintRequest& request, QWidget* anchor);

} // namespace lekhora::print::ui
