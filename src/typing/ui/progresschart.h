#pragma once

// The progress chart, drawn with QPainter: for typing and stenography, net speed per attempt
// (dots, green when passed) with its moving average, the board's pass speed as a dashed line and
// the personal best ringed, above accuracy per attempt with the pass accuracy; for efficiency
// tests the marks percentage alone; under them, bars of attempts per week.

#include "typing/progressseries.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace lekhora::typing::ui {

class ProgressChart : public QWidget {
    Q_OBJECT
public:
    explicit ProgressChart(QWidget* parent = nullptr);

    void setSeries(const ProgressSeries& series);
    const ProgressSeries& series() const { return series_; }

    // The chart drawn on a white picture of the given size (for "Save chart as PNG").
    QImage picture(const QSize& size) const;
    bool savePng(const QString& path, QString* error = nullptr) const;

    // Draws the whole chart into `area`.
    static void paintChart(QPainter& painter, const QRectF& area, const ProgressSeries& series);

    QSize sizeHint() const override { return {640, 420}; }
    QSize minimumSizeHint() const override { return {320, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProgressSeries series_;
};

} // namespace lekhora::typing::ui
