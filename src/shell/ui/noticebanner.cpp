/*
 * Shows the content feed's current notice in a yellow strip. It refreshes on every feed change and
 * hides itself while the notice is empty. The feed is held by reference, so it has to outlive the
 * banner.
 */
#include "shell/ui/noticebanner.h"

#include "shell/contentfeedservice.h"

#include <QHBoxLayout>
#include <QLabel>

namespace lekhora::shell {

NoticeBanner::NoticeBanner(ContentFeedService& feed, QWidget* parent) : QFrame(parent), feed_(feed)
{
    setObjectName(QStringLiteral("noticeBanner"));
    setStyleSheet(QStringLiteral("#noticeBanner { background: #fef3c7; border-bottom: 1px solid #fcd34d; }"
                                 "#noticeBanner QLabel { color: #78350f; background: transparent; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 8, 20, 8);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("noticeText"));
    // Plain text keeps any markup in the notice from being rendered, and the reader can still
    // select it with the mouse.
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label_, 1);
    connect(&feed_, &ContentFeed::changed, this, &NoticeBanner::refresh);
    // Runs once now so the banner matches the feed before any change signal arrives.
    refresh();
}

QString NoticeBanner::text() const { return label_->text(); }

void NoticeBanner::refresh()
{
    const QString notice = feed_.notice();
    // An empty notice clears the label, so text() returns an empty string rather than the bare
    // prefix.
    label_->setText(notice.isEmpty() ? QString() : QStringLiteral("📢 ") + notice);
    setVisible(!notice.isEmpty());
}

} // namespace lekhora::shell
