#pragma once

#include <QFrame>
#include <QPushButton>

class QLabel;

namespace lekhora::feed {
class ContentFeedService;
}

namespace lekhora::feed::ui {

// The update offer under the header (after the notice): in bold "New version X is available",
// then " (you have Y)." and the notes; on its right "⬆ Update now!" and "Later". "Later" hides the
// banner until the application is started again. Texts from the service are shown as plain text.
class UpdateBanner : public QFrame {
    Q_OBJECT
public:
    explicit UpdateBanner(ContentFeedService& feed, QWidget* parent = nullptr);

    // The banner's text without formatting.
    QString text() const;
    bool dismissed() const { return dismissed_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* laterButton() const { return later_; }

Q_SIGNALS:
    void updateRequested();

private:
    void refresh();

    ContentFeedService& feed_;
    QLabel* label_ = nullptr;
    QPushButton* update_ = nullptr;
    QPushButton* later_ = nullptr;
    bool dismissed_ = false;
};

// The header's "⬆ Update now!" button: shown while an update is offered, also after "Later".
class UpdateHeaderButton : public QPushButton {
    Q_OBJECT
public:
    explicit UpdateHeaderButton(ContentFeedService& feed, QWidget* parent = nullptr);

private:
    void refresh();

    ContentFeedService& feed_;
};

} // namespace lekhora::feed::ui
