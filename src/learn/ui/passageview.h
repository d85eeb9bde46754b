#pragma once

#include "keyboard/itemstatistics.h"
#include "widgets/textlayoutarea.h"

#include <QColor>

namespace lekhora::learn::ui {

using keyboard::ItemRun;

// The practice text with the typed part marked: correct runs in dark ink, wrong runs in red with
// a light red underline, the next character inside a rounded marker, the rest in plain ink. The
// text is laid out once per width and font; a keystroke only repaints the lines it touched.
class PassageView : public widgets::TextLayoutArea {
    Q_OBJECT
public:
    explicit PassageView(QWidget* parent = nullptr);

    void setTarget(const QString& target);
    void setTyped(const QString& typed);
    void setHighlightColor(const QColor& color);
    void setAutoScroll(bool on);

    const QString& target() const { return target_; }
    const QString& typed() const { return typed_; }
    // The marker's rectangle in viewport coordinates (empty when there is no text).
    QRect markerRect() const;
    // Scrolls the marker into view with the least movement.
    void revealMarker();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString layoutText() const override;
    qreal placeLine(QTextLine& line, qreal y) const override;
    void layoutMoved() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF markerRectInText();

    QString target_;
    QString typed_;
    QColor highlight_{0xfd, 0xe0, 0x47};
    bool autoScroll_ = true;
    std::vector<ItemRun> runs_;
};

} // namespace lekhora::learn::ui
