#pragma once

#include <QAbstractScrollArea>
#include <QStringList>
#include <QTextLayout>

#include <memory>
#include <utility>

namespace lekhora::widgets {

// A scrolling area that shows one long text laid out once per width and font, for views that a
// student types against: a keystroke repaints only the lines it touched, so passages of thousands
// of words stay quick. Subclasses say what text is laid out and how far apart its lines sit, and
// paint it themselves; this class keeps the layout, the scroll range and the partial repaints.
class TextLayoutArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    ~TextLayoutArea() override;

    void setFontFamilies(const QStringList& families);
    void setFontPixelSize(int pixels);
    int fontPixelSize() const { return pixelSize_; }

protected:
    // `margin`: the white space kept around the text, in pixels.
    TextLayoutArea(int margin, QWidget* parent);

    // The text to lay out (line breaks as QChar::LineSeparator).
    virtual QString layoutText() const = 0;
    // Gives `line` its place with its top edge at `y` and returns where the next line starts.
    virtual qreal placeLine(QTextLine& line, qreal y) const = 0;
    // The scroll bar's single step.
    virtual int scrollStep() const { return std::max(1, pixelSize_); }
    // Called when the text moved under the student's place (a new width or font size).
    virtual void layoutMoved() {}

    int margin() const { return margin_; }
    int scrollOffset() const;
    // Lays the text out again before the next paint (the text changed).
    void invalidateLayout();
    void ensureLayout();
    // The current layout; null before the first layout.
    QTextLayout* textLayout() const { return layout_.get(); }
    // The text positions [from, to) of the lines that cross `paintRect` (viewport coordinates).
    std::pair<int, int> paintedRange(const QRect& paintRect) const;
    // Repaints the lines holding text positions from `from` to `to`.
    void repaintLines(int from, int to);
    // Scrolls as little as possible to show `textRect` (layout coordinates plus margin) with
    // `pad` pixels to spare above and below.
    void scrollIntoView(const QRectF& textRect, int pad);

    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    void updateScrollRange();

    int margin_;
    QStringList families_;
    int pixelSize_ = 20;
    std::unique_ptr<QTextLayout> layout_;
    bool layoutDirty_ = true;
    int layoutWidth_ = -1;
    qreal textHeight_ = 0;
};

} // namespace lekhora::widgets
