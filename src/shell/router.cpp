/*
 * Keeps the address history and applies every change through one queue. A change requested while
 * currentChanged is being emitted therefore waits and runs after that emission, in request order.
 */
#include "shell/router.h"

#include "host/urlopener.h"
#include "shell/appaddress.h"

namespace lekhora::shell {

// The history starts with one default Address, so current() always has an entry to return.
Router::Router(QObject* parent) : QObject(parent) { history_.append(Address{}); }

void Router::navigate(const QString& address, bool replace) { navigate(Address::parse(address), replace); }

void Router::navigate(const Address& address, bool replace)
{
    run([this, address, replace] {
        // A step returns true only if it changed history_. Navigating to the current address
        // changes nothing and emits nothing.
        if (address == history_.back())
            return false;
        if (replace)
            history_.back() = address;
        else
            history_.append(address);
        return true;
    });
}

void Router::back()
{
    run([this] {
        // The first entry is never removed, so history_ never becomes empty.
        if (history_.size() < 2)
            return false;
        history_.removeLast();
        return true;
    });
}

void Router::follow(const QString& target)
{
    if (isExternalTarget(target) || target.startsWith(QLatin1String("mailto:")) || target.startsWith(QLatin1String("tel:"))) {
        if (opener_)
            opener_->open(target);
        return;
    }
    navigate(toAppAddress(target));
}

void Router::run(std::function<bool()> step)
{
    pending_.push_back(std::move(step));
    // A nested call only queues its step; the outer loop below will run it.
    if (delivering_)
        return;
    delivering_ = true;
    while (!pending_.empty()) {
        const std::function<bool()> next = std::move(pending_.front());
        pending_.pop_front();
        // currentChanged is emitted only for steps that changed something, and it carries the
        // address in effect right after that step.
        if (next()) {
            const Address now = history_.back();
            Q_EMIT currentChanged(now);
        }
    }
    delivering_ = false;
}

} // namespace lekhora::shell
