#pragma once

#include "shell/ui/screencontext.h"

#include <QList>
#include <QWidget>

class QGridLayout;

namespace lekhora::shell {

class SectionCard;

// The home screen: the hero (logo, "VIDHARA", the product line) and one card per section whose
// rule key "section:" + name is switched on.
class HomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit HomeScreen(const ScreenContext& context, QWidget* parent = nullptr);

    QList<SectionCard*> cards() const { return cards_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCards();
    void layoutCards();

    ScreenContext context_;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QList<SectionCard*> cards_;
    int columns_ = 0;
};

} // namespace lekhora::shell
