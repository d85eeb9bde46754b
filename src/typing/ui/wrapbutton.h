#pragma once

#include <QPushButton>

namespace lekhora::typing::ui {

// A push button whose text wraps onto further lines in a narrow column instead of widening the
// column (a long sentence such as the exam-rules lock). Drawn with its style sheet's frame and
// colours; the text is left-aligned.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(const QRect& area) const;
};

} // namespace lekhora::typing::ui
