#pragma once

#include <QFrame>

namespace lekhora::learn::ui {

// A course card of the learn index: a heading, a line of text and "Start →". The whole card is the
// link: click, Enter or Space opens it.
class CourseCard : public QFrame {
    Q_OBJECT
public:
    CourseCard(const QString& course, const QString& heading, const QString& text, QWidget* parent = nullptr);
    const QString& course() const { return course_; }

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

    QString course_;
    bool hovered_ = false;
};

} // namespace lekhora::learn::ui
