#pragma once

#include "learn/itemstatistics.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QStringList>
#include <QTextLayout>

#include <memory>

namespace lekhora::learn::ui {

// The practice text with the typed part marked: correct runs in dark ink, wrong runs in red with
// a light red underline, the next character inside a rounded marker, the rest in plain ink. The
// text is laid out once per width and font; a keystroke only repaints the lines it touched.
class PassageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PassageView(QWidget* parent = nullptr);
    ~PassageView() override;

    void setTarget(const QString& target);
    void setTyped(const QString& typed);
    void setFontFamilies(const QStringList& families);
    void setFontPixelSize(int pixels);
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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    void ensureLayout();
    void updateScrollRange();
    QRectF markerRectInText();
    void repaintPositions(int from, int to);

    QString target_;
    QString typed_;
    QStringList families_;
    int pixelSize_ = 20;
    QColor highlight_{0xfd, 0xe0, 0x47};
    bool autoScroll_ = true;

    std::unique_ptr<QTextLayout> layout_;
    bool layoutDirty_ = true;
    int layoutWidth_ = -1;
    qreal textHeight_ = 0;
    std::vector<ItemRun> runs_;
};

} // namespace lekhora::learn::ui
