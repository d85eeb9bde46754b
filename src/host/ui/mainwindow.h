#pragma once

#include "host/windowservices.h"

#include <QMainWindow>

namespace lekhora::host {

// The one application window, named "main": 1100 × 780 at start, never smaller than 720 × 560,
// titled "Lekhora - Vidhara" until the application frame sets the running title.
class MainWindow : public QMainWindow, public WindowServices {
    Q_OBJECT
public:
    static constexpr int kStartWidth = 1100;
    static constexpr int kStartHeight = 780;
    static constexpr int kMinimumWidth = 720;
    static constexpr int kMinimumHeight = 560;

    explicit MainWindow(QWidget* parent = nullptr);

    void setTitle(const QString& title) override;
    QString title() const override;
    void setFullscreen(bool on) override;
    bool isFullscreen() const override;

Q_SIGNALS:
    void fullscreenChanged(bool on);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool wasMaximized_ = false;
};

} // namespace lekhora::host
