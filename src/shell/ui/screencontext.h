#pragma once

#include "shell/address.h"
#include "shell/router.h"
#include "shell/section.h"
#include "shell/services.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace lekhora::shell {

// What a screen receives when its address is shown: the router to move on, the services, the
// address itself, and the parameters its pattern took (":slug" → params["slug"]).
// Router and services live for the whole run, so a screen may keep a copy of its context.
struct ScreenContext {
    Router& router;
    Services& services;
    Address address;
    QHash<QString, QString> params;

    QString param(const QString& name) const { return params.value(name); }
    QString queryValue(const QString& key) const { return address.queryValue(key); }
    Section section() const { return sectionOf(address); }
};

// Builds the screen for an address. The returned widget is owned by the frame and deleted when
// another address is shown; nullptr shows an empty body. A factory may move on with
// router.navigate(…, true) while building: the address it leads to is shown and whatever the
// factory then returns is dropped.
using ScreenFactory = std::function<QWidget*(const ScreenContext& context)>;

} // namespace lekhora::shell
