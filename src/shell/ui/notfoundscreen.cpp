/*
 * Builds the page for an address that no screen answers. It shows a title, a line quoting the
 * address, and a link back to the home address. The link also takes the screen's focus.
 */
#include "shell/ui/notfoundscreen.h"

#include "shell/router.h"
#include "shell/ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace lekhora::shell {

NotFoundScreen::NotFoundScreen(Router& router, const QString& path, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notFoundScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(10);
    column->addWidget(theme::makeTitle(QStringLiteral("Page not found"), this));
    QLabel* line = theme::makeSubtitle(QString(), this);
    line->setObjectName(QStringLiteral("notFoundLine"));
    // Plain text makes any markup characters in the address show literally instead of being
    // rendered.
    line->setTextFormat(Qt::PlainText);
    // A long address is cut: it is only there to be recognised.
    constexpr int kShownLength = 60;
    // A 75-character path shows its first 60 characters plus an ellipsis. A path of 60 characters
    // or fewer is shown whole.
    const QString shown = path.size() > kShownLength ? path.left(kShownLength) + QChar(0x2026) : path;
    line->setText(QStringLiteral("The page \u201c") + shown + QStringLiteral("\u201d does not exist in Lekhora."));
    column->addWidget(line);
    QPushButton* home = theme::makeLinkButton(QStringLiteral("Go to the home page"), Section::Home, this);
    home->setObjectName(QStringLiteral("homeLink"));
    connect(home, &QPushButton::clicked, this, [&router] { router.navigate(QStringLiteral("/")); });
    // Left alignment keeps the button at its natural width instead of stretching it across the
    // column.
    column->addWidget(home, 0, Qt::AlignLeft);
    column->addStretch(1);
    setFocusProxy(home);
}

} // namespace lekhora::shell
