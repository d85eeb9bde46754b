#pragma once

#include <QWidget>

namespace lekhora::shell {

class Router;

// Shown for an address that no screen answers (a mistyped --open address, an old link): one line
// saying the page does not exist, and a link to the home screen.
class NotFoundScreen : public QWidget {
    Q_OBJECT
public:
    NotFoundScreen(Router& router, const QString& path, QWidget* parent = nullptr);
};

} // namespace lekhora::shell
