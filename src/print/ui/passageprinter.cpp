/*
 * Sends a passage page out of the program in one of two ways: to a printer through the system
 * print dialog, or to a PDF file at a path the student picks. Both ways start from the same
 * request and contact settings. Printing paints with a PassagePagePainter onto a QPrinter that is
 * set up before the dialog opens. Saving hands the chosen path to writePassagePdf. The popup menu
 * copies the request, the contact settings and the parent window into each action, so the actions
 * do not rely on the caller's objects once it returns.
 */
#include "print/ui/passageprinter.h"

#include "print/passagepage.h"
#include "print/ui/passagepagepainter.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace lekhora::print::ui {

bool printPassageWithDialog(const PrintRequest& request, const ContactConfig& contact, QWidget* parent)
{
    PassagePagePainter painter(request, contact);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(painter.texts().documentTitle);
    printer.setCreator(QStringLiteral("Lekhora"));
    printer.setColorMode(QPrinter::Color);
    // Full page with no printer margins, because the page draws its own margins; setUpDevice then
    // applies A4 and the title before the dialog opens.
    printer.setFullPage(true);
    painter.setUpDevice(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print ") + request.title);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // paint returns 0 when the printer could not be opened, so that case also gives false, with no
    // message to the student.
    return painter.paint(printer) > 0;
}

QString savePassagePdfWithDialog(const PrintRequest& request, const ContactConfig& contact, QWidget* parent)
{
    // Uses the Documents folder first and falls back to the home folder when the platform reports
    // none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save test as PDF"),
                                                QDir(folder).filePath(suggestedPdfName(request)),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty())
        return {};
    // A name typed without the extension gets it, in any case: "test" becomes "test.pdf", while
    // "Test.PDF" stays as it is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (!writePassagePdf(request, contact, path, &error)) {
        QMessageBox::warning(parent, QStringLiteral("Download Test"),
                             QStringLiteral("The PDF could not be saved there. Choose another folder and try again."));
        return {};
    }
    return path;
}

void offerPassageDownload(const PrintRequest& request, QWidget* anchor)
{
    // The menu deletes itself when it closes, so each call can build a new one without earlier
    // menus piling up.
    auto* menu = new QMenu(anchor);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Contact settings are loaded once, when the menu opens, and copied into both actions.
    const ContactConfig contact = loadContactConfig();
    // Dialogs are parented to the anchor's top-level window, and have no parent when there is no
    // anchor.
    QWidget* parent = anchor ? anchor->window() : nullptr;
    menu->addAction(QStringLiteral("Save as PDF…"), anchor, [request, contact, parent] {
        savePassagePdfWithDialog(request, contact, parent);
    })->setToolTip(QStringLiteral("Save this test page as a PDF file"));
    menu->addAction(QStringLiteral("Print…"), anchor, [request, contact, parent] {
        printPassageWithDialog(request, contact, parent);
    })->setToolTip(QStringLiteral("Print this test page"));
    // Pops up just below the anchor's bottom-left corner, or at the mouse pointer when there is no
    // anchor.
    menu->popup(anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos());
}

} // namespace lekhora::print::ui
