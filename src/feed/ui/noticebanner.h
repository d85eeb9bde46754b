#pragma once

#include <QFrame>

class QLabel;

namespace lekhora::feed {
class ContentFeedService;
}

namespace lekhora::feed::ui {

// The feed's notice under the header: "📢 " + the notice, shown while the notice is not empty.
// The notice is shown as plain text, never as markup. Where no emoji font is installed, the
// megaphone is drawn as an icon in front of the text.
class NoticeBanner : public QFrame {
    Q_OBJECT
public:
    explicit NoticeBanner(ContentFeedService& feed, QWidget* parent = nullptr);
    // "📢 " + the notice; empty while there is none.
    QString text() const;

private:
    void refresh();

    ContentFeedService& feed_;
    QLabel* icon_ = nullptr;
    QLabel* label_ = nullptr;
};

} // namespace lekhora::feed::ui
