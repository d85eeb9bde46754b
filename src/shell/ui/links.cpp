/*
 * Hands a rich-text label's activated links, by mouse or keyboard, to Router::follow instead of
 * letting the label open them.
 */
#include "shell/ui/links.h"

#include "shell/router.h"

#include <QLabel>

namespace lekhora::shell {

void routeLinks(QLabel* label, Router& router)
{
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(label->textInteractionFlags() | Qt::LinksAccessibleByMouse
                                   | Qt::LinksAccessibleByKeyboard);
    // With the router as context object, the connection ends if the router is destroyed.
    QObject::connect(label, &QLabel::linkActivated, &router, [&router](const QString& link) { router.follow(link); });
}

} // namespace lekhora::shell
