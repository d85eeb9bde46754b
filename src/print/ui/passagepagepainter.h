#pragma once

// Draws the printed passage page: A4 with a repeated watermark and faded logo, the branded head
// box on the first page, the title and details, the passage in its own font (justified, line
// breaks and runs of spaces kept) flowing over as many pages as it needs, and the footer on every
// page. Uses QtGui only, so that the command-line tool can write the same page as a PDF.

#include "print/contactconfig.h"
#include "print/passagepage.h"
#include "print/printrequest.h"

#include <QString>

class QPagedPaintDevice;

namespace lekhora::print::ui {

class PassagePagePainter {
public:
    PassagePagePainter(PrintRequest request, ContactConfig contact);

    const PrintRequest& request() const { return request_; }
    const PassagePageTexts& texts() const { return texts_; }

    // Prepares a device for the page: A4, no device margins (the page keeps its own), the
    // document title. Call before painting.
    void setUpDevice(QPagedPaintDevice& device) const;
    // Paints every page on the device; returns the number of pages, 0 when nothing could be
    // painted (the device could not be opened).
    int paint(QPagedPaintDevice& device);

    // The passage's font families as used: the request's font face first when it could be
    // loaded, then the request's list.
    QStringList passageFamilies() const;

private:
    PrintRequest request_;
    ContactConfig contact_;
    PassagePageTexts texts_;
    QStringList faceFamilies_;
};

// Writes the page to a PDF file. False, with a short reason, when the file cannot be written.
bool writePassagePdf(const PrintRequest& request, const ContactConfig& contact, const QString& path,
                     QString* error = nullptr);

} // namespace lekhora::print::ui
