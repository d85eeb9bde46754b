/*
 * Fills the fixed texts of the printed passage page from the request and the contact
 * configuration, and derives a file name for saving the page as PDF from the title.
 */
#include "print/passagepage.h"

namespace lekhora::print {

namespace {

const QString kBrand = QStringLiteral("VIDHARA");
const QString kTagLine = QStringLiteral("TYPING · STENOGRAPHY · WORD / EXCEL EFFICIENCY · RSMSSB · SSC · HIGH COURT");

QString documentTitleOf(const QString& title)
{
    return title + QStringLiteral(" — Vidhara");
}

} // namespace

PassagePageTexts passagePageTexts(const PrintRequest& request, const ContactConfig& contact)
{
    PassagePageTexts t;
    t.brandName = kBrand;
    t.tagLine = kTagLine;
    // The telephone and website lines carry labels; the postal address line has none.
    t.contact = {{QStringLiteral("Call / WhatsApp:"), contact.telephone},
                 {QStringLiteral("Website:"), contact.website},
                 {QString(), contact.postalAddress}};
    t.title = request.title;
    t.details = request.details.join(QStringLiteral(" · "));
    t.watermark = kBrand + QStringLiteral(" · ") + contact.website;
    // The website and telephone runs are the bold ones, so the painter shows them emphasised
    // inside the plain sentence.
    t.footer = {{QStringLiteral("Practise this test with live speed & accuracy on the "), false},
                {QStringLiteral("Lekhora"), true},
                {QStringLiteral(" app — free download at "), false},
                {contact.website, true},
                {QStringLiteral(" · Admissions & enquiry: "), false},
                {contact.telephone, true},
                {QStringLiteral(" · ") + contact.closingNotice, false}};
    t.documentTitle = documentTitleOf(request.title);
    return t;
}

QString suggestedPdfName(const PrintRequest& request)
{
    // A blank title gets a default; any other title is used untrimmed.
    QString name = documentTitleOf(request.title.trimmed().isEmpty() ? QStringLiteral("Typing test") : request.title);
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    // Every refused character and every control character below 0x20 becomes a hyphen: a title
    // "Set 3: A/B" starts the name as "Set 3- A-B".
    for (QChar& c : name)
        if (refused.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('-');
    return name + QStringLiteral(".pdf");
}

} // namespace lekhora::print
