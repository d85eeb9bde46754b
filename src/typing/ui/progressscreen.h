#pragma once

// "/results/progress": progress over months. The chart of net speed and accuracy per attempt
// (marks for efficiency tests) for the chosen kind, board and language, with the board's pass
// lines, a moving average, the personal best and attempts per week, which can be saved as PNG;
// then the weak keys of a layout as a heat map on the keyboard, the most mistyped words with the
// kinds of their mistakes, and the way to the weak-spot drill.

#include "shell/ui/screencontext.h"
#include "storage/attempt.h"
#include "typing/progressseries.h"
#include "typing/weakspots.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace lekhora::keyboard::ui {
class KeyHeatMap;
}

namespace lekhora::typing::ui {

class ProgressChart;

class ProgressScreen : public QWidget {
    Q_OBJECT
public:
    enum class State { Loading, Loaded };

    explicit ProgressScreen(const shell::ScreenContext& context, QWidget* parent = nullptr);

    // Newest attempts read for the chart, and of those kept with details, the newest per layout
    // counted for the weak keys.
    static constexpr int kHistoryLimit = 100000;
    static constexpr int kWeakSpotAttempts = 30;

    State state() const { return state_; }
    bool weakSpotsReady() const { return weakReady_; }
    ProgressChart* chart() const { return chart_; }
    keyboard::ui::KeyHeatMap* heatMap() const { return heatMap_; }
    const WeakSpots& weakSpots() const { return spots_; }
    QComboBox* kindChoice() const { return kind_; }
    QComboBox* boardChoice() const { return board_; }
    QComboBox* languageChoice() const { return language_; }
    QComboBox* layoutChoice() const { return layout_; }
    QLabel* wordsLabel() const { return words_; }
    QPushButton* drillButton() const { return drill_; }

    void setQuery(const ProgressQuery& query);
    void setLayout(const QString& layout);
    void refreshChart();

private:
    void loaded(const QList<storage::Attempt>& attempts);
    void detailsLoaded(const QList<storage::Attempt>& attempts);
    void computeWeakSpots();
    void showWeakSpots();
    void savePicture();

    shell::ScreenContext context_;
    State state_ = State::Loading;
    bool weakReady_ = false;
    bool boardChosen_ = false;
    QList<storage::Attempt> attempts_;
    QList<storage::Attempt> detailed_;
    WeakSpots spots_;
    int generation_ = 0;
    ProgressChart* chart_ = nullptr;
    keyboard::ui::KeyHeatMap* heatMap_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* board_ = nullptr;
    QComboBox* language_ = nullptr;
    QCheckBox* official_ = nullptr;
    QComboBox* layout_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* keysLine_ = nullptr;
    QLabel* words_ = nullptr;
    QPushButton* drill_ = nullptr;
};

} // namespace lekhora::typing::ui
