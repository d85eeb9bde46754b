/*
 * Builds the page shown in place of a switched-off section. It stacks a back link to the home
 * address, a title and a subtitle in one column, with a stretch below so they stay at the top.
 */
#include "shell/ui/closedsectionscreen.h"

#include "shell/router.h"
#include "shell/ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::shell {

ClosedSectionScreen::ClosedSectionScreen(Router& router, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("closedSectionScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(10);
    QPushButton* back = theme::makeLinkButton(QStringLiteral("← Back"), Section::Home, this);
    back->setObjectName(QStringLiteral("backLink"));
    // The router is captured by reference, which works because the router lives for the whole run.
    connect(back, &QPushButton::clicked, this, [&router] { router.navigate(QStringLiteral("/")); });
    column->addWidget(back);
    column->addWidget(theme::makeTitle(QStringLiteral("Not available right now"), this));
    column->addWidget(theme::makeSubtitle(
        QStringLiteral("This section has been switched off by Vidhara. Please choose something else from the home page."),
        this));
    column->addStretch(1);
    // Focus given to the screen goes to the back link, so keyboard users can return home at once.
    setFocusProxy(back);
}

} // namespace lekhora::shell
