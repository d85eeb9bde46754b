#pragma once

#include <QFrame>

class QLabel;

namespace lekhora::efficiency {

// One paper on the efficiency hub: its title in bold and "13 questions · 25 marks" below. The
// whole card is the link: click, Enter or Space opens it.
class PaperCard : public QFrame {
    Q_OBJECT
public:
    PaperCard(const QString& title, const QString& detail, const QString& route, QWidget* parent = nullptr);
    QString route() const { return route_; }

Q_SIGNALS:
    void activated(const QString& route);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyStyle();

    QString route_;
    bool hovered_ = false;
};

} // namespace lekhora::efficiency
