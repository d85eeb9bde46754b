#pragma once

#include "efficiency/sheet/sheetchart.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

namespace lekhora::sheet {
class SheetEditor;
class SheetRibbon;
}

namespace lekhora::sheet::ui {

class SheetGridView;

// Paints one chart into `bounds` (380 × 230 at 100 %): white face, outline (green and 2 pixels
// when selected), title, value axis with nice numbers and grid lines, category labels, the
// columns, bars, lines or pie slices in the chart colours and the legend. `tips` receives the
// areas that carry tooltips ("Series, Category: value").
void paintChart(QPainter& p, const QRect& bounds, const ChartSpec& chart, const ChartData& data, bool selected,
                std::vector<std::pair<QRectF, QString>>* tips = nullptr);

// One chart over the grid's viewport: selects on press, moves by dragging, deletes with Delete or
// Backspace, and shows a small bar (Chart Title, Change Chart Type, Delete Chart) while selected.
class SheetChartWidget : public QWidget {
    Q_OBJECT
public:
    SheetChartWidget(SheetEditor& editor, SheetRibbon& commands, SheetGridView& grid, QWidget* parent);
    ~SheetChartWidget() override;
    void setChart(const ChartSpec& chart, const ChartData& data);
    const ChartSpec& chart() const { return chart_; }
    void setSelected(bool on);
    bool isSelected() const { return selected_; }
    // The tooltip of the part under a point ("" when none).
    QString tipAt(QPoint pos) const;

Q_SIGNALS:
    void pressed(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildBar();
    void placeBar();
    SheetEditor& editor_;
    SheetRibbon& commands_;
    SheetGridView& grid_;
    ChartSpec chart_;
    ChartData data_;
    bool selected_ = false;
    QPointer<QWidget> bar_;
    QPoint pressAt_;
    QPoint startPos_;
    bool moving_ = false;
    std::vector<std::pair<QRectF, QString>> tips_;
};

// Keeps one SheetChartWidget per chart of the sheet, placed at its anchor cell so that charts
// follow scrolling and frozen panes and never cover the headings.
class SheetChartLayer : public QObject {
    Q_OBJECT
public:
    SheetChartLayer(SheetEditor& editor, SheetRibbon& commands, SheetGridView& grid);
    // Brings the widgets up to date with the sheet's charts (after a change).
    void sync();
    // Moves the widgets to their anchors (after scrolling or resizing).
    void place();
    std::vector<SheetChartWidget*> widgets() const;
    SheetChartWidget* widget(const QString& id) const;
    void select(const QString& id);   // "" clears the selection
    QString selectedId() const { return selected_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SheetEditor& editor_;
    SheetRibbon& commands_;
    SheetGridView& grid_;
    std::vector<QPointer<SheetChartWidget>> widgets_;
    QString selected_;
    bool synced_ = false;
};

} // namespace lekhora::sheet::ui
