#pragma once

// The one-second beat of the dictation's countdown and transcription clock. The application
// uses a timer; tests fire the beats themselves.

#include <QObject>
#include <QTimer>

namespace lekhora::steno {

class Ticker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Ticker() override = default;

    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void ticked();
};

// A Ticker on a precise timer of the thread it lives in.
class TimerTicker : public Ticker {
    Q_OBJECT
public:
    explicit TimerTicker(QObject* parent = nullptr);

    void start(int intervalMs) override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer timer_;
};

} // namespace lekhora::steno
