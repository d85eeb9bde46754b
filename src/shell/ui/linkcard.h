#pragma once

#include <QFrame>

namespace lekhora::shell {

// A card that is a link as a whole: a focusable frame that emits `activated` on a left click,
// Enter or Space and restyles itself when hovered or focused. Subclasses lay out their labels,
// call passClicksThrough() so clicks on a label reach the card, and paint their look in
// applyStyle(), which runs again whenever the card lights up or dims.
class LinkCard : public QFrame {
    Q_OBJECT
public:
    explicit LinkCard(QWidget* parent = nullptr);

    bool isLit() const { return hovered_ || hasFocus(); }

Q_SIGNALS:
    void activated();

protected:
    virtual void applyStyle() = 0;

    // Lets mouse clicks on the card's labels fall through to the card itself.
    void passClicksThrough();
    // The usual card frame under this card's object name: the surface colour (or `soft` when lit)
    // with a 1-pixel border in `border` (2 pixels in `accent` when lit), and transparent labels.
    QString frameStyle(const QString& soft, const QString& accent, const QString& border, int radius) const;

    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hovered_ = false;
};

} // namespace lekhora::shell
