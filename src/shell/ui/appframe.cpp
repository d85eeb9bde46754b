/*
 * Lays out the application frame as one column: the header, a banner layout, then the section gate
 * taking the remaining height. It keeps the header and gate in step with the router's current
 * address, and the header's brand and buttons navigate to "/" or "/results". The first show calls
 * start, which reads the version, puts it in the brand and window title, and emits started.
 */
#include "shell/ui/appframe.h"

#include "host/version.h"
#include "host/windowservices.h"
#include "shell/router.h"
#include "shell/section.h"
#include "shell/services.h"
#include "shell/ui/appheader.h"
#include "shell/ui/sectiongate.h"
#include "shell/ui/theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lekhora::shell {

AppFrame::AppFrame(Router& router, ScreenRegistry& registry, Services& services, QWidget* parent)
    : QWidget(parent), router_(router), registry_(registry), services_(services)
{
    setObjectName(QStringLiteral("appFrame"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Zero margins and spacing let the header band, the banners and the body touch edge to edge.
    column->setSpacing(0);

    header_ = new AppHeader(this);
    column->addWidget(header_);
    banners_ = new QVBoxLayout;
    banners_->setContentsMargins(0, 0, 0, 0);
    banners_->setSpacing(0);
    column->addLayout(banners_);
    gate_ = new SectionGate(router_, registry_, services_, this);
    // Stretch factor 1 gives the gate all spare height; the header and banners keep their size
    // hints.
    column->addWidget(gate_, 1);

    connect(header_, &AppHeader::brandClicked, this, [this] { router_.navigate(QStringLiteral("/")); });
    connect(header_, &AppHeader::homeClicked, this, [this] { router_.navigate(QStringLiteral("/")); });
    connect(header_, &AppHeader::resultsClicked, this, [this] { router_.navigate(QStringLiteral("/results")); });
    connect(&router_, &Router::currentChanged, this, &AppFrame::addressChanged);
    // The connection covers only later changes, so the address current at construction is applied
    // here by hand.
    addressChanged(router_.current());
}

void AppFrame::addBanner(QWidget* banner) { banners_->addWidget(banner); }

void AppFrame::addHeaderButton(QWidget* button) { header_->addButton(button); }

void AppFrame::addressChanged(const Address& address)
{
    header_->setSection(sectionOf(address));
    gate_->show(address);
}

void AppFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // started_ is set inside start. Hiding and showing the frame again therefore neither repeats
    // the version work nor emits started a second time.
    if (!started_)
        start();
}

void AppFrame::start()
{
    started_ = true;
    version_ = host::version();
    header_->setVersion(version_);
    // The title is changed only when there is a non-empty version and a window service; otherwise
    // it is left untouched.
    if (!version_.isEmpty() && services_.window)
        services_.window->setTitle(host::runningTitle(version_));
    Q_EMIT started();
}

void AppFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Paints the whole frame with the theme's page colour behind its children.
    p.fillRect(rect(), QColor(QLatin1String(theme::kPage)));
}

} // namespace lekhora::shell
