#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace lekhora::typing::ui {

// A labelled group of options of the typing settings: the chosen option is marked "●", the
// others "○". A disabled group carries " · Only for practice" (or another note) after its label.
class OptionGroup : public QWidget {
    Q_OBJECT
public:
    struct Option {
        QString value;
        QString text;
        QColor dot;  // a dot of this colour before the text, when valid
    };

    // `columns` options share a row.
    OptionGroup(const QString& label, const QList<Option>& options, int columns, QWidget* parent = nullptr);

    void setCurrent(const QString& value);
    const QString& current() const { return current_; }
    // Disables the group and shows `note` after its label; enables it again without one.
    void setLocked(bool locked, const QString& note = QStringLiteral(" · Only for practice"));
    bool locked() const { return locked_; }

    QString labelText() const;
    QPushButton* button(const QString& value) const;
    QStringList optionTexts() const;

Q_SIGNALS:
    void chosen(const QString& value);

private:
    void refresh();

    QString label_;
    QLabel* title_ = nullptr;
    QList<Option> options_;
    QList<QPushButton*> buttons_;
    QString current_;
    bool locked_ = false;
    QString note_;
};

} // namespace lekhora::typing::ui
