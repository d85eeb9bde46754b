#pragma once

// One word of the word-by-word views, drawn in the look of its status the way an examiner marks
// a script: green when right, grey when not reached, red with a wavy line when substituted, in a
// red box when missing, struck through when added or repeated, blue with a dotted line for a half
// mistake. A marked word is a button: it carries its spacing badge and the expected word in grey
// brackets, explains itself in a tooltip and a spoken label, and shows its details when chosen.

#include "typing/resultviews.h"

#include <QAbstractButton>
#include <QFont>
#include <QWidget>

namespace lekhora::typing::ui {

// The parts of a drawn word and their places, measured for a font.
struct EntryWordGeometry {
    QRect text;
    QRect badge;
    QRect expected;
    QSize size;
};

// A correct or remaining word: plain text in its look.
class EntryWordText : public QWidget {
public:
    EntryWordText(const EntryView& view, const QFont& font, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    const EntryView& view() const { return view_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EntryView view_;
    EntryWordGeometry geometry_;
};

// A marked word.
class EntryWordButton : public QAbstractButton {
public:
    EntryWordButton(const EntryView& view, const QFont& font, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    const EntryView& view() const { return view_; }
    // Where the spacing badge is drawn (empty without one).
    QRect badgeRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    EntryView view_;
    EntryWordGeometry geometry_;
};

EntryWordGeometry entryWordGeometry(const EntryView& view, const QFont& font);
// Draws the word at the top left of `rect` in the places measured by `geometry`; `focused` draws
// the keyboard focus ring.
void paintEntryWord(QPainter& painter, const QRect& rect, const EntryView& view, const QFont& font,
                    const EntryWordGeometry& geometry, bool focused, bool hovered);

} // namespace lekhora::typing::ui
