#pragma once

// The stenography exam simulator (/stenography/exams): one card per stenography board in
// catalogue order, in the board's colour, leaving out boards the content feed switches off
// ("steno:" + slug). The grid takes as many columns (1 to 4) as the width allows.

#include "shell/ui/screencontext.h"

#include <QList>
#include <QWidget>

class QGridLayout;

namespace lekhora::typing::ui {
class BoardCard;
}

namespace lekhora::steno::ui {

class StenoBoardListScreen : public QWidget {
    Q_OBJECT
public:
    explicit StenoBoardListScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);

    const QList<typing::ui::BoardCard*>& cards() const { return cards_; }
    int columns() const { return columns_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCards();
    void layoutCards(bool force = false);

    shell::ScreenContext context_;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QWidget* firstFocus_ = nullptr;
    QList<typing::ui::BoardCard*> cards_;
    int columns_ = 0;
};

} // namespace lekhora::steno::ui
