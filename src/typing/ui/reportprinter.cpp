/*
 * Turns report HTML into printed pages, either through the system print dialog or straight into a
 * PDF file. Both paths put the same A4 page setup on a high-resolution printer, then lay the HTML
 * out in a fresh text document that prints itself.
 */
#include "typing/ui/reportprinter.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace lekhora::typing::ui {

namespace {

void preparePrinter(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(14, 14, 14, 14), QPageLayout::Millimeter);
    printer.setDocName(QStringLiteral("Typing test result"));
}

void printDocument(const QString& html, const QFont& baseFont, QPrinter& printer)
{
    QTextDocument document;
    // The default font is set before the HTML, so text that names no font of its own takes the
    // base font.
    document.setDefaultFont(baseFont);
    document.setHtml(html);
    document.print(&printer);
}

} // namespace

bool writeReportPdf(const QString& html, const QFont& baseFont, const QString& path, QString* error)
{
    const QFileInfo target(path);
    if (path.isEmpty() || !QFileInfo(target.absolutePath()).isDir()) {
        if (error)
            *error = QStringLiteral("The folder for the PDF does not exist.");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    preparePrinter(printer);
    printDocument(html, baseFont, printer);
    // Printing returns nothing, so success is judged by a non-empty file at the path afterwards.
    const QFileInfo written(path);
    if (!written.exists() || written.size() == 0) {
        if (error)
            *error = QStringLiteral("The PDF could not be written.");
        return false;
    }
    return true;
}

bool printReportWithDialog(const QString& html, const QFont& baseFont, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so the dialog starts from A4 portrait with these margins.
    preparePrinter(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print / Save PDF"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    printDocument(html, baseFont, printer);
    return true;
}

} // namespace lekhora::typing::ui
