#pragma once

#include "shell/address.h"

#include <QObject>
#include <QStringList>

namespace lekhora::shell {

// What the screens ask of the online content feed: whether a rule key ("section:steno",
// "exam:ssc-cgl", …) is switched on, and which rule keys guard an address. The section gate closes
// an address when any of its keys is switched off; lists leave out switched-off entries.
//
// The feed may be replaced once while the application runs; `changed` tells the screens to look
// again.
class ContentFeed : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isVisible(const QString& ruleKey) const = 0;
    virtual QStringList ruleKeysFor(const QString& path, const QUrlQuery& query) const = 0;

    // True when every rule key of the address is visible.
    bool isOpen(const Address& address) const;

Q_SIGNALS:
    void changed();
};

// The feed of a first start without network: no rules, so every key is visible.
class EmptyContentFeed : public ContentFeed {
    Q_OBJECT
public:
    using ContentFeed::ContentFeed;
    bool isVisible(const QString&) const override { return true; }
    QStringList ruleKeysFor(const QString&, const QUrlQuery&) const override { return {}; }
};

} // namespace lekhora::shell
