#pragma once

#include "learn/altcodes.h"

#include <QObject>

namespace lekhora::learn::ui {

// Lets a typing box take Alt codes: Alt held, digits on the numeric pad, Alt let go types the
// character (Alt+0216 types Ø, the Kruti Dev क्र). The character reaches the box as a committed
// input-method text, so the box's own acceptance rule decides whether it is taken. Windows composes
// Alt codes itself and sends the character as ordinary text, so there the filter does nothing.
class AltCodeInput : public QObject {
    Q_OBJECT
public:
    // Watches `box` (installs itself as its event filter; owned by the box).
    static AltCodeInput* install(QObject* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AltCodeInput(QObject* parent);
    AltCodeComposer composer_;
};

} // namespace lekhora::learn::ui
