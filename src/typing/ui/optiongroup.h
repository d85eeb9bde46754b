#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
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

    // Up to `columns` options share a row; fewer when their labels would not fit.
    OptionGroup(const QString& label, const QList<Option>& options, int columns, QWidget* parent = nullptr);

    void setCurrent(const QString& value);
    const QString& current() const { return current_; }
    // Disables the group and shows `note` after its label; enables it again without one.
    void setLocked(bool locked, const QString& note = QStringLiteral(" · Only for practice"));
    bool locked() const { return locked_; }

    QString labelText() const;
    QPushButton* button(const QString& value) const;
    QStringList optionTexts() const;

    int columns() const { return shownColumns_; }

Q_SIGNALS:
    void chosen(const QString& value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void reflow();

    QString label_;
    QLabel* title_ = nullptr;
    QList<Option> options_;
    QList<QPushButton*> buttons_;
    QGridLayout* grid_ = nullptr;
    int maxColumns_ = 1;
    int shownColumns_ = 0;
    QString current_;
    bool locked_ = false;
    QString note_;
};

} // namespace lekhora::typing::ui
