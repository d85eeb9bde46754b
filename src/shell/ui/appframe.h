#pragma once

#include "shell/address.h"

#include <QWidget>

class QVBoxLayout;

namespace lekhora::shell {

class AppHeader;
class Router;
class ScreenRegistry;
class SectionGate;
class Services;

// The frame around every screen: the header coloured by the section of the current address, the
// banner area (notices and update offers are added there), and the body, which is the section
// gate showing the current address's screen.
//
// When the frame first appears it asks the host for the version, shows it in the brand, sets the
// window title to "Lekhora v" + version + " - Vidhara", and emits `started` (once per run; the
// content feed and update check start from there).
class AppFrame : public QWidget {
    Q_OBJECT
public:
    AppFrame(Router& router, ScreenRegistry& registry, Services& services, QWidget* parent = nullptr);

    AppHeader* header() const { return header_; }
    SectionGate* gate() const { return gate_; }
    Router& router() const { return router_; }
    Services& services() const { return services_; }
    // The version shown in the brand; empty until the frame has appeared.
    const QString& versionText() const { return version_; }

    // Banners sit under the header in the order added; hide a banner to take it away.
    void addBanner(QWidget* banner);
    // Header buttons go before "Home".
    void addHeaderButton(QWidget* button);

Q_SIGNALS:
    void started();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void addressChanged(const Address& address);
    void start();

    Router& router_;
    ScreenRegistry& registry_;
    Services& services_;
    AppHeader* header_ = nullptr;
    QVBoxLayout* banners_ = nullptr;
    SectionGate* gate_ = nullptr;
    QString version_;
    bool started_ = false;
};

} // namespace lekhora::shell
