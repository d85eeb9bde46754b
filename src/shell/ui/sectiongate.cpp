#include "shell/ui/sectiongate.h"

#include "shell/contentfeed.h"
#include "shell/router.h"
#include "shell/services.h"
#include "shell/ui/closedsectionscreen.h"
#include "shell/ui/notfoundscreen.h"
#include "shell/ui/screenregistry.h"

#include <QVBoxLayout>

namespace lekhora::shell {

SectionGate::SectionGate(Router& router, ScreenRegistry& registry, Services& services, QWidget* parent)
    : QWidget(parent), router_(router), registry_(registry), services_(services)
{
    setObjectName(QStringLiteral("sectionGate"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    if (services_.feed)
        connect(services_.feed, &ContentFeed::changed, this, &SectionGate::feedChanged);
}

void SectionGate::show(const Address& address)
{
    const quint64 generation = ++generation_;
    address_ = address;
    closed_ = services_.feed && !services_.feed->isOpen(address);
    if (closed_) {
        install(new ClosedSectionScreen(router_));
        return;
    }
    const std::optional<ScreenRegistry::Match> match = registry_.match(address);
    if (!match) {
        install(new NotFoundScreen(router_, address.path));
        return;
    }
    if (!match->entry->factory) {
        install(nullptr);
        router_.navigate(match->entry->redirectTo, true);
        return;
    }
    QWidget* screen = match->entry->factory(ScreenContext{router_, services_, address, match->params});
    if (generation != generation_) {
        // The screen moved on while it was being built (a redirect from its constructor): the
        // address it led to is showing already, so this one is dropped unseen.
        if (screen)
            screen->deleteLater();
        return;
    }
    install(screen);
}

void SectionGate::install(QWidget* widget)
{
    if (current_) {
        // The old screen may be the one whose click led here: let it finish before it goes.
        current_->hide();
        layout_->removeWidget(current_);
        current_->deleteLater();
    }
    current_ = widget;
    if (widget) {
        layout_->addWidget(widget);
        widget->show();
        if (isVisible())
            widget->setFocus(Qt::OtherFocusReason);
    }
    Q_EMIT screenShown(widget);
}

void SectionGate::feedChanged()
{
    // Keep a screen that stays open (and its state); rebuild only when the gate's answer changes.
    const bool closedNow = services_.feed && !services_.feed->isOpen(address_);
    if (closedNow != closed_)
        show(address_);
}

} // namespace lekhora::shell
