#pragma once

#include "shell/section.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace lekhora::shell {

// The header of the application frame, coloured by the current section: the brand (logo,
// "VIDHARA", "Lekhora" + " v" + version once known) linking home, the section chip (not on home),
// extra buttons (the update offer), "Home" and "My Results".
class AppHeader : public QWidget {
    Q_OBJECT
public:
    explicit AppHeader(QWidget* parent = nullptr);

    void setSection(Section section);
    Section section() const { return section_; }
    void setVersion(const QString& version);
    // Adds a button before "Home" (e.g. "⬆ Update now!").
    void addButton(QWidget* button);

    QPushButton* homeButton() const { return home_; }
    QPushButton* resultsButton() const { return results_; }

Q_SIGNALS:
    void brandClicked();
    void homeClicked();
    void resultsClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColours();

    Section section_ = Section::Home;
    QToolButton* brandLogo_ = nullptr;
    QLabel* brandName_ = nullptr;
    QLabel* brandProduct_ = nullptr;
    QWidget* chip_ = nullptr;
    QLabel* chipIcon_ = nullptr;
    QLabel* chipText_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QPushButton* home_ = nullptr;
    QPushButton* results_ = nullptr;
};

} // namespace lekhora::shell
