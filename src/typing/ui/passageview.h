#pragma once

#include "widgets/textlayoutarea.h"
#include "typing/highlight.h"

#include <QColor>

#include <vector>

namespace lekhora::typing::ui {

// The passage of a typing test with the student's place in it: the highlighted part (the next
// character or the current word) on a coloured background, and optionally the wrongly typed
// characters before it in red. The text is laid out once per width and font; a keystroke repaints
// only the lines whose look changed, so a passage of thousands of words stays quick to type
// against. Used by the typing test runner.
class PassageView : public widgets::TextLayoutArea {
    Q_OBJECT
public:
    explicit PassageView(QWidget* parent = nullptr);

    // The passage; with `wrapOnlyAtSpaces` (Kruti Dev text, whose signs "/", "-", "|" are letters
    // inside words) lines break only at white space.
    void setPassage(const QString& passage, bool wrapOnlyAtSpaces = false);
    void setTyped(const QString& typed);
    // None: no background, nothing marked.
    void setHighlightMode(HighlightMode mode);
    void setHighlightColor(const QColor& color);
    // Wrongly typed passage characters before the highlighted part in red.
    void setShowWrongRed(bool on);
    // After every change of the typed text: keep the highlighted part in view (with `byLine`, by
    // making its line the top line).
    void setAutoScroll(bool on, bool byLine);
    void setScrollBarShown(bool shown);

    const QString& passage() const { return passage_; }
    const QString& typed() const { return typed_; }
    HighlightRange highlight() const { return range_; }
    HighlightMode highlightMode() const { return mode_; }
    bool showsWrongRed() const { return wrongRed_; }
    QColor highlightColor() const { return highlightColor_; }
    // Passage positions shown red, as [start, end) pairs.
    std::vector<std::pair<int, int>> wrongRanges() const;
    // The first piece of the highlighted part in viewport coordinates (null at the passage end).
    QRect highlightRect() const;
    // Scrolls the highlighted part into view as the auto-scroll setting says.
    void revealHighlight();
    // Device-independent height of one line of text.
    int lineHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QString layoutText() const override;
    qreal placeLine(QTextLine& line, qreal y) const override;
    int scrollStep() const override;
    void layoutMoved() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshState(bool repaintAll);
    void repaintPassageRange(int from, int to);
    int displayPosition(int passagePosition) const;
    QRectF rectOf(int from, int to) const;  // first line piece, layout coordinates
    std::vector<QRectF> rectsOf(int from, int to) const;

    QString passage_;
    QString display_;
    std::vector<int> toDisplay_;  // passage position → display position (size n + 1)
    QString typed_;
    HighlightMode mode_ = HighlightMode::None;
    QColor highlightColor_{0xfd, 0xe0, 0x47};
    bool wrongRed_ = false;
    bool autoScroll_ = true;
    bool byLine_ = false;

    HighlightRange range_;
    std::vector<std::pair<int, int>> wrong_;  // passage positions
};

} // namespace lekhora::typing::ui
