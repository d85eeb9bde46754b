#pragma once

#include "shell/address.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace lekhora::shell {

class Router;
class ScreenRegistry;
class Services;

// The body of the application frame. For the current address it shows the registered screen, or
// the "Not available right now" screen when any rule key guarding the address is switched off,
// or nothing when no screen is registered for the address. A redirect entry moves on to its
// target, replacing the address in the history. The previous screen is dropped whenever another
// address is shown.
class SectionGate : public QWidget {
    Q_OBJECT
public:
    SectionGate(Router& router, ScreenRegistry& registry, Services& services, QWidget* parent = nullptr);

    void show(const Address& address);
    // The widget shown now: the screen, the closed screen, the "page not found" screen, or
    // nullptr while a screen that moved on is replaced.
    QWidget* currentWidget() const { return current_; }
    bool isClosed() const { return closed_; }

Q_SIGNALS:
    void screenShown(QWidget* widget);

private:
    void install(QWidget* widget);
    void feedChanged();

    Router& router_;
    ScreenRegistry& registry_;
    Services& services_;
    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> current_;
    Address address_;
    bool closed_ = false;
    // Counts calls to show(), so a screen whose construction already led elsewhere is not installed.
    quint64 generation_ = 0;
};

} // namespace lekhora::shell
