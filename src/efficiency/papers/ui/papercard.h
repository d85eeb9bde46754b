#pragma once

#include "shell/ui/linkcard.h"

namespace lekhora::efficiency::ui {

// One paper on the efficiency hub: its title in bold and "13 questions · 25 marks" below. The
// whole card is the link: click, Enter or Space opens it.
class PaperCard : public shell::LinkCard {
    Q_OBJECT
public:
    PaperCard(const QString& title, const QString& detail, const QString& route, QWidget* parent = nullptr);
    QString route() const { return route_; }

protected:
    void applyStyle() override;

private:
    QString route_;
};

} // namespace lekhora::efficiency::ui
