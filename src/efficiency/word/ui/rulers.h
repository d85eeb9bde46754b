#pragma once

// The rulers beside the page. The horizontal ruler spans the sheet: ticks every 1/8 inch counted
// from the left margin, longer every 1/2 inch, the inch numbers, and the indent markers of the
// paragraph holding the caret ("First Line Indent", "Hanging Indent", "Left Indent", "Right
// Indent"), dragged in steps of 6 pixels; while a header or footer is edited it shows the centre
// and right tab stops instead. The vertical ruler shows each sheet's top and bottom margins.

#include <QWidget>

#include <functional>

namespace lekhora::word {

class EditorModel;
class PageView;

class HorizontalRuler : public QWidget {
    Q_OBJECT

public:
    HorizontalRuler(EditorModel& model, PageView& page, QWidget* parent = nullptr);

    // Whether the markers can be dragged (the profile allows indenting and the editor is unlocked).
    void setDraggable(std::function<bool()> allowed) { draggable_ = std::move(allowed); }

    enum class Marker { None, FirstLine, Hanging, Left, Right };
    // The indents (pixels at 100 %, from the left margin) of the paragraph holding the caret.
    struct Indents {
        double first = 0;   // first line
        double rest = 0;    // the other lines
        double right = 0;   // from the right margin
    };
    Indents indents() const;
    // Moves a marker to a position (pixels from the left margin, snapped to 6) and sets the
    // paragraphs' indents through the editor model.
    void moveMarker(Marker marker, double x);

    QSize sizeHint() const override { return {200, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double sheetLeft() const;     // view x of the sheet's left edge
    double scale() const;
    Marker markerAt(const QPointF& point) const;

    EditorModel& model_;
    PageView& page_;
    std::function<bool()> draggable_;
    Marker dragging_ = Marker::None;
    double dragX_ = 0;
};

class VerticalRuler : public QWidget {
    Q_OBJECT

public:
    explicit VerticalRuler(PageView& page, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {18, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageView& page_;
};

} // namespace lekhora::word
