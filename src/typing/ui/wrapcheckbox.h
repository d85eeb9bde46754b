#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

namespace lekhora::typing::ui {

// A check box whose text wraps onto further lines in a narrow side column. Clicking the text
// toggles the box, as with an ordinary check box.
class WrapCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit WrapCheckBox(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setChecked(bool on);
    bool isChecked() const;
    QCheckBox* box() const { return box_; }

Q_SIGNALS:
    void toggled(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QCheckBox* box_ = nullptr;
    QLabel* label_ = nullptr;
};

} // namespace lekhora::typing::ui
