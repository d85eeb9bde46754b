#pragma once

#include "efficiency/papers/hubmodel.h"
#include "shell/ui/screencontext.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

namespace lekhora::efficiency::ui {

class PaperCard;

// The efficiency hub (/efficiency): the word-processor and spreadsheet papers grouped by language,
// each a card that opens its test. Rebuilt whenever the content feed changes.
class EfficiencyHubScreen : public QWidget {
    Q_OBJECT
public:
    explicit EfficiencyHubScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);

    const HubModel& model() const { return model_; }
    QList<PaperCard*> cards() const { return cards_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void layoutGrids(bool force);

    shell::ScreenContext context_;
    HubModel model_;
    QWidget* sections_ = nullptr;
    QVBoxLayout* sectionsLayout_ = nullptr;
    QList<PaperCard*> cards_;
    QList<QGridLayout*> grids_;
    QList<QList<PaperCard*>> gridCards_;
    int columns_ = 0;
};

} // namespace lekhora::efficiency::ui
