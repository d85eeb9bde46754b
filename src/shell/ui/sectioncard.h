#pragma once

#include "shell/section.h"

#include <QFrame>

namespace lekhora::shell {

// A home-screen card: the section's icon, its label as heading, a line of text and "Open →".
// The whole card is the link: click, Enter or Space opens it.
class SectionCard : public QFrame {
    Q_OBJECT
public:
    SectionCard(Section section, const QString& text, QWidget* parent = nullptr);
    Section section() const { return section_; }

Q_SIGNALS:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyStyle();

    Section section_;
    bool hovered_ = false;
};

} // namespace lekhora::shell
