#pragma once

#include <QFrame>

class QCheckBox;
class QLabel;
class QPushButton;

namespace lekhora::typing::ui {

// The start panel's line about the passage of a board test: "Passage 17 of 40 · Economy" with the
// passage's title, "Another passage", and the choice between the passage bank and the built-in
// sample ("Practise with the passage bank").
class PassageBankLine : public QFrame {
    Q_OBJECT
public:
    explicit PassageBankLine(QWidget* parent = nullptr);

    // `line` empty: the built-in sample is shown.
    void setPassage(const QString& line, const QString& title);

    QLabel* lineLabel() const { return line_; }
    QLabel* titleLabel() const { return title_; }
    QPushButton* anotherButton() const { return another_; }
    QCheckBox* bankBox() const { return bank_; }

Q_SIGNALS:
    void anotherRequested();
    void bankChosen(bool on);

private:
    QLabel* line_ = nullptr;
    QLabel* title_ = nullptr;
    QPushButton* another_ = nullptr;
    QCheckBox* bank_ = nullptr;
};

} // namespace lekhora::typing::ui
