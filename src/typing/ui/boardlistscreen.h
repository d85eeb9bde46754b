#pragma once

// The exam simulator's board list (/exams): the page head, the banner to the student's own tests
// and one card per exam board in catalogue order, leaving out boards the content feed switches
// off ("exam:" + slug).

#include "shell/ui/screencontext.h"

#include <QList>
#include <QWidget>

class QGridLayout;

namespace lekhora::typing::ui {

class BoardCard;
class OwnTestBanner;

class BoardListScreen : public QWidget {
    Q_OBJECT
public:
    explicit BoardListScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);

    QList<BoardCard*> cards() const { return cards_; }
    OwnTestBanner* ownTestBanner() const { return banner_; }
    int columns() const { return columns_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCards();
    void layoutCards(bool force = false);

    shell::ScreenContext context_;
    OwnTestBanner* banner_ = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QList<BoardCard*> cards_;
    int columns_ = 0;
};

} // namespace lekhora::typing::ui
