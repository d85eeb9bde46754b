#include "feed/ui/noticebanner.h"

#include "feed/contentfeedservice.h"
#include "shell/ui/icons.h"
#include "shell/ui/theme.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

namespace lekhora::feed::ui {

using shell::ContentFeed;
using shell::tintedIcon;

namespace {

const QString kMegaphone = QStringLiteral("📢");

// Whether a colour emoji font is installed (every Windows and macOS computer has one). Without one
// the megaphone would be drawn as an empty box, so the banner draws its own icon instead.
bool hasEmojiFont()
{
    static const bool found = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"Segoe UI Emoji", "Noto Color Emoji", "Apple Color Emoji", "Twemoji", "EmojiOne Color"})
            if (families.contains(QLatin1String(name), Qt::CaseInsensitive))
                return true;
        return false;
    }();
    return found;
}

} // namespace

NoticeBanner::NoticeBanner(ContentFeedService& feed, QWidget* parent) : QFrame(parent), feed_(feed)
{
    setObjectName(QStringLiteral("noticeBanner"));
    setStyleSheet(shell::theme::sheet(QStringLiteral("#noticeBanner { background: @amber100; border-bottom: 1px solid @amber300; }"
                                 "#noticeBanner QLabel { color: @amber900; background: transparent; }")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 8, 20, 8);
    row->setSpacing(8);
    if (!hasEmojiFont()) {
        icon_ = new QLabel(this);
        icon_->setObjectName(QStringLiteral("noticeIcon"));
        icon_->setPixmap(tintedIcon(QStringLiteral("notice"), QColor(0xb4, 0x53, 0x09), 18, devicePixelRatioF()));
        row->addWidget(icon_, 0, Qt::AlignTop);
    }
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("noticeText"));
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label_, 1);
    connect(&feed_, &ContentFeed::changed, this, &NoticeBanner::refresh);
    refresh();
}

QString NoticeBanner::text() const
{
    const QString notice = feed_.notice();
    return notice.isEmpty() ? QString() : kMegaphone + QLatin1Char(' ') + notice;
}

void NoticeBanner::refresh()
{
    const QString notice = feed_.notice();
    // With the banner's own icon in front, the text leaves out the emoji it stands for.
    label_->setText(icon_ || notice.isEmpty() ? notice : text());
    label_->setAccessibleName(text());
    setVisible(!notice.isEmpty());
}

} // namespace lekhora::feed::ui
