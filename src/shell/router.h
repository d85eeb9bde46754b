#pragma once

#include "shell/address.h"

#include <QList>
#include <QObject>

#include <deque>
#include <functional>

namespace lekhora::host {
class UrlOpener;
}

namespace lekhora::shell {

// The current screen address and the history of visited addresses. Screens move with `navigate`
// (a new history entry, or with replace the current entry is replaced) and `back`.
//
// A navigation asked for while `currentChanged` is being delivered (a screen that redirects as it
// is built) runs right after that delivery, so every receiver sees the addresses in order.
class Router : public QObject {
    Q_OBJECT
public:
    explicit Router(QObject* parent = nullptr);

    const Address& current() const { return history_.back(); }
    const QList<Address>& history() const { return history_; }

    void navigate(const QString& address, bool replace = false);
    void navigate(const Address& address, bool replace = false);
    bool canGoBack() const { return history_.size() > 1; }
    void back();

    // Follows a link or a back/return target: "http:", "https:", "mailto:" and "tel:" targets are
    // opened with the system's default handler (through the opener set here; refused addresses are dropped),
    // others are turned into application addresses with toAppAddress and navigated to.
    void follow(const QString& target);
    void setUrlOpener(host::UrlOpener* opener) { opener_ = opener; }

Q_SIGNALS:
    void currentChanged(const lekhora::shell::Address& address);

private:
    void run(std::function<bool()> step);

    QList<Address> history_;
    std::deque<std::function<bool()>> pending_;
    bool delivering_ = false;
    host::UrlOpener* opener_ = nullptr;
};

} // namespace lekhora::shell
