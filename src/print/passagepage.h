#pragma once

// The texts of the printed passage page besides the request's own: the brand block, the contact
// block, the watermark, the footer and the document title.

#include "print/contactconfig.h"
#include "print/printrequest.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace lekhora::print {

// A piece of a line with its emphasis (bold pieces of the footer are also red).
struct TextRun {
    QString text;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

// A labelled line of the contact block: the label in bold and blue, then the value.
struct ContactLine {
    QString label;  // empty for the postal address
    QString value;
};

struct PassagePageTexts {
    QString brandName;                  // "VIDHARA"
    QString tagLine;                    // "TYPING · STENOGRAPHY · …"
    std::vector<ContactLine> contact;   // telephone, website, postal address
    QString title;
    QString details;                    // the details joined with " · "
    QString watermark;                  // "VIDHARA · " + website
    std::vector<TextRun> footer;
    QString documentTitle;              // title + " — Vidhara", offered as the PDF's name
};

PassagePageTexts passagePageTexts(const PrintRequest& request, const ContactConfig& contact);

// A file name for saving the page as PDF: the document title with characters that file systems
// refuse replaced, ending in ".pdf".
QString suggestedPdfName(const PrintRequest& request);

} // namespace lekhora::print
