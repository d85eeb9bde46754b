/*
 * Builds the update banner and the header's update button. Both read
 * ContentFeedService::updateOffer() and refresh on updateOfferChanged. The banner shows its
 * message as rich text with every service value escaped, and text() gives the same words
 * unformatted. "Later" sets dismissed_, which nothing resets, so the banner stays hidden for the
 * widget's life, while the header button ignores dismissal and shows whenever an offer exists. "⬆
 * Update now!" only emits updateRequested; opening the download address is up to the receiver.
 */
#include "feed/ui/updatebanner.h"

#include "feed/contentfeedservice.h"
#include "shell/ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace lekhora::feed::ui {

namespace {

// Shared by the banner's button and the header button, so both read the same.
const QString kUpdateNow = QStringLiteral("⬆ Update now!");

} // namespace

UpdateBanner::UpdateBanner(ContentFeedService& feed, QWidget* parent) : QFrame(parent), feed_(feed)
{
    setObjectName(QStringLiteral("updateBanner"));
    // The object names set below must match these selectors (#updateNow, #updateLater) for the
    // styles to apply.
    setStyleSheet(shell::theme::sheet(QStringLiteral(
        "#updateBanner { background: @emerald50; border-bottom: 1px solid @emerald300; }"
        "#updateBanner QLabel { color: @emerald900; background: transparent; }"
        "#updateBanner QPushButton { border-radius: 6px; padding: 5px 12px; font-weight: 600; }"
        "#updateBanner QPushButton#updateNow { color: white; background: @emerald600; border: 1px solid @emerald600; }"
        "#updateBanner QPushButton#updateNow:hover { background: @emerald700; }"
        "#updateBanner QPushButton#updateLater { color: @emerald900; background: white; border: 1px solid @emerald300; }"
        "#updateBanner QPushButton:focus { border: 2px solid @emerald900; }")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 8, 20, 8);
    row->setSpacing(10);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("updateText"));
    label_->setTextFormat(Qt::RichText);  // only for the bold part; every service text is escaped
    label_->setWordWrap(true);
    // The label never opens an address itself, even if escaped text were to look like a link.
    label_->setOpenExternalLinks(false);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label_, 1);
    update_ = new QPushButton(kUpdateNow, this);
    update_->setObjectName(QStringLiteral("updateNow"));
    update_->setCursor(Qt::PointingHandCursor);
    update_->setToolTip(QStringLiteral("Download the new version in your browser"));
    row->addWidget(update_);
    later_ = new QPushButton(QStringLiteral("Later"), this);
    later_->setObjectName(QStringLiteral("updateLater"));
    later_->setCursor(Qt::PointingHandCursor);
    later_->setToolTip(QStringLiteral("Hide this until the next start"));
    row->addWidget(later_);

    // Forwarded as a signal; this class does not use the offer's downloadUrl.
    connect(update_, &QPushButton::clicked, this, &UpdateBanner::updateRequested);
    // dismissed_ stays true, so a later offer change keeps the banner hidden, while the header
    // button stays visible.
    connect(later_, &QPushButton::clicked, this, [this] {
        dismissed_ = true;
        refresh();
    });
    connect(&feed_, &ContentFeedService::updateOfferChanged, this, &UpdateBanner::refresh);
    // Brings visibility and text in line with an offer that already exists at construction.
    refresh();
}

// The same words refresh() builds, without tags or escaping. With latest "1.2", current "1.1" and
// no notes: "New version 1.2 is available (you have 1.1)."
QString UpdateBanner::text() const
{
    const std::optional<UpdateOffer>& offer = feed_.updateOffer();
    if (!offer)
        return {};
    QString text = QStringLiteral("New version ") + offer->latest + QStringLiteral(" is available (you have ")
                   + offer->current + QStringLiteral(").");
    if (!offer->notes.isEmpty())
        text += QLatin1Char(' ') + offer->notes;
    return text;
}

void UpdateBanner::refresh()
{
    const std::optional<UpdateOffer>& offer = feed_.updateOffer();
    // Visibility is set before the early return, so a withdrawn offer hides the banner. The label
    // keeps its old text while hidden.
    setVisible(offer.has_value() && !dismissed_);
    if (!offer)
        return;
    // Escaping makes a "<" in the service's values show literally instead of starting markup.
    QString html = QStringLiteral("<b>New version ") + offer->latest.toHtmlEscaped() + QStringLiteral(" is available</b> (you have ")
                   + offer->current.toHtmlEscaped() + QStringLiteral(").");
    if (!offer->notes.isEmpty())
        html += QLatin1Char(' ') + offer->notes.toHtmlEscaped();
    label_->setText(html);
}

UpdateHeaderButton::UpdateHeaderButton(ContentFeedService& feed, QWidget* parent)
    : QPushButton(kUpdateNow, parent), feed_(feed)
{
    setObjectName(QStringLiteral("headerUpdateNow"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("A new version is available: download it in your browser"));
    setStyleSheet(shell::theme::sheet(QStringLiteral("QPushButton { color: white; background: @emerald600; border: 1px solid @emerald700; "
                                 "border-radius: 8px; padding: 6px 12px; font-weight: 700; }"
                                 "QPushButton:hover { background: @emerald700; }"
                                 "QPushButton:focus { border: 2px solid white; }")));
    connect(&feed_, &ContentFeedService::updateOfferChanged, this, &UpdateHeaderButton::refresh);
    refresh();
}

// Checks only the offer, not the banner's dismissal.
void UpdateHeaderButton::refresh() { setVisible(feed_.updateOffer().has_value()); }

} // namespace lekhora::feed::ui
