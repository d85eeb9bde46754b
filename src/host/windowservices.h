#pragma once

#include <QString>

namespace lekhora::host {

// The main window's services to the screens: its title and the full-screen switch. The screens
// track whether they asked for full screen themselves; `isFullscreen` reports the window's state.
class WindowServices {
public:
    virtual ~WindowServices() = default;
    virtual void setTitle(const QString& title) = 0;
    virtual QString title() const = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual bool isFullscreen() const = 0;
};

} // namespace lekhora::host
