#pragma once

#include <QWidget>

namespace lekhora::shell {

class Router;

// Shown by the section gate in place of a screen whose section or item the content feed has
// switched off.
class ClosedSectionScreen : public QWidget {
    Q_OBJECT
public:
    explicit ClosedSectionScreen(Router& router, QWidget* parent = nullptr);
};

} // namespace lekhora::shell
